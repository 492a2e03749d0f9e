// Full screen (F11, View > Full Screen): only the page, on the whole monitor
// the window is on; Escape or F11 gives the window back exactly where and
// how it was, the reading place kept both ways.
#pragma once

#include <windows.h>

bool InFullScreen();

// Into full screen, or back out of it.
void ToggleFullScreen(HWND mainWindow);

// Back to the window as it was; nothing when not in full screen. The window
// leaves full screen before it stores its placement, so the stored one is
// never the full screen's.
void LeaveFullScreen(HWND mainWindow);

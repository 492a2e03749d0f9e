// Back and Forward on the main window, and their Go menu items.
#pragma once

#include <windows.h>

// Back (-1) or Forward (+1) through the history of places: the place is
// shown, the Bookmark check mark and the Go menu follow. Nothing when there
// is nowhere to go.
void StepHistory(HWND window, int direction);

// Greys Back and Forward in the window's menu when there is nowhere to go.
void UpdateHistoryMenu(HWND window);

// What WM_SYSKEYDOWN's key asks for: -1 for Alt+Left (Back), +1 for
// Alt+Right (Forward), 0 for anything else.
int AltArrowDirection(WPARAM key, LPARAM lParam);

// What WM_XBUTTONUP's button or WM_APPCOMMAND's command asks for: -1 for
// Back, +1 for Forward, 0 for anything else.
int XButtonDirection(WPARAM wParam);
int AppCommandDirection(LPARAM lParam);

// The main window's input for its screen view that is neither a command nor
// the mouse on the text: the window's new size, the reading keys, the
// scroll bar and the wheel.
#pragma once

#include <windows.h>

// WM_SIZE: the toolbar and the view take the new client size, the frame's
// measures are kept for the settings.
void ResizeScreen(HWND window, LPARAM size);

// WM_KEYDOWN: Escape clears a selection, else leaves full screen; the
// reading keys page, scroll,
// step the article or search again. 0 when handled, 1 otherwise.
LRESULT OnScreenKeyDown(HWND window, WPARAM key);

// WM_VSCROLL: scrolls the view as the scroll bar asks.
LRESULT OnScreenScrollBar(HWND window, WPARAM wParam, LPARAM lParam);

// WM_MOUSEWHEEL: scrolls the view by the wheel's notches; with Ctrl held it
// zooms instead.
void OnScreenWheel(HWND window, WPARAM wParam);

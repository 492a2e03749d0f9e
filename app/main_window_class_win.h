// What makes the main window the reader's before anything of the book is in
// it: its class, its styles and how its frame is first drawn. The parts
// window of the first-paint benchmark is made with the same calls.
#pragma once

#include <windows.h>

#include <cstdint>

// The class: the icon at its large and its small size (each loaded at its
// own size from the resource), the arrow, a white background, the main
// menu, double clicks.
bool RegisterMainWindowClass(HINSTANCE instance, WNDPROC procedure, const wchar_t* className);

struct MainWindowStyles {
    DWORD exStyle;
    DWORD style;
};

// The frame's styles, with the scroll bar on the side the settings' flags
// ask for, or none.
MainWindowStyles MainWindowStylesFor(std::uint32_t flags);

// WM_NCACTIVATE and WM_NCPAINT, answered as DefWindowProc answers them. The
// first show activates the window before its first WM_NCPAINT, which draws
// the whole frame anyway: until then activation changes the frame's state
// without drawing it (lParam -1), so caption, menu bar and scroll bar are
// drawn once before the article.
LRESULT DrawFrameOnce(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Caret browsing: F7 (and the View menu's "Caret Browsing") shows the
// system caret in the main window's text, at the start of the top line of
// the screen; the arrows, Ctrl+arrows, Home, End and the page keys move it
// (view/text_caret.h), with Shift they extend the selection. It is the
// system's caret, so screen readers and magnifiers follow it (OBJID_CARET
// and its location changes). The state is kept as "CaretBrowsing".
#pragma once

#include <windows.h>

// The View menu's check from the stored state (the window's creation, and
// each WM_SIZE: full screen takes the menu away while it lasts).
void StartCaretBrowsing(HWND window);

// F7 and the menu item: shows or hides the caret, and stores the state.
void ToggleCaretBrowsing(HWND window);

// Escape: hides the caret; false when it was not shown.
bool EndCaretBrowsing(HWND window);

// A key for the caret; false (the key keeps its ordinary meaning) while
// the caret is hidden, for any other key, and while the view has no text
// line for it.
bool OnCaretKey(HWND window, WPARAM key);

// WM_SETFOCUS and WM_KILLFOCUS: the system caret lives while the window
// has the focus.
void OnCaretFocus(HWND window, bool gained);

// Called with every message of the main window before it is handled: after
// input that may move or repaint the text, the caret is put back on the
// screen by a message posted to follow it. True for that message (handled).
bool FollowCaret(HWND window, UINT message, WPARAM wParam);

// Where the right-click menu opens from the keyboard: the caret, in screen
// coordinates; false while it is hidden or not on the screen.
bool CaretMenuPoint(HWND window, POINT* screen);

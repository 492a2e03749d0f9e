// Selecting a passage with the mouse in the main window's text view: press
// and drag (scrolling while the pointer is held above or below the text),
// double click for a word, Shift+click to extend; a click that stays inside
// the drag rectangle pages as before, once the double-click time has passed
// without a second click, or clears the selection when there is one.
#pragma once

#include <windows.h>

// The main window's mouse messages for the text; each returns true when it
// handled the message.
bool OnTextButtonDown(HWND window, WPARAM keys, LPARAM point);
bool OnTextMouseMove(HWND window, LPARAM point);
bool OnTextButtonUp(HWND window, LPARAM point);
bool OnTextDoubleClick(HWND window, LPARAM point);
bool OnTextTimer(HWND window, WPARAM timer);
void OnTextCaptureLost(HWND window);

// The right-click menu over a selection: Copy and Append, with the File
// menu's texts; false (nothing shown) without a selection.
bool OnTextContextMenu(HWND window, LPARAM point);

// A click still waiting to page runs before any other input (keys, Alt
// with a key, commands, the scroll bar, the wheel, the mouse's back and
// forward buttons), so that it pages the article that was clicked and in
// the order the user gave.
void RunWaitingClickBefore(HWND window, UINT message);

// The same for input that reaches the main window's text from another
// window (a row taken in the Search Results window).
void RunWaitingClick(HWND window);

// Escape: clears the selection; false when there was none.
bool ClearTextSelection(HWND window);

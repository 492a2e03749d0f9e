// The search dialog (DIALOG 115): the search box with the Israeli key
// mapping and the on-screen Hebrew keyboard below it.
#pragma once

#include <windows.h>

// Command 116: the dialog, modal over `owner`. Returns 1 after a search
// that found something or an empty Return, 2 after Escape or the close box,
// 3 after Find All found something: the results window is then open.
INT_PTR RunSearchDialog(HWND owner);

INT_PTR CALLBACK SearchDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Called with the dialog once it is open; the shell sets it to serve screen
// readers.
extern void (*searchDialogOpenedHook)(HWND dialog);

// Installs SearchEditProc as the box's window procedure, keeping the
// previous one; a failure is fatal ("SubclassWindow() error").
void SubclassWindow(HWND box);

LRESULT CALLBACK SearchEditProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam);

// Inserts the mapped form of a typed character: 0 when it handled the
// character, 1 when the box should process it as usual.
int MapTypedKey(HWND box, WPARAM character);

// A click at the dialog's client position (x, y) on the keyboard picture
// inserts that key: 0 when a key was hit, 1 otherwise.
int KeyboardHitTest(HWND dialog, int x, int y);

// Inserts the character of key 0 (space bar) to 27 at the box's caret.
void InsertKeyboardKey(HWND dialog, int key);

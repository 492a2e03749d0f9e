// The main window's toolbar.
#pragma once

#include <windows.h>

// Stores the main window in appState, creates the toolbar from bitmap 114
// into toolbarWindow (none when that fails), then the screen view.
void CreateMainToolbar(HWND mainWindow);

// The toolbar alone into toolbarWindow: the strip drawn for the window's
// DPI (16, 24 or 32 pixels a button: bitmaps 114, 224, 232), its buttons'
// margins scaled with it.
void CreateToolbarWindow(HWND mainWindow);

// A new toolbar for the window's present DPI in place of the old one.
void RecreateToolbar(HWND mainWindow);

// The main window's toolbar.
#pragma once

#include <windows.h>

// Stores the main window in appState, creates the toolbar from bitmap 114
// into toolbarWindow (none when that fails), then the screen view.
void CreateMainToolbar(HWND mainWindow);

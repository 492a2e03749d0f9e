// Screen readers through MSAA: the main window's article, the chooser's
// tree and the search dialog's keyboard picture.
#pragma once

#include <windows.h>

// Serves the main window now, and the chooser and the search dialog each
// time one opens.
void ServeScreenReaders(HWND mainWindow);

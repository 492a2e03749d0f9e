// The main window's toolbar.
#pragma once

#include <windows.h>

#include <cstdint>

// The toolbar alone into toolbarWindow (none when that fails): the strip
// drawn for the window's DPI (16, 24 or 32 pixels a button: bitmaps 114,
// 224, 232), its buttons' margins scaled with it.
void CreateToolbarWindow(HWND mainWindow);

// A new toolbar for the window's present DPI in place of the old one.
void RecreateToolbar(HWND mainWindow);

// Destroys the toolbar; toolbarWindow is null afterwards.
void DestroyToolbar();

// The toolbar's height in pixels; 0 without one or while it is hidden.
std::int32_t ToolbarHeight();

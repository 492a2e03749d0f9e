// The main window's position and show command, kept in the settings between
// runs ("Top", "Left", "Width", "Height", "showCmd").
#pragma once

#include <windows.h>

// Stores where the window is and how it is shown; called when the main
// window is destroyed. A maximized or minimized window stores its normal
// rectangle in screen coordinates, so that it returns where it was.
void SaveWindowPlacement(HWND window);

// Moves the window to the stored rectangle (when a width or height was
// stored) and shows it with the stored show command, or with `showCmd`
// when none was stored.
void RestoreWindowPlacement(HWND window, int showCmd);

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
// when none was stored. A rectangle the user could not reach on today's
// monitors is brought onto the nearest one, and a stored show command that
// would hide the window gives way to `showCmd` (prefs/window_placement.h).
void RestoreWindowPlacement(HWND window, int showCmd);

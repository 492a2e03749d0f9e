// The main window's position and show command, kept in the settings between
// runs ("Top", "Left", "Width", "Height", "showCmd").
#pragma once

#include <windows.h>

#include <optional>

#include "prefs/window_placement.h"

// Stores where the window is and how it is shown; called when the main
// window is destroyed. A maximized or minimized window stores its normal
// rectangle in screen coordinates, so that it returns where it was.
void SaveWindowPlacement(HWND window);

// Where the main window goes: the stored rectangle brought onto today's
// monitors, or no value when no width or height was stored. Asked before
// the window is made, so that it is created where it returns to and its
// first article is laid out once, at its own size.
std::optional<WindowBounds> StoredWindowBounds();

// Where the main window is made: StoredWindowBounds, or when nothing is
// stored FirstWindowBounds on the primary monitor's work area at the
// screen's DPI.
WindowBounds OpeningWindowBounds();

// The show command to open with: the stored one, or `showCmd` when none was
// stored or the stored one would hide the window.
int StoredShowCommand(int showCmd);

// Zoom In, Zoom Out and Actual Size on the screen view, from the View menu,
// their keys and Ctrl with the wheel: the reading size steps through the
// font dialog's sizes, the top line's text stays at the top, and the size is
// kept in the settings key. The chooser and printing keep the chosen size.
#pragma once

#include <windows.h>

#include "base/app_state.h"

// The font settings the screen view shows: the chosen ones at the shown size.
FontSettings ScreenFontSettings();

// One step larger (+1), smaller (-1), or back to the chosen size (0).
void ZoomScreen(HWND window, int direction);

// Ctrl with the wheel: a step for each notch turned (away from the user
// zooms in); parts of a notch add up.
void ZoomByWheel(HWND window, int wheelDelta);

// The font dialog's OK: its size becomes the shown one again (the caller
// applies the font).
void ForgetZoom();

// Where the main window goes at start-up, from the stored rectangle and the
// monitors around it: a window stored on another screen arrangement (a
// monitor unplugged, a laptop off its dock) is brought back where the user can
// reach it. No window is needed to decide; the Win32 side only asks the
// monitors (prefs/window_placement_win.h).
#pragma once

#include <cstdint>
#include <optional>

// "Left", "Top", "Width" and "Height" as read from the settings.
struct StoredPlacement {
    std::int32_t left;
    std::int32_t top;
    std::int32_t width;
    std::int32_t height;
};

// A rectangle in screen coordinates, right and bottom exclusive.
struct ScreenRect {
    std::int32_t left;
    std::int32_t top;
    std::int32_t right;
    std::int32_t bottom;
};

// What the monitors say about a rectangle: whether it lies on any monitor,
// and the work area of the monitor nearest to it (the one it overlaps most).
struct MonitorsAround {
    bool onAMonitor;
    ScreenRect nearestWorkArea;
};

// Where the window is moved to, and its size.
struct WindowBounds {
    std::int32_t left;
    std::int32_t top;
    std::int32_t width;
    std::int32_t height;
};

// A stored placement moves the window when its width or height is positive;
// a negative one beside a positive one counts as 0.
bool MovesWindow(const StoredPlacement& stored);

// The rectangle the monitors are asked about: the stored one with negative
// sizes as 0, every dimension at least a title bar's height (the system
// never makes the window smaller than that), saturated to 32 bits.
ScreenRect ReachRectangle(const StoredPlacement& stored, std::int32_t titleBarHeight);

// The window's bounds: exactly as stored when the rectangle is on a monitor
// and overlaps the nearest work area by at least a title bar's height each
// way; otherwise moved onto that work area, keeping its size where it fits
// and shrinking it to the work area where it does not. No value when nothing
// is stored (MovesWindow).
std::optional<WindowBounds> PlaceStoredWindow(const StoredPlacement& stored,
                                              const MonitorsAround& monitors,
                                              std::int32_t titleBarHeight);

// The first window's bounds, when no placement is stored: 760 x 550 pixels
// at 96 DPI scaled to `dpi`, at least two thirds of the work area each way,
// at most nine tenths of it, centred on it.
WindowBounds FirstWindowBounds(const ScreenRect& workArea, std::int32_t dpi);

// The show command to open with: the stored one, unless it would hide the
// window (0) or is no show command at all (above 11, negative as unsigned);
// then the one the program was started with.
int RestoredShowCommand(std::int32_t stored, int startedWith);

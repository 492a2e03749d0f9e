// A window's own DPI (per monitor), with the system's DPI where Windows has
// no per-window answer (before Windows 10 version 1607).
#pragma once

#include <windows.h>

#include <cstdint>

// The DPI that the window is shown at: GetDpiForWindow, else the screen's
// LOGPIXELSY; 96 when neither answers.
std::int32_t WindowDpi(HWND window);

// `pixels` given at 96 DPI at the window's DPI.
std::int32_t ScaleForWindow(HWND window, std::int32_t pixels);

// A copy of `bitmap` stretched to its size at `dpi` (colour pictures
// smoothed, monochrome ones pixel by pixel), or null when the DPI is 96
// or the copy cannot be had. The copy is the caller's to delete.
HBITMAP StretchedBitmapForDpi(HBITMAP bitmap, std::int32_t dpi);

// WM_DPICHANGED's new DPI and suggested rectangle, read only when the message
// carries a rectangle, the change is takeable (IsTakeableDpiChange) and the
// rectangle lies at least partly on a monitor; false otherwise, and the
// message is then to be ignored.
bool ReadDpiChange(WPARAM wParam, LPARAM lParam, std::int32_t* dpi, RECT* suggested);

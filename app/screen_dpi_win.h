// The DPI the main window's screen is drawn at, and the gutter at it.
#pragma once

#include <windows.h>

#include <cstdint>

// The main window's DPI: the one WM_DPICHANGED gave last, else its own.
std::int32_t ScreenDpi(HWND mainWindow);

// The gutter ("SurroundingGutter", pixels at 96 DPI) at the window's DPI.
std::int32_t ScreenGutter(HWND mainWindow);

// WM_DPICHANGED told the main window of `dpi`: ScreenDpi answers it from now.
void TellScreenDpi(std::int32_t dpi);

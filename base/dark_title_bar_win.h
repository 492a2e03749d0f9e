// Asking Windows for a dark or a light title bar (DWMWA_USE_IMMERSIVE_DARK_MODE).
#pragma once

#include <windows.h>

// The attribute's number since Windows 10 20H1, and the one before it.
inline constexpr DWORD ImmersiveDarkModeAttribute = 20;
inline constexpr DWORD ImmersiveDarkModeAttributeBefore20H1 = 19;

// Asks for the window's title bar to be dark (or light again). Nothing
// happens where dwmapi.dll or its DwmSetWindowAttribute is missing, or the
// system knows neither attribute (as under Wine); true when it was taken.
bool AskDarkTitleBar(HWND window, bool dark);

// Which of the main window's frame styles full screen takes away.
#pragma once

#include <cstdint>

// Caption, sizing border, system menu and the boxes; the scroll bar, the
// clipping and the visibility stay.
inline constexpr std::uint32_t FullScreenRemovedStyles =
    0x00C00000u /* WS_CAPTION */ | 0x00040000u /* WS_THICKFRAME */ | 0x00080000u /* WS_SYSMENU */ |
    0x00020000u /* WS_MINIMIZEBOX */ | 0x00010000u /* WS_MAXIMIZEBOX */;

// The main window's style in full screen.
std::uint32_t FullScreenStyle(std::uint32_t style);

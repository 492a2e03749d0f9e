// Pixel sizes given at 96 DPI, brought to a window's own DPI, and back.
#pragma once

#include <cstdint>

inline constexpr std::int32_t BaseDpi = 96;

// `pixels` at 96 DPI scaled to `dpi`, rounded to the nearest pixel (halves
// away from zero). A DPI of 0 or less leaves the size as given (a device
// whose sizes are its own, as a printer's). Saturates instead of overflowing.
std::int32_t ScaleForDpi(std::int32_t pixels, std::int32_t dpi);

// A position inside a picture shown `shownSize` pixels wide (or high) mapped
// to the picture's own `pictureSize` pixels, the way a stretched copy takes
// its source pixels: floor(position * pictureSize / shownSize). Positions
// outside the shown picture map outside the picture (negative, or at least
// pictureSize), so a hit test there still misses.
std::int32_t MapToPicture(std::int32_t position, std::int32_t shownSize, std::int32_t pictureSize);

// The side of the toolbar's pictures at `dpi`: 16, 24 or 32 pixels, the one
// nearest to 16 pixels at 96 DPI scaled.
std::int32_t ToolbarImageSize(std::int32_t dpi);

// Whether a DPI change that Windows announces can be taken: a DPI from 24 to
// 2400 (a quarter to 25 times 96) and a suggested window rectangle of
// positive width and height. Anything else is no real move to a monitor.
bool IsTakeableDpiChange(std::int32_t dpi, std::int32_t left, std::int32_t top, std::int32_t right,
                         std::int32_t bottom);

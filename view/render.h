// Drawing primitives shared by the view, the chooser, the search and printing.
#pragma once

#include <cstdint>

#include "view/drawing_surface.h"

// Converts `count` stored bytes with the shared converter and draws them
// centred in the box (x, y, width, height), glyphs in the order given.
void DrawCell(DrawingSurface* dc, const std::uint8_t* bytes, std::int32_t count, std::int32_t x,
              std::int32_t y, std::int32_t width, std::int32_t height);

// DrawCell in the given colours; the previous colours are restored.
void DrawCellColoured(DrawingSurface* dc, const std::uint8_t* bytes, std::int32_t count,
                      std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                      Colour text, Colour background);

// Fills (left, top, width, height) with a solid colour (the stock white or
// black brush of the described calls).
void FillArea(DrawingSurface* dc, std::int32_t left, std::int32_t top, std::int32_t width,
              std::int32_t height, Colour colour);

// The shared measuring routine of the layout, the renderer and the title box.
#pragma once

#include <cstdint>

#include "view/drawing_surface.h"

// Converts `*count` stored bytes with the shared converter in its current
// mode (always in stored order: FlagReverse is off for the call) and finds
// how many leading characters fit within `*width`. On return `*count` is
// that number and `*width` their extent.
void MeasureFit(DrawingSurface* dc, const std::uint8_t* bytes, std::int32_t* width,
                std::int32_t* count);

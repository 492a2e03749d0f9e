// The arithmetic of the main window's areas: the view's area at creation, its
// size on every resize, and the frame measures the chooser sizes itself from.
#pragma once

#include <cstdint>

#include "app/click_page.h"

struct ClientRect {
    std::int32_t left;
    std::int32_t top;
    std::int32_t right;
    std::int32_t bottom;
};

// The view's area at creation: the client rectangle, below the toolbar
// (toolbarHeight is the toolbar window's height, 0 without one), less one
// gutter on each side where the area is larger than two gutters.
ViewArea InitialViewArea(const ClientRect& client, std::int32_t toolbarHeight, std::int32_t gutter);

struct ViewSize {
    std::int32_t width;
    std::int32_t height;
};

// The view's size for a new client size: each dimension loses two gutters
// when it is larger than two gutters; the height then loses the toolbar's.
ViewSize ResizedViewSize(std::int32_t clientWidth, std::int32_t clientHeight,
                         std::int32_t toolbarHeight, std::int32_t gutter);

struct FrameSize {
    std::int32_t width;
    std::int32_t height;
};

// The window rectangle less one gutter on each side where it is larger than
// two gutters.
FrameSize FrameMeasures(const ClientRect& window, std::int32_t gutter);

// Whether a click in the main window pages the view, and by how much.
#pragma once

#include <cstdint>

// The view's area in client coordinates.
struct ViewArea {
    std::int32_t left;
    std::int32_t top;
    std::int32_t width;
    std::int32_t height;
};

struct ClickDecision {
    bool pages;  // false: the click is ignored
    int delta;   // rows: negative pages back, positive forward
};

// A click at (x, y) pages when it lies inside the view's area widened by the
// gutter on every side and FlagClickPaging is set. It compares y (with
// FlagClickVertical) or x with the middle of the area: before the middle
// pages back, otherwise forward, by the click page step.
ClickDecision DecideClickPage(const ViewArea& area, std::int32_t gutter, std::uint32_t flags,
                              std::int32_t x, std::int32_t y, std::int32_t rowsDrawn);

// The platform-free decisions of selecting with the mouse: when a press
// becomes a drag, and which way the view scrolls while the pointer is held
// outside the text.
#pragma once

#include <cstdint>

#include "app/click_page.h"

// Whether the pointer at (x, y) has left the drag rectangle (dragWidth by
// dragHeight, SM_CXDRAG by SM_CYDRAG, centred on the press).
bool LeavesDragRect(std::int32_t pressX, std::int32_t pressY, std::int32_t x, std::int32_t y,
                    std::int32_t dragWidth, std::int32_t dragHeight);

// Whether a press at (x, y) can start a selection or a click: inside the
// view's area widened by the gutter, as for a click that pages.
bool InsideTextArea(const ViewArea& area, std::int32_t gutter, std::int32_t x, std::int32_t y);

// Rows to scroll on each tick of a drag: -1 while the pointer is above the
// view's area, +1 while it is below, otherwise 0.
int AutoScrollDelta(const ViewArea& area, std::int32_t y);

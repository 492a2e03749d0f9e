#include "app/text_drag.h"

#include <cstdlib>

bool LeavesDragRect(std::int32_t pressX, std::int32_t pressY, std::int32_t x, std::int32_t y,
                    std::int32_t dragWidth, std::int32_t dragHeight) {
    const std::int64_t dx = std::llabs(std::int64_t{x} - pressX);
    const std::int64_t dy = std::llabs(std::int64_t{y} - pressY);
    return 2 * dx > dragWidth || 2 * dy > dragHeight;
}

bool InsideTextArea(const ViewArea& area, std::int32_t gutter, std::int32_t x, std::int32_t y) {
    const std::int64_t g = gutter;
    return x >= area.left - g && x <= std::int64_t{area.left} + area.width + g &&
           y >= area.top - g && y <= std::int64_t{area.top} + area.height + g;
}

int AutoScrollDelta(const ViewArea& area, std::int32_t y) {
    if (y < area.top) {
        return -1;
    }
    return std::int64_t{y} >= std::int64_t{area.top} + area.height ? 1 : 0;
}

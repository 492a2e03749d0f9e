#include "app/click_page.h"

#include <cstdlib>

#include "base/app_state.h"

ClickDecision DecideClickPage(const ViewArea& area, std::int32_t gutter, std::uint32_t flags,
                              std::int32_t x, std::int32_t y, std::int32_t rowsDrawn) {
    // 64-bit sums: the area and gutter come from the registry and the window.
    const std::int64_t left = area.left, top = area.top;
    const bool insideX = left - gutter <= x && x <= left + area.width + gutter;
    const bool insideY = top - gutter <= y && y <= top + area.height + gutter;
    if (!insideX || !insideY || (flags & FlagClickPaging) == 0) {
        return {false, 0};
    }
    const bool vertical = (flags & FlagClickVertical) != 0;
    const std::int64_t coordinate = vertical ? y : x;
    const std::int64_t middle = vertical ? top + area.height / 2 : left + area.width / 2;
    const int step = std::abs(PageStep(flags, FlagClickPageStep, rowsDrawn));
    return {true, coordinate < middle ? -step : step};
}

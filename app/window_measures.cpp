#include "app/window_measures.h"

#include <algorithm>
#include <limits>

namespace {

// The gutter comes from the registry: the sums are done in 64 bits and
// brought back into range, so that no value of it can overflow.
std::int32_t Saturate(std::int64_t value) {
    constexpr std::int64_t low = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t high = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(std::clamp(value, low, high));
}

// Shrinks [low, high] by one gutter at each end when it is longer than two.
void ShrinkByGutter(std::int32_t& low, std::int32_t& high, std::int32_t gutter) {
    if (static_cast<std::int64_t>(high) - low > 2 * static_cast<std::int64_t>(gutter)) {
        low = Saturate(static_cast<std::int64_t>(low) + gutter);
        high = Saturate(static_cast<std::int64_t>(high) - gutter);
    }
}

// A dimension less two gutters when it is larger than two gutters.
std::int32_t LessTwoGutters(std::int32_t size, std::int32_t gutter) {
    const std::int64_t twoGutters = 2 * static_cast<std::int64_t>(gutter);
    return size > twoGutters ? Saturate(size - twoGutters) : size;
}

}  // namespace

ViewArea InitialViewArea(const ClientRect& client, std::int32_t toolbarHeight,
                         std::int32_t gutter) {
    ClientRect area = client;
    if (toolbarHeight > 0) {
        area.top += toolbarHeight - 1;
    }
    ShrinkByGutter(area.top, area.bottom, gutter);
    ShrinkByGutter(area.left, area.right, gutter);
    return {area.left, area.top, Saturate(static_cast<std::int64_t>(area.right) - area.left),
            Saturate(static_cast<std::int64_t>(area.bottom) - area.top)};
}

ViewSize ResizedViewSize(std::int32_t clientWidth, std::int32_t clientHeight,
                         std::int32_t toolbarHeight, std::int32_t gutter) {
    const std::int32_t height = LessTwoGutters(clientHeight, gutter);
    return {LessTwoGutters(clientWidth, gutter),
            Saturate(static_cast<std::int64_t>(height) - toolbarHeight)};
}

FrameSize FrameMeasures(const ClientRect& window, std::int32_t gutter) {
    ClientRect frame = window;
    ShrinkByGutter(frame.top, frame.bottom, gutter);
    ShrinkByGutter(frame.left, frame.right, gutter);
    return {Saturate(static_cast<std::int64_t>(frame.right) - frame.left),
            Saturate(static_cast<std::int64_t>(frame.bottom) - frame.top)};
}

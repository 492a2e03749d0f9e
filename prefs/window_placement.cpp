#include "prefs/window_placement.h"

#include <algorithm>
#include <limits>

#include "base/dpi_scale.h"

namespace {

constexpr std::uint32_t ShowHide = 0;          // SW_HIDE
constexpr std::uint32_t LastShowCommand = 11;  // SW_FORCEMINIMIZE

std::int32_t Saturated(std::int64_t value) {
    constexpr std::int64_t low = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t high = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(std::clamp(value, low, high));
}

std::int32_t NotNegative(std::int32_t size) {
    return std::max<std::int32_t>(size, 0);
}

// How far [low, low + size) and [areaLow, areaHigh) overlap.
std::int64_t Overlap(std::int64_t low, std::int64_t size, std::int64_t areaLow,
                     std::int64_t areaHigh) {
    return std::min(low + size, areaHigh) - std::max(low, areaLow);
}

// One dimension moved into [areaLow, areaHigh): the size shrinks to the
// area's, the start moves as little as it must. The system makes a window at
// least a title bar's height each way, so that is what must fit.
void FitInto(std::int32_t* start, std::int32_t* size, std::int32_t areaLow, std::int32_t areaHigh,
             std::int32_t titleBarHeight) {
    const std::int64_t room = std::max<std::int64_t>(std::int64_t{areaHigh} - areaLow, 0);
    const std::int64_t fitted = std::min<std::int64_t>(*size, room);
    const std::int64_t extent = std::max<std::int64_t>(fitted, titleBarHeight);
    const std::int64_t last = std::max<std::int64_t>(areaLow, areaHigh - extent);
    *start = static_cast<std::int32_t>(std::clamp<std::int64_t>(*start, areaLow, last));
    *size = static_cast<std::int32_t>(fitted);
}

}  // namespace

bool MovesWindow(const StoredPlacement& stored) {
    return stored.width > 0 || stored.height > 0;
}

ScreenRect ReachRectangle(const StoredPlacement& stored, std::int32_t titleBarHeight) {
    const std::int64_t width = std::max(NotNegative(stored.width), titleBarHeight);
    const std::int64_t height = std::max(NotNegative(stored.height), titleBarHeight);
    return {stored.left, stored.top, Saturated(stored.left + width),
            Saturated(stored.top + height)};
}

std::optional<WindowBounds> PlaceStoredWindow(const StoredPlacement& stored,
                                              const MonitorsAround& monitors,
                                              std::int32_t titleBarHeight) {
    if (!MovesWindow(stored)) {
        return std::nullopt;
    }
    WindowBounds bounds{stored.left, stored.top, NotNegative(stored.width),
                        NotNegative(stored.height)};
    const ScreenRect reach = ReachRectangle(stored, titleBarHeight);
    const ScreenRect& area = monitors.nearestWorkArea;
    const bool reachable = monitors.onAMonitor &&
                           Overlap(reach.left, std::int64_t{reach.right} - reach.left, area.left,
                                   area.right) >= titleBarHeight &&
                           Overlap(reach.top, std::int64_t{reach.bottom} - reach.top, area.top,
                                   area.bottom) >= titleBarHeight;
    if (!reachable) {
        FitInto(&bounds.left, &bounds.width, area.left, area.right, titleBarHeight);
        FitInto(&bounds.top, &bounds.height, area.top, area.bottom, titleBarHeight);
    }
    return bounds;
}

namespace {

// One dimension of the first window: the size at the DPI, kept between two
// thirds and nine tenths of the room, centred in it.
void FirstExtent(std::int32_t low, std::int32_t high, std::int32_t sizeAt96, std::int32_t dpi,
                 std::int32_t* start, std::int32_t* size) {
    const std::int64_t room = std::max<std::int64_t>(std::int64_t{high} - low, 0);
    const std::int64_t wanted = ScaleForDpi(sizeAt96, dpi);
    // Saturated: a work area may span more than a signed 32-bit size.
    const std::int32_t extent = Saturated(std::min(std::max(wanted, room * 2 / 3), room * 9 / 10));
    *size = extent;
    *start = Saturated(low + (room - extent) / 2);
}

}  // namespace

WindowBounds FirstWindowBounds(const ScreenRect& workArea, std::int32_t dpi) {
    constexpr std::int32_t WidthAt96 = 760;
    constexpr std::int32_t HeightAt96 = 550;
    WindowBounds bounds{};
    FirstExtent(workArea.left, workArea.right, WidthAt96, dpi, &bounds.left, &bounds.width);
    FirstExtent(workArea.top, workArea.bottom, HeightAt96, dpi, &bounds.top, &bounds.height);
    return bounds;
}

int RestoredShowCommand(std::int32_t stored, int startedWith) {
    const auto command = static_cast<std::uint32_t>(stored);
    if (command == ShowHide || command > LastShowCommand) {
        return startedWith;
    }
    return static_cast<int>(command);
}

// Stored window placements of any value against work areas of any shape: the
// decision never overflows, never gives a negative size, puts a moved window
// inside a work area that can hold a title bar, and keeps what it placed when
// asked again (so the next start opens where the last one did). The first
// window, with nothing stored, stays inside the work area at any DPI.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "prefs/window_placement.h"

namespace {

std::int32_t Take(const std::uint8_t*& data, std::size_t& size) {
    std::uint32_t value = 0;
    const std::size_t count = size < 4 ? size : 4;
    std::memcpy(&value, data, count);
    data += count;
    size -= count;
    return static_cast<std::int32_t>(value);
}

bool Holds(const ScreenRect& area, std::int32_t titleBar) {
    return std::int64_t{area.right} - area.left >= titleBar &&
           std::int64_t{area.bottom} - area.top >= titleBar;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const StoredPlacement stored{Take(data, size), Take(data, size), Take(data, size),
                                 Take(data, size)};
    MonitorsAround monitors{};
    monitors.nearestWorkArea = {Take(data, size), Take(data, size), Take(data, size),
                                Take(data, size)};
    const std::int32_t flags = Take(data, size);
    monitors.onAMonitor = (flags & 1) != 0;
    const std::int32_t titleBar = 1 + ((flags >> 1) & 63);
    const std::int32_t showCmd = Take(data, size);

    const int shown = RestoredShowCommand(showCmd, 10);
    if (shown != 10 && (shown < 1 || shown > 11))
        std::abort();

    // The first window, at any DPI the system may answer: inside the work
    // area, never a negative size.
    const ScreenRect& work = monitors.nearestWorkArea;
    const WindowBounds first = FirstWindowBounds(work, showCmd);
    if (first.width < 0 || first.height < 0 || first.left < work.left || first.top < work.top ||
        std::int64_t{first.left} + first.width > std::max(work.left, work.right) ||
        std::int64_t{first.top} + first.height > std::max(work.top, work.bottom))
        std::abort();

    const auto placed = PlaceStoredWindow(stored, monitors, titleBar);
    if (!placed)
        return 0;
    if (placed->width < 0 || placed->height < 0)
        std::abort();
    const ScreenRect& area = monitors.nearestWorkArea;
    if (!monitors.onAMonitor && Holds(area, titleBar)) {
        const std::int64_t width = placed->width > titleBar ? placed->width : titleBar;
        const std::int64_t height = placed->height > titleBar ? placed->height : titleBar;
        if (placed->left < area.left || placed->left + width > area.right ||
            placed->top < area.top || placed->top + height > area.bottom)
            std::abort();
        const StoredPlacement again{placed->left, placed->top, placed->width, placed->height};
        const auto kept = PlaceStoredWindow(again, {true, area}, titleBar);
        if (!kept || kept->left != placed->left || kept->top != placed->top ||
            kept->width != placed->width || kept->height != placed->height)
            std::abort();
    }
    return 0;
}

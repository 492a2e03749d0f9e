#include "base/dpi_scale.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace {

std::int32_t Saturate(std::int64_t value) {
    constexpr std::int64_t low = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t high = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(std::clamp(value, low, high));
}

// a / b rounded down, for any signs (b > 0).
std::int64_t FloorDivide(std::int64_t a, std::int64_t b) {
    const std::int64_t quotient = a / b;
    return (a % b != 0 && a < 0) ? quotient - 1 : quotient;
}

}  // namespace

std::int32_t ScaleForDpi(std::int32_t pixels, std::int32_t dpi) {
    if (dpi <= 0) {
        return pixels;
    }
    const std::int64_t product = static_cast<std::int64_t>(pixels) * dpi;
    const std::int64_t magnitude = (std::llabs(product) + BaseDpi / 2) / BaseDpi;
    return Saturate(product < 0 ? -magnitude : magnitude);
}

std::int32_t MapToPicture(std::int32_t position, std::int32_t shownSize, std::int32_t pictureSize) {
    if (shownSize <= 0) {
        return position;
    }
    return Saturate(FloorDivide(static_cast<std::int64_t>(position) * pictureSize, shownSize));
}

std::int32_t ToolbarImageSize(std::int32_t dpi) {
    // 16 pixels scaled reaches 20 (halfway to 24) at 120 DPI and 28 at 168.
    if (dpi < 120) {
        return 16;
    }
    return dpi < 168 ? 24 : 32;
}

bool IsTakeableDpiChange(std::int32_t dpi, std::int32_t left, std::int32_t top, std::int32_t right,
                         std::int32_t bottom) {
    constexpr std::int32_t LeastDpi = BaseDpi / 4;
    constexpr std::int32_t MostDpi = BaseDpi * 25;
    return dpi >= LeastDpi && dpi <= MostDpi && static_cast<std::int64_t>(right) > left &&
           static_cast<std::int64_t>(bottom) > top;
}

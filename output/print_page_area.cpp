#include "output/print_page_area.h"

#include <algorithm>

namespace {

constexpr std::int64_t ThousandthsPerInch = 1000;

std::int32_t Limited(std::int64_t value) {
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(value, -PageCoordinateLimit, PageCoordinateLimit));
}

// C++ division truncates toward zero, as the margins ask.
std::int64_t MarginPixels(std::int32_t pixelsPerInch, std::int32_t margin) {
    return std::int64_t{pixelsPerInch} * margin / ThousandthsPerInch;
}

}  // namespace

PageArea MarginArea(const PrinterPage& page, const PageMargins& margins) {
    const std::int64_t left = MarginPixels(page.pixelsPerInchX, margins.left);
    const std::int64_t top = MarginPixels(page.pixelsPerInchY, margins.top);
    const std::int64_t width =
        std::int64_t{page.width} - MarginPixels(page.pixelsPerInchX, margins.right) - left;
    const std::int64_t height =
        std::int64_t{page.height} - MarginPixels(page.pixelsPerInchY, margins.bottom) - top;
    return PageArea{Limited(left), Limited(top), Limited(width), Limited(height)};
}

PageArea TextAreaInside(const PageArea& area, std::int32_t headerHeight,
                        std::int32_t footerHeight) {
    const std::int64_t top = std::int64_t{area.top} + headerHeight + BandGap;
    const std::int64_t height =
        std::int64_t{area.height} - headerHeight - footerHeight - 2 * BandGap;
    return PageArea{area.left, Limited(top), area.width, Limited(height)};
}

BandBox HeaderBand(const PageArea& text, std::int32_t headerHeight) {
    const std::int64_t bottom = std::int64_t{text.top} - BandGap;
    return BandBox{text.left, Limited(bottom - headerHeight),
                   Limited(std::int64_t{text.left} + text.width), Limited(bottom)};
}

BandBox FooterBand(const PageArea& text, std::int32_t footerHeight) {
    const std::int64_t top = std::int64_t{text.top} + text.height + BandGap;
    return BandBox{text.left, Limited(top), Limited(std::int64_t{text.left} + text.width),
                   Limited(top + footerHeight)};
}

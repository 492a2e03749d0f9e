// Where a printed page's parts go: the margin rectangle in printer pixels and
// the header and footer bands inside it.
#pragma once

#include <cstdint>

// Margins in thousandths of an inch, measured from the edges of the
// printer's printable area.
struct PageMargins {
    std::int32_t left;
    std::int32_t top;
    std::int32_t right;
    std::int32_t bottom;
};

inline constexpr std::int32_t DefaultMargin = 1000;  // one inch

// What the printer reports: pixels per inch and the printable area.
struct PrinterPage {
    std::int32_t pixelsPerInchX;  // LOGPIXELSX
    std::int32_t pixelsPerInchY;  // LOGPIXELSY
    std::int32_t width;           // HORZRES
    std::int32_t height;          // VERTRES
};

struct PageArea {
    std::int32_t left;
    std::int32_t top;
    std::int32_t width;
    std::int32_t height;
};

// Every coordinate of a page is kept within GDI's coordinate space, so that
// margins of any value (they come from the registry) give sums that fit.
inline constexpr std::int32_t PageCoordinateLimit = 1 << 27;

// The margin rectangle: each margin turned into pixels (truncated toward
// zero) and taken off the printable area.
PageArea MarginArea(const PrinterPage& page, const PageMargins& margins);

// Gap between a band and the text area, in printer pixels.
inline constexpr std::int32_t BandGap = 5;

// The text area left inside `area` by a header band hH and a footer band fH
// high, each with its gap.
PageArea TextAreaInside(const PageArea& area, std::int32_t headerHeight, std::int32_t footerHeight);

struct BandBox {
    std::int32_t left;
    std::int32_t top;
    std::int32_t right;
    std::int32_t bottom;
};

// The bands around a text area (as TextAreaInside left it).
BandBox HeaderBand(const PageArea& text, std::int32_t headerHeight);
BandBox FooterBand(const PageArea& text, std::int32_t footerHeight);

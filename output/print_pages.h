// An article laid out for a printer and drawn page after page, each page
// with its header mark, footer and page number. The device behind the pages
// is a seam: GDI's StartPage and EndPage on Windows, a recorder in tests.
#pragma once

#include <cstdint>

#include "content/article_text.h"
#include "output/print_page_area.h"

struct TextView;

class PageDevice {
  public:
    virtual ~PageDevice() = default;
    // Opens a page; false when the device refuses it (the job then ends).
    virtual bool StartPage() = 0;
    virtual void EndPage() = 0;
    // Around the drawing of the bands, which are drawn on a transparent
    // background.
    virtual void BeginBands() {}
    virtual void EndBands() {}
};

// Measures the header band (the font for StyleTiny) and the footer band (the
// font for StyleTiny + StyleVisualOrder) and narrows the view's area to the
// text area between them. The font selected before is selected again.
void ReserveBands(TextView* view, std::int32_t* headerHeight, std::int32_t* footerHeight);

// The header mark right-aligned in the header band; the footer text
// left-aligned and the page number right-aligned in the footer band.
void DrawBands(TextView* view, std::int32_t headerHeight, std::int32_t footerHeight,
               std::int32_t page);

// True when the page that starts at the view's firstLine (the first line of
// the table when none) has at least one line that fits.
bool PageHasLines(const TextView& view);

// Lays `text` out on the print view for the margin rectangle of `page`,
// reserves the bands and draws every page that has lines: each is opened on
// `device`, drawn and closed. A line taller than the text area ends the job
// with the pages before it. `text` is only borrowed: it is back in *text when
// this returns. Returns the number of pages printed.
int PrintViewPages(TextView* view, ArticleText* text, const PrinterPage& page,
                   const PageMargins& margins, PageDevice* device);

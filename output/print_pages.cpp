#include "output/print_pages.h"

#include <algorithm>
#include <string>
#include <utility>

#include "output/print_texts.h"
#include "view/font_cache.h"
#include "view/text_view.h"

namespace {

PageArea AreaOf(const TextView& view) {
    return PageArea{view.left, view.top, view.width, view.height};
}

void SetArea(TextView* view, const PageArea& area) {
    view->left = area.left;
    view->top = area.top;
    view->width = area.width;
    view->height = area.height;
}

std::int32_t SelectedFontHeight(TextView* view, std::uint32_t key) {
    SelectStyleFont(view, key);
    return view->dc->Metrics().height;
}

// A single line of text starting at `left` (left-aligned) or ending at
// `right` (right-aligned), vertically centred in the band.
void DrawLeftAligned(DrawingSurface* dc, const std::u16string& text, const BandBox& band) {
    const std::int32_t count = static_cast<std::int32_t>(text.size());
    const TextSize size = dc->Extent(text.data(), count);
    dc->DrawCell(text.data(), count,
                 SurfaceRect{band.left, band.top, band.left + size.cx, band.bottom});
}

void DrawRightAligned(DrawingSurface* dc, const char16_t* text, std::int32_t count,
                      const BandBox& band) {
    const TextSize size = dc->Extent(text, count);
    dc->DrawCell(text, count, SurfaceRect{band.right - size.cx, band.top, band.right, band.bottom});
}

// The text's layout for the page's margin rectangle; false when the area is
// empty or the layout fails (the text then stays where it was).
bool LayOutForPage(TextView* view, ArticleText* text, const PrinterPage& page,
                   const PageMargins& margins) {
    const PageArea area = MarginArea(page, margins);
    SetArea(view, area);
    if (area.width <= 0 || area.height <= 0) {
        return false;
    }
    return LayoutArticle(view, text, false) == 0;
}

}  // namespace

void ReserveBands(TextView* view, std::int32_t* headerHeight, std::int32_t* footerHeight) {
    const FontHandle previous = SelectStyleFont(view, StyleTiny);
    *headerHeight = view->dc->Metrics().height;
    *footerHeight = SelectedFontHeight(view, StyleTiny | StyleVisualOrder);
    SetArea(view, TextAreaInside(AreaOf(*view), *headerHeight, *footerHeight));
    view->dc->SelectFont(previous);
}

void DrawBands(TextView* view, std::int32_t headerHeight, std::int32_t footerHeight,
               std::int32_t page) {
    DrawingSurface* dc = view->dc;
    const FontHandle previous = SelectStyleFont(view, StyleTiny);
    const std::array<char16_t, 4> mark = HeaderMarkUnits(view->font.letterBase);
    const BandBox footer = FooterBand(AreaOf(*view), footerHeight);
    DrawLeftAligned(dc, FooterText(), footer);
    const std::u16string number = PageNumberText(page);
    DrawRightAligned(dc, number.data(), static_cast<std::int32_t>(number.size()), footer);
    SelectStyleFont(view, StyleTiny | StyleVisualOrder);
    DrawRightAligned(dc, mark.data(), static_cast<std::int32_t>(mark.size()),
                     HeaderBand(AreaOf(*view), headerHeight));
    dc->SelectFont(previous);
}

bool PageHasLines(const TextView& view) {
    if (!view.text || view.lines == nullptr) {
        return false;
    }
    const LineEntry* line = view.firstLine != nullptr ? view.firstLine : view.lines;
    return line->style != 0 && view.height >= line->height;
}

int PrintViewPages(TextView* view, ArticleText* text, const PrinterPage& page,
                   const PageMargins& margins, PageDevice* device) {
    if (view == nullptr || text == nullptr || !*text || !LayOutForPage(view, text, page, margins)) {
        return 0;
    }
    std::int32_t headerHeight = 0;
    std::int32_t footerHeight = 0;
    ReserveBands(view, &headerHeight, &footerHeight);
    int printed = 0;
    view->firstLine = nullptr;
    while (PageHasLines(*view) && device->StartPage()) {
        DrawView(view, false);
        device->BeginBands();
        DrawBands(view, headerHeight, footerHeight, printed + 1);
        device->EndBands();
        device->EndPage();
        ++printed;
        if (view->rowsDrawn == 0 || view->nextLine == view->firstLine) {
            break;  // nothing moved on: never loop on the same page
        }
        view->firstLine = view->nextLine;
    }
    // The text goes back to its owner.
    *text = std::move(view->text);
    view->text = ArticleText{};
    return printed;
}

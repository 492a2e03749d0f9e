/*
 * Paints the chooser's rows from the scroll position down and moves that position. ScrollToc
 * clamps the new topRow and repaints through DrawToc, which starts at the row FirstDrawnTocRow
 * finds, skips hidden rows and stacks the others from the view's top. Rows hold only offsets into
 * the view's text, so both must come from the same layout before anything is painted. DrawToc puts
 * back the surface's font and colours before it returns.
 */
#include <vector>

#include "chooser/chooser_view.h"
#include "chooser/toc_text.h"
#include "content/logical_record.h"
#include "view/display_converter.h"
#include "view/font_cache.h"
#include "view/page_theme.h"
#include "view/render.h"

namespace {

bool CanDraw(const ChooserView* view) {
    return view != nullptr && view->dc != nullptr && view->text && view->rows != nullptr;
}

bool IsShown(const TocRow& row) {
    return (row.style & TocShown) != 0;
}

// A row whose stretch lies outside the view's text is never drawn.
bool InsideText(const ChooserView* view, const TocRow& row) {
    return static_cast<std::uint32_t>(row.textOffset) + row.length <= view->text.length;
}

// A logical title's row: its stretch shaped right to left, marks on their
// letters, on the page's colour.
void DrawLogicalRow(ChooserView* view, const TocRow& row, std::int32_t y, Colour page) {
    const std::uint8_t* bytes = view->text.data() + row.textOffset;
    if (!IsLogicalText(bytes, row.length)) {
        return;
    }
    // UTF-8 never decodes to more UTF-16 units than it has bytes, so length + 1 units are enough.
    std::vector<char16_t> units(row.length + 1u);
    const auto n =
        static_cast<std::int32_t>(DecodeLogicalText(bytes, row.length, units.data(), nullptr));
    const SurfaceRect box{row.x, y, row.x + row.width, y + row.height};
    view->dc->FillArea(box, page);
    // Marks may reach past the clusters' boxes: clipped to the row's band.
    const SurfaceRect band{view->left, y, view->left + view->width, y + row.height};
    view->dc->DrawShaped(units.data(), n, true, row.x, y, band);
}

}  // namespace

std::int32_t FirstDrawnTocRow(const ChooserView* view) {
    std::int32_t passed = 0;
    std::int32_t i = 0;
    // Hidden rows are stepped over without counting. With topRow 2 and rows shown, hidden, shown,
    // shown, the walk stops at index 3. The result can itself be a hidden row, so callers still
    // test each row.
    while (i < view->tableRows && passed < view->topRow) {
        if (IsShown(view->rows[i])) {
            ++passed;
        }
        ++i;
    }
    return i;
}

void DrawTocIcon(ChooserView* view, const TocRow& row, std::int32_t y) {
    BitmapHandle bitmap = appState.pageBitmap;
    if ((row.id & TocSectionBit) != 0) {
        bitmap = (row.style & TocOpen) != 0 ? appState.minusBitmap : appState.plusBitmap;
    }
    const std::int32_t size = ChooserPixels(view, TocIconSize);
    // Centres the icon in the row: height 16 and size 9 give 3. A row no taller than the icon has
    // it at its top.
    const std::int32_t offset = row.height > size ? (row.height - size) / 2 : 0;
    view->dc->DrawBitmap(bitmap, row.x + row.width + ChooserPixels(view, TocIconGap), y + offset,
                         size, size, TocIconSize, TocIconSize);
}

int DrawToc(ChooserView* view, bool eraseFirst) {
    if (!CanDraw(view)) {
        return -1;
    }
    view->rowsDrawn = 0;
    std::int64_t remaining = view->height;
    // topRow outlives a relayout, which may show fewer rows; past their count nothing would be
    // painted.
    if (view->topRow > view->visibleRows) {
        view->topRow = view->maxTopRow;
    }
    const std::int32_t start = FirstDrawnTocRow(view);
    std::int32_t y = view->top;
    DrawingSurface* dc = view->dc;
    const PageTheme& theme = ThemeOrLight(view->theme);
    const Colour textColour = dc->TextColour();
    const Colour background = dc->SetBackgroundColour(theme.page);
    ConverterModeScope mode(StyleVisualOrder);
    // start may be tableRows; the end row there is readable and has style 0, so the key is then 0.
    std::uint32_t key = view->rows[start].style & TocFontKeyMask;
    FontHandle previous = SelectChooserFont(view, key | SelectWithColour);
    if (eraseFirst) {
        FillArea(dc, view->left, view->top, view->width, view->height, theme.page);
    }
    std::uint16_t lastId = 0;
    for (std::int32_t i = start; i < view->tableRows; ++i) {
        const TocRow& row = view->rows[i];
        if (!IsShown(row)) {
            continue;
        }
        if (remaining < row.height) {
            break;
        }
        if ((row.style & TocFontKeyMask) != key) {
            key = row.style & TocFontKeyMask;
            SelectChooserFont(view, key | SelectWithColour);
        }
        // One icon per entry, on the first of its rows painted here, even when scrolling has cut
        // off the rows above it.
        if (row.id != lastId) {
            DrawTocIcon(view, row, y);
            lastId = row.id;
        }
        if (InsideText(view, row) && row.logical) {
            DrawLogicalRow(view, row, y, theme.page);
        } else if (InsideText(view, row)) {
            DrawCell(dc, view->text.data() + row.textOffset, row.length, row.x, y, row.width,
                     row.height);
        }
        y += row.height;
        remaining -= row.height;
        ++view->rowsDrawn;
    }
    dc->SelectFont(previous);
    dc->SetTextColour(textColour);
    dc->SetBackgroundColour(background);
    return 0;
}

int ScrollToc(ChooserView* view, std::int32_t rows) {
    if (view == nullptr) {
        return -1;
    }
    // 64 bits, so that a huge step cannot overflow before the clamp. With topRow 5, maxTopRow 8
    // and a step of 10, 15 becomes 8.
    std::int64_t target = static_cast<std::int64_t>(view->topRow) + rows;
    if (target < 0) {
        target = 0;
    }
    if (target > view->maxTopRow) {
        target = view->maxTopRow;
    }
    if (target == view->topRow) {
        return 0;
    }
    view->topRow = static_cast<std::uint16_t>(target);
    DrawToc(view, true);
    return 1;
}

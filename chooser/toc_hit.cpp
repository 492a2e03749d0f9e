// Where a click on the chooser's rows lands: an article, a section opened
// or closed, or nothing.
#include "chooser/chooser_view.h"
#include "chooser/toc_text.h"

namespace {

bool CanHit(const ChooserView* view) {
    return view != nullptr && view->dc != nullptr && view->text && view->rows != nullptr;
}

bool IsShown(const TocRow& row) {
    return (row.style & TocShown) != 0;
}

}  // namespace

std::int32_t HitTestToc(ChooserView* view, std::int32_t x, std::int32_t y) {
    if (!CanHit(view)) {
        return 0;
    }
    const std::int64_t right = static_cast<std::int64_t>(view->left) + view->width;
    const std::int64_t bottom = static_cast<std::int64_t>(view->top) + view->height;
    if (x < view->left || x > right || y < view->top || y > bottom) {
        return 0;
    }
    // The walk begins where DrawToc begins and follows its heights and its whole-row rule, so a
    // click meets the row painted there.
    std::int32_t i = FirstDrawnTocRow(view);
    std::int64_t edge = view->top;
    std::int64_t remaining = view->height;
    for (; i < view->tableRows; ++i) {
        const TocRow& row = view->rows[i];
        if (!IsShown(row)) {
            continue;
        }
        if (row.height > remaining) {
            return TocMiss;
        }
        edge += row.height;
        remaining -= row.height;
        // The shared edge belongs to the upper row: with top 0 and rows 16 high, y 16 hits the
        // first and y 17 the second.
        if (y <= edge) {
            break;
        }
    }
    if (i >= view->tableRows) {
        return TocMiss;
    }
    const TocRow& row = view->rows[i];
    const std::int32_t textRight = row.x + row.width;
    const bool section = (row.id & TocSectionBit) != 0;
    // The reach covers the icon: at 96 DPI, text from 100 and 50 wide is hit up to 163, and its
    // icon starts at 154.
    if (x >= row.x && x <= textRight + ChooserPixels(view, TocClickReach)) {
        if ((row.id & TocArticleBit) != 0) {
            return row.id & TocNumberMask;
        }
        return section ? ToggleSection(view, i) : 0;
    }
    // A section also answers right of that reach, up to the area's edge; left of its text nothing
    // happens.
    if (section && x > textRight) {
        return ToggleSection(view, i);
    }
    return 0;
}

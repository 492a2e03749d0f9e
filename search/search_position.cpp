#include "search/search_position.h"

#include "search/find_in_text.h"
#include "view/layout.h"
#include "view/text_view.h"

namespace {

// The first line whose first row is at or after topRow, or the end entry:
// on a paragraph's blank row that is the line after it.
const LineEntry* TopLine(const TextView& view) {
    const LineEntry* line = view.lines;
    std::uint32_t row = 0;
    while (line->style != 0 && row < view.topRow) {
        row += RowsOfLine(*line);
        ++line;
    }
    return line;
}

}  // namespace

std::uint32_t SearchStart(const TextView& view) {
    if (view.lines == nullptr) {
        return LimitBeyondText;
    }
    const LineEntry* top = TopLine(view);
    const std::uint32_t s = top->offset;
    const std::uint32_t n = top->length;
    const std::uint32_t h = view.highlightStart;
    const std::uint32_t e = view.highlightEnd;
    const bool noHit = h == 0 && e == 0;
    const bool awayFromHit = (e < s || e > s + n) && view.topRow < view.maxTopRow;
    if (noHit || awayFromHit) {
        // A logical-form line reads up from its first byte; a visual-order
        // one down from its last.
        if (top->logicalStyle != 0) {
            return s;
        }
        return s + n > 0 ? s + n - 1 : LimitBeyondText;
    }
    return LimitAfterHit(view.text, h);
}

int ScrollToOffset(TextView* view, std::uint32_t offset) {
    if (view == nullptr || view->lines == nullptr) {
        return 0;
    }
    std::uint32_t row = 0;
    for (const LineEntry* line = view->lines; line->style != 0; ++line) {
        if (line->offset <= offset &&
            offset <= static_cast<std::uint32_t>(line->offset) + line->length) {
            view->topRow =
                static_cast<std::uint16_t>(row < view->maxTopRow ? row : view->maxTopRow);
            return 1;
        }
        row += RowsOfLine(*line);
    }
    return 0;
}

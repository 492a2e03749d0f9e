/*
 * Keeps the reader's place when the font changes. ApplyFontKeepingPlace turns the top row into a
 * byte offset in the article text, lays the text out again and turns the offset back into a row,
 * since a row number means something else in a new layout. PlaceOfTopRow and RowOfPlace do the two
 * conversions by counting rows from the first line.
 */
#include "view/reading_place.h"

#include <algorithm>

#include "view/font_cache.h"
#include "view/layout.h"

namespace {

bool HasLines(const TextView& view) {
    return view.lines != nullptr && view.lineCount > 0 && view.lines[0].style != 0;
}

// A visual-order stretch is read from its last stored byte.
std::uint32_t FirstReadByte(const LineEntry& line) {
    if ((line.style & StyleVisualOrder) != 0 && line.length > 0 && !IsRuleStyle(line.style)) {
        return static_cast<std::uint32_t>(line.offset) + line.length - 1;
    }
    return line.offset;
}

// How far `offset` lies outside the line's stretch; 0 inside it.
std::uint32_t DistanceTo(const LineEntry& line, std::uint32_t offset) {
    const std::uint32_t first = line.offset;
    // An empty line counts as one byte. For offset 20 and length 5, 18 gives 2, 24 gives 0 and 27
    // gives 3.
    const std::uint32_t last = first + (line.length > 0 ? line.length - 1u : 0u);
    if (offset < first) {
        return first - offset;
    }
    return offset > last ? offset - last : 0;
}

}  // namespace

ReadingPlace PlaceOfTopRow(const TextView& view) {
    if (!HasLines(view)) {
        return {false, 0};
    }
    std::int32_t row = 0;
    int i = 0;
    // A top row inside a line of several rows moves on to the next line; the last line is the
    // limit.
    while (i + 1 < view.lineCount && row < view.topRow) {
        row += RowsOfLine(view.lines[i]);
        ++i;
    }
    return {true, static_cast<std::uint16_t>(FirstReadByte(view.lines[i]))};
}

std::uint16_t RowOfPlace(const TextView& view, ReadingPlace place) {
    if (!HasLines(view) || !place.known) {
        return 0;
    }
    std::int32_t row = 0;
    std::int32_t bestRow = 0;
    std::uint32_t bestDistance = UINT32_MAX;
    for (int i = 0; i < view.lineCount; ++i) {
        const std::uint32_t distance = DistanceTo(view.lines[i], place.offset);
        // Strict, so of equally near lines the first wins.
        if (distance < bestDistance) {
            bestDistance = distance;
            bestRow = row;
        }
        row += RowsOfLine(view.lines[i]);
    }
    return static_cast<std::uint16_t>(std::min<std::int32_t>(bestRow, view.maxTopRow));
}

int ApplyFontKeepingPlace(TextView* view, const FontSettings& font) {
    if (view == nullptr) {
        return -1;
    }
    // Must come before the layout, which rebuilds the lines it reads.
    const ReadingPlace place = PlaceOfTopRow(*view);
    view->font = font;
    RecreateCachedFonts(view);
    if (LayoutArticle(view, &view->text, false) != 0) {
        return 1;
    }
    view->topRow = RowOfPlace(*view, place);
    return 0;
}

#include "view/drawn_lines.h"

#include <algorithm>

#include "view/display_converter.h"
#include "view/layout.h"
#include "view/measure.h"

namespace {

constexpr std::uint8_t Space = ' ';

bool IsInsideTable(const TextView& view, const LineEntry* line) {
    return line >= view.lines && line <= view.lines + view.lineCapacity;
}

}  // namespace

PaintStart FindFirstLine(TextView* view, bool useFirstLine) {
    if (useFirstLine && view->firstLine != nullptr && IsInsideTable(*view, view->firstLine)) {
        return {view->firstLine, view->top, view->height};
    }
    if (view->topRow > view->rowCount) {
        view->topRow = view->maxTopRow;
    }
    LineEntry* line = view->lines;
    std::int32_t count = 0;
    while (count < view->topRow && line->style != 0 && line[1].style != 0) {
        count += RowsOfLine(*line);
        ++line;
    }
    if (count > view->topRow && line != view->lines) {
        const std::int32_t blank = line[-1].height;
        return {line, view->top + blank, view->height - blank};
    }
    return {line, view->top, view->height};
}

void AdvancePast(const LineEntry& line, std::int32_t* y, std::int32_t* available,
                 std::int32_t* rows) {
    for (int i = 0; i < RowsOfLine(line); ++i) {
        *y += line.height;
        *available -= line.height;
        if (rows != nullptr) {
            ++*rows;
        }
    }
}

std::uint16_t RecordTextEnd(const ArticleText& text, std::uint32_t offset) {
    while (offset < text.length && text.data()[offset] != 0) {
        ++offset;
    }
    return static_cast<std::uint16_t>(std::min<std::uint32_t>(offset, text.length));
}

bool LineFitsText(const ArticleText& text, const LineEntry& line) {
    return static_cast<std::uint32_t>(line.offset) + line.length <= text.length;
}

Stretch VisualLabel(const ArticleText& text, const LineEntry& line) {
    const std::uint8_t* bytes = text.data();
    const std::uint16_t end = RecordTextEnd(text, line.offset + line.length);
    std::uint32_t start = line.offset + line.length;
    while (start < end && bytes[start] != Space) {
        ++start;
    }
    while (start < end && bytes[start] == Space) {
        ++start;
    }
    return {static_cast<std::uint16_t>(start), static_cast<std::int32_t>(end - start)};
}

Stretch LogicalLabel(const ArticleText& text, const LineEntry& line, std::uint16_t* textStart) {
    const std::uint8_t* bytes = text.data();
    const std::uint16_t end = RecordTextEnd(text, line.offset);
    std::uint32_t after = line.offset;
    while (after < end && bytes[after] != Space) {
        ++after;
    }
    const Stretch label{line.offset, static_cast<std::int32_t>(after - line.offset)};
    while (after < end && bytes[after] == Space) {
        ++after;
    }
    *textStart = static_cast<std::uint16_t>(after);
    return label;
}

Stretch FitLabel(TextView* view, Stretch label, std::int32_t labelWidth, std::int32_t* extent) {
    *extent = labelWidth;
    std::int32_t count = label.count;
    MeasureFit(view->dc, view->text.data() + label.start, extent, &count);
    return {label.start, count};
}

LineCells CellsOfLine(TextView* view, const LineEntry& line) {
    LineCells cells;
    const ArticleText& text = view->text;
    if (IsRuleStyle(line.style) || !LineFitsText(text, line)) {
        return cells;
    }
    const bool visual = (line.style & StyleVisualOrder) != 0;
    std::uint16_t textStart = line.offset;
    if (line.labelWidth > 0) {
        std::int32_t extent = 0;
        if (visual) {
            const Stretch label = FitLabel(view, VisualLabel(text, line), line.labelWidth, &extent);
            cells.cell[cells.count++] = {label, line.x + line.width + line.labelWidth - extent,
                                         extent, true};
        } else {
            const Stretch label =
                FitLabel(view, LogicalLabel(text, line, &textStart), line.labelWidth, &extent);
            cells.cell[cells.count++] = {label, line.x - line.labelWidth, extent, false};
        }
    }
    if (static_cast<std::uint32_t>(textStart) + line.length <= text.length) {
        cells.cell[cells.count++] = {{textStart, line.length}, line.x, line.width, visual};
    }
    return cells;
}

bool DrawsReversed() {
    return displayConverter.mode != LetterBaseStored &&
           (appState.settings.flags & FlagReverse) != 0;
}

CellGlyphs GlyphsOfCell(TextView* view, const LineCell& cell) {
    CellGlyphs glyphs;
    const CellModeScope mode(cell);
    std::int32_t count = 0;
    const char16_t* shown = ToDisplayText(view->text.data() + cell.stretch.start, &displayConverter,
                                          cell.stretch.count, &count);
    if (shown == nullptr || count <= 0) {
        return glyphs;
    }
    glyphs.units.assign(shown, shown + count);
    std::vector<std::int32_t> source(static_cast<std::size_t>(count));
    if (DrawsReversed()) {
        MirrorReverseSources(glyphs.units.data(), count, source.data());
    } else {
        for (std::int32_t j = 0; j < count; ++j) {
            source[j] = j;
        }
    }
    glyphs.rights.assign(static_cast<std::size_t>(count), 0);
    view->dc->PartialExtents(glyphs.units.data(), count, glyphs.rights.data());
    // Centred in the cell's box as the surface draws it.
    const std::int32_t extent = view->dc->Extent(glyphs.units.data(), count).cx;
    glyphs.left = (cell.x + cell.x + cell.width - extent) / 2;
    glyphs.offsets.reserve(static_cast<std::size_t>(count));
    for (std::int32_t j = 0; j < count; ++j) {
        glyphs.rights[j] += glyphs.left;
        glyphs.offsets.push_back(static_cast<std::uint16_t>(cell.stretch.start + source[j]));
    }
    return glyphs;
}

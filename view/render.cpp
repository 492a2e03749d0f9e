// DrawView (the marks' colours under the text, the search hit over it) and
// ScrollView.
#include "view/render.h"

#include <algorithm>

#include "view/display_converter.h"
#include "view/drawn_lines.h"
#include "view/font_cache.h"
#include "view/layout.h"
#include "view/logical_layout.h"
#include "view/measure.h"
#include "view/page_theme.h"
#include "view/passage_marks.h"
#include "view/selection_paint.h"
#include "view/text_view.h"

namespace {

bool IsRuleLine(const LineEntry& line) {
    return IsRuleStyle(line.style);
}

// The style a line's font follows: its paragraph's own for a logical-form
// line, whose record style is marked like a rule's.
std::uint8_t FontStyle(const LineEntry& line) {
    return line.logicalStyle != 0 ? line.logicalStyle : line.style;
}

// The style whose font is selected before a walk over the lines begins. A rule has no text, so
// StyleRegular stands in for it, and a text line below switches the font only when its font bits
// differ.
std::uint32_t FirstKey(const LineEntry& line) {
    return line.logicalStyle != 0 ? line.logicalStyle
                                  : (IsRuleLine(line) ? StyleRegular : line.style);
}

void DrawRule(TextView* view, const LineEntry& line, std::int32_t y) {
    view->dc->DrawBar(line.x, y + line.height / 2, line.width, ThemeOrLight(view->theme).rule);
}

// The cells that marks touch are drawn with the marks' colours under them,
// the others on their opaque cells as always.
void DrawTextLine(TextView* view, const LineEntry& line, std::int32_t y, MarksOnLines& marks,
                  bool clear) {
    const LineCells cells = CellsOfLine(view, line);
    // DrawMarkedCells returns a bit mask of the cells it has drawn itself, bit c for cell c. With
    // three cells and a result of 2 (binary 10), cell 1 is skipped below and cells 0 and 2 are
    // drawn; drawing cell 1 again would cover its marks with the opaque background.
    const unsigned marked = DrawMarkedCells(view, marks, line, y, cells, clear);
    for (int c = 0; c < cells.count; ++c) {
        if ((marked & (1u << c)) != 0) {
            continue;
        }
        const LineCell& cell = cells.cell[c];
        const CellModeScope mode(cell);
        DrawCell(view->dc, view->text.data() + cell.stretch.start, cell.stretch.count, cell.x, y,
                 cell.width, line.height);
    }
}

// Both ends are inclusive, so a range that merely touches the line passes. For a line at 100 of
// length 20 and the range [120, 125) this is true; HighlightPart then clips the count to 0 and
// draws nothing.
bool IntersectsHighlight(const TextView& view, const LineEntry& line) {
    return !(view.highlightEnd < line.offset ||
             view.highlightStart > static_cast<std::uint32_t>(line.offset) + line.length);
}

// With Reverse on the stretch is drawn reversed, so the highlighted bytes
// [a, b) of it stand at the drawn positions [count - b, count - a): the
// highlight goes there, over the hit's own characters.
void HighlightReversedPart(TextView* view, std::uint16_t start, std::int32_t count, std::int32_t x,
                           std::int32_t y) {
    const ArticleText& text = view->text;
    // a and b are the range clipped to the stretch. For count 10 and [2, 5) the reversed drawing
    // puts these bytes at the positions [5, 8), so the five characters drawn first are measured to
    // find where the hit begins.
    const std::int32_t a = std::max<std::int32_t>(view->highlightStart - start, 0);
    const std::int32_t b = std::min<std::int32_t>(view->highlightEnd - start, count);
    if (b <= a || static_cast<std::uint32_t>(start) + count > text.length) {
        return;
    }
    std::int32_t converted = 0;
    const char16_t* line = ToDisplayText(text.data() + start, &displayConverter, count, &converted);
    if (line == nullptr || count - b > converted) {
        return;
    }
    const std::int32_t before = view->dc->Extent(line, count - b).cx;
    const char16_t* shown =
        ToDisplayText(text.data() + start + a, &displayConverter, b - a, &converted);
    if (shown == nullptr) {
        return;
    }
    const TextSize size = view->dc->Extent(shown, converted);
    const PageTheme& theme = ThemeOrLight(view->theme);
    // The converted text serves for measuring; DrawCellColoured takes the stored bytes. The box is
    // exactly as large as the measured text, so centring in it adds no shift.
    DrawCellColoured(view->dc, text.data() + start + a, b - a, x + before, y, size.cx, size.cy,
                     theme.hitText, theme.hitBackground);
}

// Highlights the part of the stretch (start, count) that lies inside the
// highlight range, drawn from x on.
void HighlightPart(TextView* view, std::uint16_t start, std::int32_t count, std::int32_t x,
                   std::int32_t y) {
    if (DrawsReversed()) {
        HighlightReversedPart(view, start, count, x, y);
        return;
    }
    const ArticleText& text = view->text;
    // k is how far into the stretch the range begins; a negative k means it began earlier, and the
    // stretch is highlighted from its first character. For the stretch (100, 20) and the range
    // [105, 110), k is 5, count becomes 15, start 105, and the clip further down leaves 5
    // characters.
    const std::int32_t k = static_cast<std::int32_t>(view->highlightStart) - start;
    if (k >= 0) {
        count -= k;
        if (count < 0) {
            count = 0;
        } else {
            // The conversion runs to the end of the record's text, and the first k characters of
            // its result are measured, no more of them than were converted.
            const std::uint16_t end = RecordTextEnd(text, start);
            std::int32_t converted = 0;
            const char16_t* shown =
                ToDisplayText(text.data() + start, &displayConverter, end - start, &converted);
            if (shown == nullptr) {
                return;
            }
            x += view->dc->Extent(shown, std::min(k, converted)).cx;
            start = static_cast<std::uint16_t>(start + k);
        }
    }
    count = std::min(count, static_cast<std::int32_t>(view->highlightEnd) - start);
    if (count <= 0 || static_cast<std::uint32_t>(start) + count > text.length) {
        return;
    }
    std::int32_t converted = 0;
    const char16_t* shown =
        ToDisplayText(text.data() + start, &displayConverter, count, &converted);
    if (shown == nullptr) {
        return;
    }
    const TextSize size = view->dc->Extent(shown, converted);
    const PageTheme& theme = ThemeOrLight(view->theme);
    DrawCellColoured(view->dc, text.data() + start, count, x, y, size.cx, size.cy, theme.hitText,
                     theme.hitBackground);
}

void HighlightLine(TextView* view, const LineEntry& line, std::int32_t y) {
    const ArticleText& text = view->text;
    if (!LineFitsText(text, line)) {
        return;
    }
    const bool visual = (line.style & StyleVisualOrder) != 0;
    std::uint16_t textStart = line.offset;
    if (line.labelWidth > 0) {
        // A visual-order label stands right of the text, flush with the right edge of its column,
        // and is highlighted whole. With x 10, width 200, labelWidth 30 and a fitted extent of 22
        // it begins at 218 and ends at 240.
        if (visual) {
            std::int32_t extent = 0;
            const Stretch label = FitLabel(view, VisualLabel(text, line), line.labelWidth, &extent);
            ConverterModeScope mode(line.style);
            const PageTheme& theme = ThemeOrLight(view->theme);
            DrawCellColoured(view->dc, text.data() + label.start, label.count,
                             line.x + line.width + line.labelWidth - extent, y, extent, line.height,
                             theme.hitText, theme.hitBackground);
        } else {
            // LogicalLabel also sets textStart to where the text after the label begins, so that
            // the last call below starts there and not at line.offset.
            const Stretch label = LogicalLabel(text, line, &textStart);
            HighlightPart(view, label.start, label.count, line.x - line.labelWidth, y);
        }
    }
    ConverterModeScope mode(line.style);
    HighlightPart(view, textStart, line.length, line.x, y);
}

int PaintHighlight(TextView* view) {
    PaintStart start = FindFirstLine(view, false);
    std::uint32_t key = FirstKey(*start.line);
    const FontHandle previousFont = SelectStyleFont(view, key);
    for (LineEntry* line = start.line; line->style != 0 && start.available >= line->height;
         ++line) {
        if (line->logicalStyle != 0 && IntersectsHighlight(*view, *line)) {
            if ((key & FontKeyBits) != (line->logicalStyle & FontKeyMask)) {
                SelectStyleFont(view, line->logicalStyle);
                key = line->logicalStyle;
            }
            HighlightLogicalLine(view, *line, start.y, view->highlightStart, view->highlightEnd);
        } else if (!IsRuleLine(*line) && IntersectsHighlight(*view, *line)) {
            if ((key & FontKeyBits) != (line->style & FontKeyMask)) {
                SelectStyleFont(view, line->style);
                key = line->style;
            }
            HighlightLine(view, *line, start.y);
        }
        AdvancePast(*line, &start.y, &start.available, nullptr);
    }
    view->dc->SelectFont(previousFont);
    return 0;
}

}  // namespace

// Returns -1 without a view, text, lines or surface, else 0. Marks and text come first, then the
// search hit, then the selection, so that a later layer covers an earlier one.
int DrawView(TextView* view, bool clear) {
    if (view == nullptr || !view->text || view->lines == nullptr || view->dc == nullptr) {
        return -1;
    }
    view->rowsDrawn = 0;
    if (view->refreshMarks != nullptr) {
        view->refreshMarks(view);
    }
    PaintStart start = FindFirstLine(view, true);
    std::uint32_t key = FirstKey(*start.line);
    const PageTheme& theme = ThemeOrLight(view->theme);
    const Colour previousColour = view->dc->TextColour();
    // Every cell is drawn opaque: on the page's colour.
    const Colour previousBackground = view->dc->SetBackgroundColour(theme.page);
    const FontHandle previousFont = SelectStyleFont(view, key | SelectWithColour);
    if (clear) {
        FillArea(view->dc, view->left, view->top, view->width, view->height, theme.page);
    }
    MarksOnLines marks(view);
    LineEntry* line = start.line;
    // The walk ends at the entry with style 0 that closes the table, or at the first line whose
    // full height no longer fits; a line is not drawn in part.
    for (; line->style != 0 && start.available >= line->height; ++line) {
        if (line->logicalStyle == 0 && IsRuleLine(*line)) {
            FillMarksUnderLine(view, marks, *line, start.y);
            DrawRule(view, *line, start.y);
        } else {
            const std::uint8_t style = FontStyle(*line);
            if ((key & FontKeyBits) != (style & FontKeyMask)) {
                SelectStyleFont(view, style | SelectWithColour);
                key = style;
            }
            if (line->logicalStyle != 0) {
                FillMarksUnderLine(view, marks, *line, start.y);
                DrawLogicalLine(view, *line, start.y);
            } else {
                DrawTextLine(view, *line, start.y, marks, clear);
            }
        }
        AdvancePast(*line, &start.y, &start.available, &view->rowsDrawn);
    }
    view->dc->SelectFont(previousFont);
    view->dc->SetTextColour(previousColour);
    view->dc->SetBackgroundColour(previousBackground);
    // Two zeros stand for no highlight. The font and colours are restored by now; the highlight
    // and the selection set and restore their own.
    if (view->highlightStart != 0 || view->highlightEnd != 0) {
        PaintHighlight(view);
    } else {
        view->nextLine = line;
    }
    PaintSelection(view);
    return 0;
}

// Returns -1 without a view, DrawView's result when it paints, 3 when topRow changed without
// painting, and 1 when topRow stayed and nothing was painted.
int ScrollView(TextView* view, int delta, int redraw, bool clamp) {
    if (view == nullptr) {
        return -1;
    }
    std::int32_t target = static_cast<std::int32_t>(view->topRow) + delta;
    if (target < 0) {
        target = 0;
    } else if (clamp || target > view->rowCount) {
        // A view at or past maxTopRow goes no further down, and this return comes before any
        // painting. With rowCount 100 and maxTopRow 80, a move by 50 from row 60 aims at 110 and
        // lands on 80; the same move from row 80 ends here.
        if (target >= view->topRow && view->topRow >= view->maxTopRow) {
            return 1;
        }
        if (target > view->rowCount) {
            target = view->maxTopRow;
        }
    }
    const bool changed = target != view->topRow;
    view->topRow = static_cast<std::uint16_t>(target);
    // redraw 0 does not paint, 1 paints when topRow changed, other values paint even when it did
    // not.
    const bool paint = redraw != 0 && (changed || redraw != 1);
    if (paint) {
        return DrawView(view, true);
    }
    return changed ? 3 : 1;
}

// Without a label, on a rule or on a line that does not fit the text, the result is the line's own
// stretch with an empty label. A visual-order label leaves textStart at line.offset; LogicalLabel
// sets it anew.
LineStretches ShownStretches(const ArticleText& text, const LineEntry& line) {
    LineStretches shown{line.offset, line.length, 0, 0};
    if (line.labelWidth <= 0 || IsRuleLine(line) || !LineFitsText(text, line)) {
        return shown;
    }
    if ((line.style & StyleVisualOrder) != 0) {
        const Stretch label = VisualLabel(text, line);
        shown.labelStart = label.start;
        shown.labelCount = label.count;
    } else {
        const Stretch label = LogicalLabel(text, line, &shown.textStart);
        shown.labelStart = label.start;
        shown.labelCount = label.count;
    }
    return shown;
}

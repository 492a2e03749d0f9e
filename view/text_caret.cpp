/*
 * Moves a caret through the laid-out lines, stop by stop, and grows or drops the view's selection
 * with it. A line of n characters has the stops 0 to n in reading order; a stop's gap is a place
 * in the text, by which the caret is found again after a new layout. CaretLines measures lines for
 * the length of one call. MoveCaret takes over a selection made elsewhere, moves, sets the
 * selection and then scrolls. Nothing is drawn here; its result tells whether a redraw may be due.
 * The caret has to be placed before it can move.
 */
#include "view/text_caret.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "view/drawn_lines.h"
#include "view/hit_test.h"
#include "view/layout.h"
#include "view/text_selection.h"

namespace {

constexpr std::uint8_t Space = ' ';

std::uint16_t LineCountOf(const TextView& view) {
    std::uint16_t count = 0;
    while (count < view.lineCapacity && view.lines[count].style != 0) {
        ++count;
    }
    return count;
}

bool IsTextLine(TextView* view, std::uint16_t index) {
    const LineEntry& line = view->lines[index];
    return !IsRuleStyle(line.style) && LineFitsText(view->text, line) &&
           RecordHolding(view->text, line.offset).has_value();
}

// The lines of the table and their characters, measured once a move.
class CaretLines {
  public:
    explicit CaretLines(TextView* view) : view_(view), count_(LineCountOf(*view)) {
        glyphs_.resize(count_);
        measured_.assign(count_, false);
    }

    std::uint16_t Count() const { return count_; }

    // Measures the line at its first use. glyphs_ gets its size once in the constructor, so the
    // returned references stay valid while other lines are measured.
    const std::vector<LineGlyph>& Glyphs(std::uint16_t line) {
        if (!measured_[line]) {
            glyphs_[line] = GlyphsInReadingOrder(view_, view_->lines[line]);
            measured_[line] = true;
        }
        return glyphs_[line];
    }

    std::uint16_t Stops(std::uint16_t line) {
        return static_cast<std::uint16_t>(Glyphs(line).size());
    }

    // For characters at the places 40, 41, 42 the gaps are 40, 41, 42 and, at the end, 43. The
    // next line may begin with gap 43 too, so a gap alone does not name one stop.
    std::uint16_t GapOf(std::uint16_t line, std::uint16_t index) {
        const std::vector<LineGlyph>& glyphs = Glyphs(line);
        if (glyphs.empty()) {
            return 0;
        }
        if (index < glyphs.size()) {
            return glyphs[index].place;
        }
        return static_cast<std::uint16_t>(glyphs.back().place + 1);
    }

    bool RunsLeft(std::uint16_t line) {
        const std::vector<LineGlyph>& glyphs = Glyphs(line);
        if (glyphs.size() >= 2) {
            return glyphs.back().left < glyphs.front().left;
        }
        return (view_->lines[line].style & StyleVisualOrder) != 0;
    }

    // A stop lies on the edge where reading enters the next character: its right edge when the
    // line runs left. For boxes 90-100 and 80-90, read in that order, the stops are at x 100, 90
    // and 80.
    std::int32_t StopX(std::uint16_t line, std::uint16_t index) {
        const std::vector<LineGlyph>& glyphs = Glyphs(line);
        if (glyphs.empty()) {
            return view_->lines[line].x;
        }
        const bool left = RunsLeft(line);
        if (index < glyphs.size()) {
            return left ? glyphs[index].right : glyphs[index].left;
        }
        return left ? glyphs.back().left : glyphs.back().right;
    }

    // The stored byte after a stop; a space at a line's end.
    std::uint8_t ByteAfter(std::uint16_t line, std::uint16_t index) {
        const std::vector<LineGlyph>& glyphs = Glyphs(line);
        if (index >= glyphs.size()) {
            return Space;
        }
        return ByteAt(glyphs[index].place);
    }

    // The stored byte before a stop; a space at a line's start.
    std::uint8_t ByteBefore(std::uint16_t line, std::uint16_t index) {
        const std::vector<LineGlyph>& glyphs = Glyphs(line);
        if (index == 0 || index > glyphs.size()) {
            return Space;
        }
        return ByteAt(glyphs[index - 1].place);
    }

    // Whether the character after a stop is the place right after the one
    // before it.
    bool FollowsDirectly(std::uint16_t line, std::uint16_t index) {
        const std::vector<LineGlyph>& glyphs = Glyphs(line);
        return index > 0 && index < glyphs.size() &&
               glyphs[index].place == glyphs[index - 1].place + 1;
    }

    bool IsText(std::uint16_t line) { return IsTextLine(view_, line) && Stops(line) > 0; }

    // The next (step > 0) or previous text line from `line`; `line` itself
    // when there is none.
    std::uint16_t NextText(std::uint16_t line, int step) {
        for (int at = line + step; at >= 0 && at < count_; at += step) {
            if (IsText(static_cast<std::uint16_t>(at))) {
                return static_cast<std::uint16_t>(at);
            }
        }
        return line;
    }

    // The stop of the line nearest x on the screen.
    std::uint16_t NearestStop(std::uint16_t line, std::int32_t x) {
        std::uint16_t best = 0;
        std::int32_t distance = -1;
        // The stop after the last character counts too. On equal distance the stop read first
        // wins: with stops at 100, 90, 80 and x 85 the result is stop 1.
        for (std::uint16_t index = 0; index <= Stops(line); ++index) {
            const std::int32_t d = std::abs(StopX(line, index) - x);
            if (distance < 0 || d < distance) {
                best = index;
                distance = d;
            }
        }
        return best;
    }

  private:
    std::uint8_t ByteAt(std::uint16_t place) const {
        const auto record = RecordHolding(view_->text, place);
        if (!record || record->textLength == 0) {
            return Space;
        }
        return view_->text.data()[RecordPlace(*record, place)];
    }

    TextView* view_;
    std::uint16_t count_;
    std::vector<std::vector<LineGlyph>> glyphs_;
    std::vector<bool> measured_;
};

bool HasLines(const TextView* view) {
    return view != nullptr && view->text && view->lines != nullptr && view->dc != nullptr;
}

// Keeps line, index and gap in step. goalX is left alone, so a vertical move keeps its column.
void SetStop(CaretLines& lines, TextCaret* caret, std::uint16_t line, std::uint16_t index) {
    caret->placed = true;
    caret->line = line;
    caret->index = index;
    caret->gap = lines.GapOf(line, index);
}

// From a line's last stop the step goes to stop 0 of the next text line, even when the two share a
// gap. A line of 3 characters thus takes 4 steps to leave from stop 0.
bool StepForward(CaretLines& lines, TextCaret* caret) {
    if (caret->index < lines.Stops(caret->line)) {
        SetStop(lines, caret, caret->line, static_cast<std::uint16_t>(caret->index + 1));
        return true;
    }
    const std::uint16_t next = lines.NextText(caret->line, 1);
    if (next == caret->line) {
        return false;
    }
    SetStop(lines, caret, next, 0);
    return true;
}

bool StepBackward(CaretLines& lines, TextCaret* caret) {
    if (caret->index > 0) {
        SetStop(lines, caret, caret->line, static_cast<std::uint16_t>(caret->index - 1));
        return true;
    }
    const std::uint16_t previous = lines.NextText(caret->line, -1);
    if (previous == caret->line) {
        return false;
    }
    SetStop(lines, caret, previous, lines.Stops(previous));
    return true;
}

// A word starts at a stop before a character other than the space that
// follows a space, a line's start, or characters not drawn beside it (the
// rest of a label that does not fit, the spaces between it and the text).
bool AtWordStart(CaretLines& lines, const TextCaret& caret) {
    // A line's end reads as a space after the stop, so it is no word start; a line's start reads
    // as a space before the stop, so a word there is found without a stored space.
    return lines.ByteAfter(caret.line, caret.index) != Space &&
           (lines.ByteBefore(caret.line, caret.index) == Space ||
            !lines.FollowsDirectly(caret.line, caret.index));
}

// The first step leaves the word start the caret may stand on. After it the result is true even if
// no further word is found and the caret ends at the last stop.
bool WordForward(CaretLines& lines, TextCaret* caret) {
    if (!StepForward(lines, caret)) {
        return false;
    }
    while (!AtWordStart(lines, *caret) && StepForward(lines, caret)) {
    }
    return true;
}

bool WordBackward(CaretLines& lines, TextCaret* caret) {
    if (!StepBackward(lines, caret)) {
        return false;
    }
    while (!AtWordStart(lines, *caret) && StepBackward(lines, caret)) {
    }
    return true;
}

std::int32_t RowOfLine(const TextView& view, std::uint16_t line) {
    std::int32_t row = 0;
    for (std::uint16_t i = 0; i < line; ++i) {
        row += RowsOfLine(view.lines[i]);
    }
    return row;
}

// The line at `row` (the line above a blank row), or the last one.
std::uint16_t LineAtRow(const TextView& view, std::uint16_t count, std::int32_t row) {
    std::int32_t at = 0;
    for (std::uint16_t i = 0; i < count; ++i) {
        at += RowsOfLine(view.lines[i]);
        if (at > row) {
            return i;
        }
    }
    return count > 0 ? static_cast<std::uint16_t>(count - 1) : 0;
}

bool ByLine(CaretLines& lines, TextCaret* caret, std::uint16_t target) {
    if (target == caret->line) {
        return false;
    }
    SetStop(lines, caret, target, lines.NearestStop(target, caret->goalX));
    return true;
}

bool ByPage(TextView* view, CaretLines& lines, TextCaret* caret, int direction) {
    // One row of the painted page stays in sight: 20 rows drawn make a step of 19. rowsDrawn comes
    // from the last DrawView, and the minimum of 1 keeps the step from being 0 or negative.
    const int page = std::max(1, view->rowsDrawn - 1);
    const std::int32_t row = std::max(0, RowOfLine(*view, caret->line) + direction * page);
    std::uint16_t target = LineAtRow(*view, lines.Count(), row);
    if (!lines.IsText(target)) {
        // Looks on in the direction of the move first, then back. MoveCaret has checked that the
        // caret's own line is text, so one of the two searches finds a line.
        const std::uint16_t near = lines.NextText(target, direction);
        target = near != target ? near : lines.NextText(target, -direction);
    }
    const bool moved = ByLine(lines, caret, target);
    ScrollView(view, direction * page, 0, true);
    return moved;
}

// The painted lines from topRow: [first, end).
struct Painted {
    std::uint16_t first;
    std::uint16_t end;
};

// Repeats DrawView's walk without drawing, so the result matches what is painted from topRow.
// tops, when given, receives the y of each line in the result, entry 0 for the line first.
Painted PaintedLines(TextView* view, std::vector<std::int32_t>* tops) {
    PaintStart start = FindFirstLine(view, false);
    const std::uint16_t first = static_cast<std::uint16_t>(start.line - view->lines);
    std::uint16_t end = first;
    for (LineEntry* line = start.line; line->style != 0 && start.available >= line->height;
         ++line) {
        if (tops != nullptr) {
            tops->push_back(start.y);
        }
        ++end;
        AdvancePast(*line, &start.y, &start.available, nullptr);
    }
    return {first, end};
}

// A selection of the characters [first, last] runs between the gaps first
// and last + 1; its anchor's side stays.
void TakeSelection(TextView* view, TextCaret* caret) {
    // The characters 10 to 14 with the focus at 14 give the anchor gap 10 and the focus gap 15;
    // with the focus at 10 they give 15 and 10. The caret changes only when a stop with the focus
    // gap exists.
    const TextSelection& selection = view->selection;
    const bool forward = selection.focus >= selection.anchor;
    const std::uint16_t anchorGap =
        forward ? selection.anchor : static_cast<std::uint16_t>(selection.anchor + 1);
    const std::uint16_t focusGap =
        forward ? static_cast<std::uint16_t>(selection.focus + 1) : selection.focus;
    TextCaret moved = *caret;
    if (CaretAtGap(view, focusGap, &moved)) {
        *caret = moved;
        caret->goalX = -1;
        caret->extending = true;
        caret->anchorGap = anchorGap;
    }
}

}  // namespace

bool PlaceCaretAtTop(TextView* view, TextCaret* caret) {
    if (!HasLines(view)) {
        return false;
    }
    CaretLines lines(view);
    const Painted painted = PaintedLines(view, nullptr);
    std::uint16_t line = painted.first;
    if (line >= lines.Count()) {
        return false;
    }
    // The search goes down from the top line first, then up. The caret is reset after it, so a
    // failure leaves it as it was.
    if (!lines.IsText(line)) {
        line = lines.NextText(line, 1);
        if (!lines.IsText(line)) {
            line = lines.NextText(line, -1);
        }
        if (!lines.IsText(line)) {
            return false;
        }
    }
    *caret = TextCaret{};
    SetStop(lines, caret, line, 0);
    return true;
}

bool CaretAtGap(TextView* view, std::uint16_t gap, TextCaret* caret) {
    if (!HasLines(view)) {
        return false;
    }
    CaretLines lines(view);
    // The caret's own line first: a line's end and the next line's start
    // may share a gap.
    const bool onItsLine = caret->placed && caret->line < lines.Count();
    // Pass 0 looks at the caret's own line, pass 1 at the table from its start. When gap 43 ends
    // one line and begins the next, a caret on the second stays there; pass 1 alone would move it
    // to the end of the first.
    for (int pass = onItsLine ? 0 : 1; pass < 2; ++pass) {
        const std::uint16_t from = pass == 0 ? caret->line : 0;
        const std::uint16_t to =
            pass == 0 ? static_cast<std::uint16_t>(caret->line + 1) : lines.Count();
        for (std::uint16_t line = from; line < to; ++line) {
            if (!lines.IsText(line)) {
                continue;
            }
            for (std::uint16_t index = 0; index <= lines.Stops(line); ++index) {
                if (lines.GapOf(line, index) == gap) {
                    SetStop(lines, caret, line, index);
                    return true;
                }
            }
        }
    }
    return false;
}

// caret->line may be out of date after a new layout; CaretAtGap uses it as a first guess and goes
// by the gap. When no stop has that gap any more, the caret starts afresh at the top with its
// other state reset.
bool FitCaret(TextView* view, TextCaret* caret) {
    if (!HasLines(view)) {
        return false;
    }
    if (caret->placed && CaretAtGap(view, caret->gap, caret)) {
        return true;
    }
    return PlaceCaretAtTop(view, caret);
}

bool CaretLineRunsLeft(TextView* view, const TextCaret& caret) {
    if (!HasLines(view) || !caret.placed || caret.line >= LineCountOf(*view)) {
        return true;
    }
    CaretLines lines(view);
    return lines.RunsLeft(caret.line);
}

CaretMove ArrowMove(bool left, bool word, bool lineRunsLeft) {
    // An arrow that points the way the line is read goes forward: left on a line running left,
    // right on one running right.
    const bool forward = left == lineRunsLeft;
    if (word) {
        return forward ? CaretMove::WordForward : CaretMove::WordBackward;
    }
    return forward ? CaretMove::Forward : CaretMove::Backward;
}

bool MoveCaret(TextView* view, TextCaret* caret, CaretMove move, bool extend) {
    if (!HasLines(view) || !caret->placed) {
        return false;
    }
    CaretLines lines(view);
    if (caret->line >= lines.Count() || !lines.IsText(caret->line)) {
        return false;
    }
    TextSelection& selection = view->selection;
    // The selection counts as the caret's own while it still has the ends that the last extending
    // move stored. One changed elsewhere is taken over first, so that extending goes on from its
    // focus.
    const bool ours = caret->extending && selection.active &&
                      selection.anchor == caret->selectedAnchor &&
                      selection.focus == caret->selectedFocus;
    if (extend && selection.active && !ours) {
        TakeSelection(view, caret);
    }
    const TextCaret before = *caret;
    const bool vertical = move == CaretMove::LineUp || move == CaretMove::LineDown ||
                          move == CaretMove::PageUp || move == CaretMove::PageDown;
    // goalX is set by the first vertical move and cleared by the other moves, so that going
    // through a short line does not lose the column.
    if (vertical && caret->goalX < 0) {
        caret->goalX = lines.StopX(caret->line, caret->index);
    }
    bool moved = false;
    switch (move) {
        case CaretMove::Forward:
            moved = StepForward(lines, caret);
            break;
        case CaretMove::Backward:
            moved = StepBackward(lines, caret);
            break;
        case CaretMove::WordForward:
            moved = WordForward(lines, caret);
            break;
        case CaretMove::WordBackward:
            moved = WordBackward(lines, caret);
            break;
        case CaretMove::LineUp:
            moved = ByLine(lines, caret, lines.NextText(caret->line, -1));
            break;
        case CaretMove::LineDown:
            moved = ByLine(lines, caret, lines.NextText(caret->line, 1));
            break;
        case CaretMove::LineStart:
            SetStop(lines, caret, caret->line, 0);
            break;
        case CaretMove::LineEnd:
            SetStop(lines, caret, caret->line, lines.Stops(caret->line));
            break;
        case CaretMove::PageUp:
            moved = ByPage(view, lines, caret, -1);
            break;
        case CaretMove::PageDown:
            moved = ByPage(view, lines, caret, 1);
            break;
        case CaretMove::ArticleStart: {
            const std::uint16_t first = lines.IsText(0) ? 0 : lines.NextText(0, 1);
            SetStop(lines, caret, first, 0);
            break;
        }
        case CaretMove::ArticleEnd: {
            const std::uint16_t lastLine = static_cast<std::uint16_t>(lines.Count() - 1);
            const std::uint16_t last =
                lines.IsText(lastLine) ? lastLine : lines.NextText(lastLine, -1);
            SetStop(lines, caret, last, lines.Stops(last));
            break;
        }
    }
    // LineStart, LineEnd and the article moves do not set moved; the comparison covers them.
    moved = moved || caret->line != before.line || caret->index != before.index;
    if (!vertical) {
        caret->goalX = -1;
    }
    const bool wasSelected = selection.active;
    if (extend) {
        if (!caret->extending || !selection.active) {
            caret->extending = true;
            caret->anchorGap = before.gap;
        }
        const std::uint16_t a = caret->anchorGap;
        const std::uint16_t c = caret->gap;
        // From gap a = 10 to c = 15 the characters 10 to 14 are selected, anchor 10 and focus 14;
        // from 15 back to 10 the anchor is 14 and the focus 10. Equal gaps hold no character, so
        // the selection becomes inactive.
        selection.active = a != c;
        if (c > a) {
            selection.anchor = a;
            selection.focus = static_cast<std::uint16_t>(c - 1);
        } else if (c < a) {
            selection.anchor = static_cast<std::uint16_t>(a - 1);
            selection.focus = c;
        }
        caret->selectedAnchor = selection.anchor;
        caret->selectedFocus = selection.focus;
    } else {
        caret->extending = false;
        selection.active = false;
    }
    const bool scrolled = ScrollToCaret(view, *caret);
    return moved || scrolled || extend || wasSelected;
}

bool ScrollToCaret(TextView* view, const TextCaret& caret) {
    if (!HasLines(view) || !caret.placed) {
        return false;
    }
    const std::uint16_t before = view->topRow;
    const Painted painted = PaintedLines(view, nullptr);
    if (caret.line < painted.first) {
        ScrollView(view, RowOfLine(*view, caret.line) - view->topRow, 0, true);
    } else if (caret.line >= painted.end) {
        // The first line from which the caret's line is still painted: each
        // line above it takes its rows, the caret's line its own height.
        std::uint16_t first = caret.line;
        std::int32_t used = view->lines[first].height;
        while (first > 0) {
            const LineEntry& above = view->lines[first - 1];
            const std::int32_t taken = above.height * RowsOfLine(above);
            if (used + taken > view->height) {
                break;
            }
            used += taken;
            --first;
        }
        ScrollView(view, RowOfLine(*view, first) - view->topRow, 0, true);
    }
    return view->topRow != before;
}

CaretBox CaretBoxOf(TextView* view, const TextCaret& caret) {
    CaretBox box;
    if (!HasLines(view) || !caret.placed) {
        return box;
    }
    std::vector<std::int32_t> tops;
    const Painted painted = PaintedLines(view, &tops);
    // A line outside the painted range gets the box as CaretBox starts it. Past this test the
    // index into tops, counted from painted.first, is in range.
    if (caret.line < painted.first || caret.line >= painted.end) {
        return box;
    }
    CaretLines lines(view);
    box.visible = true;
    box.x = lines.StopX(caret.line, caret.index);
    box.y = tops[caret.line - painted.first];
    box.height = view->lines[caret.line].height;
    return box;
}

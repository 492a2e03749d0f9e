#include "view/passage_marks.h"

#include <algorithm>
#include <vector>

#include "view/drawn_lines.h"
#include "view/selection_paint.h"
#include "view/text_view.h"

namespace {

// The places of the line's own stretch (a rule's one place), lowest first.
PlaceRange StretchPlaces(const LineEntry& line, const ParagraphRecord& record) {
    const std::uint16_t a = RecordPlace(record, line.offset);
    if (IsRuleStyle(line.style) || line.length == 0) {
        return {a, a};
    }
    const std::uint16_t b =
        RecordPlace(record, static_cast<std::uint16_t>(line.offset + line.length - 1));
    return {std::min(a, b), std::max(a, b)};
}

bool Overlap(const PlaceRange& a, const PlaceRange& b) {
    return a.first <= b.last && b.first <= a.last;
}

// The note's square beside a line painted at y.
SurfaceRect NoteMarkBox(const TextView& view, const LineEntry& line, std::int32_t y) {
    const std::int32_t side = std::clamp<std::int32_t>(view.markMargin - 2, 0, 8);
    const std::int32_t left = view.left + view.width + (view.markMargin - side) / 2;
    const std::int32_t top = y + std::max<std::int32_t>(line.height - side, 0) / 2;
    return {left, top, left + side, top + side};
}

// Calls paint(mark index, line, y, record, firstLineOfMark) for each mark on
// each painted line it touches.
struct PaintedLine {
    LineEntry* line;
    std::int32_t y;
    ParagraphRecord record;
};

// The painted lines with their records, found in one walk: lines run through
// the records in order.
std::vector<PaintedLine> PaintedLines(TextView* view) {
    std::vector<PaintedLine> painted;
    PaintStart start = FindFirstLine(view, true);
    auto record = RecordHolding(view->text, start.line->offset);
    for (LineEntry* line = start.line; line->style != 0 && start.available >= line->height;
         ++line) {
        while (record && line->offset > record->textOffset + record->textLength) {
            record = NextParagraph(view->text.data(), view->text.length, *record);
        }
        if (record && line->offset >= record->textOffset) {
            painted.push_back({line, start.y, *record});
        }
        AdvancePast(*line, &start.y, &start.available, nullptr);
    }
    return painted;
}

// Calls paint(mark index, line, y, record, firstLineOfMark) for each mark on
// each painted line it touches, until paint returns true. Only the marks
// inside the painted records are looked at line by line.
template <typename Paint>
void ForEachMarkedLine(TextView* view, Paint paint) {
    const std::vector<PaintedLine> painted = PaintedLines(view);
    if (painted.empty()) {
        return;
    }
    const PlaceRange shown{painted.front().record.textOffset,
                           static_cast<std::uint16_t>(painted.back().record.textOffset +
                                                      painted.back().record.textLength)};
    std::vector<std::uint32_t> candidates;
    for (std::uint32_t i = 0; i < view->markCount; ++i) {
        if (Overlap(shown, view->marks[i].places)) {
            candidates.push_back(i);
        }
    }
    std::vector<bool> seen(candidates.size(), false);
    for (const PaintedLine& at : painted) {
        const PlaceRange own = StretchPlaces(*at.line, at.record);
        for (std::size_t c = 0; c < candidates.size(); ++c) {
            const std::uint32_t i = candidates[c];
            const PassageMark& mark = view->marks[i];
            // A label stands outside the line's own stretch; any other line
            // is drawn again only for the marks that touch it.
            const bool touches = Overlap(own, mark.places);
            if (!(touches || (at.line->labelWidth > 0 && PartInRange(at.record, mark.places)))) {
                continue;
            }
            const bool first = !seen[c] && touches;
            seen[c] = seen[c] || first;
            if (paint(i, *at.line, at.y, at.record, first)) {
                return;
            }
        }
    }
}

bool Usable(const TextView* view) {
    return view != nullptr && view->marks != nullptr && view->markCount != 0 && view->text &&
           view->lines != nullptr && view->dc != nullptr;
}

}  // namespace

void PaintPassageMarks(TextView* view) {
    if (!Usable(view)) {
        return;
    }
    const Colour previousBackground = view->dc->BackgroundColour();
    ForEachMarkedLine(view, [view](std::uint32_t i, const LineEntry& line, std::int32_t y,
                                   const ParagraphRecord& record, bool first) {
        const PassageMark& mark = view->marks[i];
        view->dc->SetBackgroundColour(mark.background);
        PaintLinePlaces(view, line, y, mark.places, record, true);
        if (first && mark.noted && view->markMargin > 2) {
            view->dc->FillArea(NoteMarkBox(*view, line, y), NoteMarkColour);
        }
        return false;
    });
    view->dc->SetBackgroundColour(previousBackground);
}

int MarkAtPlace(const TextView& view, std::uint16_t place) {
    for (std::uint32_t i = view.markCount; view.marks != nullptr && i-- > 0;) {
        const PlaceRange& range = view.marks[i].places;
        if (range.first <= place && place <= range.last) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int NoteMarkAt(TextView* view, std::int32_t x, std::int32_t y) {
    if (!Usable(view) || view->markMargin <= 2) {
        return -1;
    }
    int found = -1;
    ForEachMarkedLine(view, [&](std::uint32_t i, const LineEntry& line, std::int32_t top,
                                const ParagraphRecord&, bool first) {
        if (!first || !view->marks[i].noted) {
            return false;
        }
        // The whole height of the line, so the small square is easy to hit.
        const SurfaceRect box = NoteMarkBox(*view, line, top);
        if (x >= box.left - 1 && x <= box.right && y >= top && y < top + line.height) {
            found = static_cast<int>(i);
            return true;
        }
        return false;
    });
    return found;
}

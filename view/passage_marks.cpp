/*
 * Paints marked passages and their note squares line by line, and finds the mark at a place or the
 * note square at a point. MarksOnLines narrows the sorted marks to those near a line's record:
 * Take must come first, since Top, NewNotes, Near and Record read what it left. DrawMarkedCells
 * handles the cells of text lines, FillMarksUnderLine the lines drawn over their background. One
 * MarksOnLines serves a whole paint, with its lines taken in ascending order, because its window
 * over the marks moves forward and its noted list grows. NoteMarkAt repeats that walk to find the
 * same squares.
 */
#include "view/passage_marks.h"

#include <algorithm>

#include "view/display_converter.h"

#include "view/logical_layout.h"
#include "view/page_theme.h"
#include "view/text_view.h"

namespace {

// The places of the line's own stretch (a rule's one place), lowest first.
PlaceRange StretchPlaces(const LineEntry& line, const ParagraphRecord& record) {
    const std::uint16_t a = RecordPlace(record, line.offset);
    // A line without bytes has no last byte: offset + length - 1 would lie before its start.
    if (IsRuleStyle(line.style) || line.length == 0) {
        return {a, a};
    }
    const std::uint16_t b =
        RecordPlace(record, static_cast<std::uint16_t>(line.offset + line.length - 1));
    // The place of the last stored byte may be the lower one, so the two are sorted before Overlap
    // compares them.
    return {std::min(a, b), std::max(a, b)};
}

bool Overlap(const PlaceRange& a, const PlaceRange& b) {
    // Both ends are included: {3, 5} and {5, 9} overlap, {3, 5} and {6, 9} do not.
    return a.first <= b.last && b.first <= a.last;
}

// The note's square beside a line painted at y.
SurfaceRect NoteMarkBox(const TextView& view, const LineEntry& line, std::int32_t y) {
    // A margin of 10 gives a side of 8 and one pixel of space on its left; a margin of 2 or less
    // gives 0, which is why callers return early for it.
    const std::int32_t side = std::clamp<std::int32_t>(view.markMargin - 2, 0, 8);
    const std::int32_t left = view.left + view.width + (view.markMargin - side) / 2;
    const std::int32_t top = y + std::max<std::int32_t>(line.height - side, 0) / 2;
    return {left, top, left + side, top + side};
}

bool Usable(const TextView* view) {
    return view != nullptr && view->marks != nullptr && view->markCount != 0 && view->text &&
           view->lines != nullptr && view->dc != nullptr;
}

// The record of a line: where the layout noted it, or found by a walk when
// that does not hold the line.
std::optional<ParagraphRecord> RecordOfLine(const ArticleText& text, const LineEntry& line) {
    // The end is included, so a line whose offset is just past the last text byte still belongs to
    // the record.
    const auto record = ReadParagraphRecord(text.data(), text.length, line.record);
    if (record && line.offset >= record->textOffset &&
        line.offset <= std::uint32_t{record->textOffset} + record->textLength) {
        return record;
    }
    return RecordHolding(text, line.offset);
}

void PaintNewNotes(TextView* view, MarksOnLines& marks, const LineEntry& line, std::int32_t y) {
    if (view->markMargin <= 2) {
        return;
    }
    for (const std::uint32_t i : marks.NewNotes(line)) {
        (void)i;
        view->dc->FillArea(NoteMarkBox(*view, line, y), NoteMarkColour);
    }
}

struct Span {
    std::int32_t from;
    std::int32_t to;
    Colour colour;
};

// What one cell's marks need, kept from paint to paint.
struct Scratch {
    std::vector<Span> spans;
    std::vector<std::int32_t> rights;
    std::vector<std::int32_t> sources;
};

Scratch& TheScratch() {
    thread_local Scratch scratch;
    return scratch;
}

}  // namespace

std::uint16_t LongestMarkReach(const PassageMark* marks, std::uint32_t count) {
    std::uint16_t reach = 0;
    for (std::uint32_t i = 0; marks != nullptr && i < count; ++i) {
        const PlaceRange& places = marks[i].places;
        if (places.last > places.first) {
            reach = std::max<std::uint16_t>(reach,
                                            static_cast<std::uint16_t>(places.last - places.first));
        }
    }
    return reach;
}

MarksOnLines::MarksOnLines(TextView* view) : view_(view), any_(Usable(view)) {}

bool MarksOnLines::Take(const LineEntry& line) {
    // Cleared before any return, so after false Near is empty and Top gives -1.
    near_.clear();
    if (!any_) {
        return false;
    }
    // The lines of one paragraph share its record: read once.
    const bool same = hasRecord_ && line.record == record_.offset &&
                      line.offset >= record_.textOffset &&
                      line.offset <= std::uint32_t{record_.textOffset} + record_.textLength;
    if (!same) {
        const auto record = RecordOfLine(view_->text, line);
        hasRecord_ = record.has_value();
        if (!record) {
            return false;
        }
        record_ = *record;
    }
    const PassageMark* marks = view_->marks;
    const std::uint32_t count = view_->markCount;
    const std::uint16_t first = record_.textOffset;
    const std::uint32_t last = std::uint32_t{record_.textOffset} + record_.textLength;
    // A mark that starts more than markReach before the record ends before it.
    const std::uint32_t from = first > view_->markReach ? first - view_->markReach : 0;
    // The binary search runs for the first line with a record; later lines advance both ends from
    // there, which is why lines must come in ascending order. With a record at 100 and a reach of
    // 30, from is 70: a mark starting at 69 ends at 99 at the latest.
    if (!started_) {
        low_ = static_cast<std::uint32_t>(
            std::partition_point(marks, marks + count,
                                 [from](const PassageMark& m) { return m.places.first < from; }) -
            marks);
        high_ = low_;
        started_ = true;
    }
    while (low_ < count && marks[low_].places.first < from) {
        ++low_;
    }
    high_ = std::max(high_, low_);
    while (high_ < count && marks[high_].places.first <= last) {
        ++high_;
    }
    // The window can still hold short marks that ended before the record, so each one is tested by
    // its own last place.
    for (std::uint32_t i = low_; i < high_; ++i) {
        const PlaceRange& places = marks[i].places;
        if (places.last >= first && places.first <= last) {
            near_.push_back(i);
        }
    }
    return !near_.empty();
}

int MarksOnLines::Top(std::uint16_t place) const {
    for (auto i = near_.rbegin(); i != near_.rend(); ++i) {
        const PlaceRange& range = view_->marks[*i].places;
        if (range.first <= place && place <= range.last) {
            return static_cast<int>(*i);
        }
    }
    return -1;
}

const std::vector<std::uint32_t>& MarksOnLines::NewNotes(const LineEntry& line) {
    newNotes_.clear();
    // Relies on the record and marks of the last Take, which must have been for this line.
    const PlaceRange own = StretchPlaces(line, record_);
    for (const std::uint32_t i : near_) {
        const PassageMark& mark = view_->marks[i];
        if (mark.noted && Overlap(own, mark.places) &&
            std::find(noted_.begin(), noted_.end(), i) == noted_.end()) {
            // Remembered for the whole paint, so a mark that runs over several lines gets its
            // square beside the first; a second call for the same line returns nothing.
            noted_.push_back(i);
            newNotes_.push_back(i);
        }
    }
    return newNotes_;
}

unsigned DrawMarkedCells(TextView* view, MarksOnLines& marks, const LineEntry& line, std::int32_t y,
                         const LineCells& cells, bool clear) {
    if (!marks.Any() || !marks.Take(line)) {
        return 0;
    }
    Scratch& scratch = TheScratch();
    unsigned drawn = 0;
    for (int c = 0; c < cells.count; ++c) {
        const LineCell& cell = cells.cell[c];
        const std::int32_t start = cell.stretch.start;
        // The stored bytes [start, end) of each mark in the cell, in the
        // marks' order: later ones are filled over earlier ones.
        scratch.spans.clear();
        for (const std::uint32_t i : marks.Near()) {
            const auto part = PartInRange(marks.Record(), view->marks[i].places);
            if (!part) {
                continue;
            }
            // Cuts the mark to the cell: for a cell of bytes 40 to 49, a mark covering [45, 60)
            // leaves [45, 50).
            const std::int32_t from = std::max<std::int32_t>(part->start, start);
            const std::int32_t to = std::min<std::int32_t>(part->end, start + cell.stretch.count);
            if (from < to) {
                scratch.spans.push_back({from, to, view->marks[i].background});
            }
        }
        if (scratch.spans.empty()) {
            continue;
        }
        const CellModeScope mode(cell);
        std::int32_t count = 0;
        const char16_t* shown =
            ToDisplayText(view->text.data() + start, &displayConverter, cell.stretch.count, &count);
        // The bit stays clear, so the caller draws this cell itself.
        if (shown == nullptr || count <= 0) {
            continue;
        }
        const auto n = static_cast<std::size_t>(count);
        scratch.rights.resize(n);
        view->dc->PartialExtents(shown, count, scratch.rights.data());
        // Centred in the cell's box as the surface draws it.
        const std::int32_t left = (cell.x + cell.x + cell.width - scratch.rights[n - 1]) / 2;
        // The left edge of unit j, or the text's right end for j == n. rights holds running
        // widths: with {5, 12}, edge(1) is left + 5 and edge(2) is left + 12.
        const auto edge = [&](std::size_t j) {
            return left + (j == 0 ? 0 : scratch.rights[j - 1]);
        };
        const std::int32_t bottom = y + line.height;
        if (!clear) {
            // What the opaque cell would have covered.
            view->dc->FillArea(SurfaceRect{left, y, edge(n), bottom},
                               ThemeOrLight(view->theme).page);
        }
        // With one unit per byte in stored order, a byte's distance from the cell start is its
        // unit index, so each span is one rectangle.
        const bool inOrder = !DrawsReversed() && count == cell.stretch.count;
        if (!inOrder) {
            // Reversed (or not one unit per byte): where each unit came from.
            scratch.sources.resize(n);
            if (DrawsReversed()) {
                MirrorReverseSources(shown, count, scratch.sources.data());
            } else {
                for (std::size_t j = 0; j < n; ++j) {
                    scratch.sources[j] = static_cast<std::int32_t>(j);
                }
            }
        }
        // The cell's box, and as far as a colour filled past it: a passage
        // at the cell's end is drawn as far as its glyphs reach.
        SurfaceRect clip{cell.x, y, cell.x + cell.width, bottom};
        const auto fill = [&](std::int32_t from, std::int32_t to, Colour colour) {
            view->dc->FillArea(SurfaceRect{from, y, to, bottom}, colour);
            clip.left = std::min(clip.left, from);
            clip.right = std::max(clip.right, to);
        };
        for (const Span& span : scratch.spans) {
            if (inOrder) {
                fill(edge(static_cast<std::size_t>(span.from - start)),
                     edge(static_cast<std::size_t>(span.to - start)), span.colour);
                continue;
            }
            const auto inside = [&](std::size_t j) {
                const std::int32_t at = start + scratch.sources[j];
                return at >= span.from && at < span.to;
            };
            // Reversal can scatter a span's bytes, so each run of neighbouring units inside it
            // becomes one rectangle. Units 2, 3 and 6 give the boxes from edge(2) to edge(4) and
            // from edge(6) to edge(7).
            for (std::size_t j = 0; j < n;) {
                if (!inside(j)) {
                    ++j;
                    continue;
                }
                std::size_t end = j + 1;
                while (end < n && inside(end)) {
                    ++end;
                }
                fill(edge(j), edge(end), span.colour);
                j = end;
            }
        }
        // Where DrawCell would put it: centred across the cell; a text line is
        // its font's height, so its top is the line's.
        view->dc->DrawTextOver(shown, count, left, y, clip);
        drawn |= 1u << c;
    }
    PaintNewNotes(view, marks, line, y);
    return drawn;
}

void FillMarksUnderLine(TextView* view, MarksOnLines& marks, const LineEntry& line,
                        std::int32_t y) {
    if (!marks.Any() || !marks.Take(line)) {
        return;
    }
    if (line.logicalStyle != 0) {
        // A cluster takes one colour, that of the topmost mark holding its first byte, so
        // overlapping marks are not filled twice here.
        for (const DrawnCluster& cluster : DrawnClusters(view, line)) {
            const int top = marks.Top(cluster.offset);
            if (top >= 0) {
                view->dc->FillArea(SurfaceRect{cluster.left, y, cluster.right, y + line.height},
                                   view->marks[top].background);
            }
        }
    } else if (IsRuleStyle(line.style)) {
        const int top = marks.Top(RecordPlace(marks.Record(), line.offset));
        if (top >= 0) {
            view->dc->FillArea(SurfaceRect{line.x, y, line.x + line.width, y + line.height},
                               view->marks[top].background);
        }
    }
    PaintNewNotes(view, marks, line, y);
}

int MarkAtPlace(const TextView& view, std::uint16_t place) {
    // The test i-- > 0 compares before it decrements, so with three marks the body sees 2, 1, 0
    // and the unsigned index does not wrap inside it.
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
    // A fresh object, since the noted list of a finished paint would hide the notes. Walking from
    // the first drawn line gives each note the line it had in the paint.
    MarksOnLines marks(view);
    PaintStart start = FindFirstLine(view, true);
    for (LineEntry* line = start.line; line->style != 0 && start.available >= line->height;
         ++line) {
        if (marks.Take(*line)) {
            // NewNotes is asked for each taken line, even far from the point, so that a note is
            // used up at its first line and cannot match a later one.
            for (const std::uint32_t i : marks.NewNotes(*line)) {
                // The whole height of the line, so the small square is easy to hit.
                const SurfaceRect box = NoteMarkBox(*view, *line, start.y);
                // One pixel is allowed on each side: box.right is already outside the square, so a
                // square over 100 to 107 answers from 99 to 108.
                if (x >= box.left - 1 && x <= box.right && y >= start.y &&
                    y < start.y + line->height) {
                    return static_cast<int>(i);
                }
            }
        }
        AdvancePast(*line, &start.y, &start.available, nullptr);
    }
    return -1;
}

// Marked passages handed to the view (the reader's highlights): their colours
// filled under the text in the main pass, so the search hit and the
// selection, drawn over the text afterwards, stay visible over them; a small
// mark in the margin beside the first drawn line of one with a note. The
// view only draws them; where they come from is the shell's business.
#pragma once

#include <cstdint>
#include <vector>

#include "view/drawing_surface.h"
#include "view/drawn_lines.h"
#include "view/page_theme.h"
#include "view/text_selection.h"

struct PassageMark {
    PlaceRange places;  // both included
    Colour background;
    bool noted;
};

inline constexpr Colour NoteMarkColour = Rgb(196, 88, 0);

struct TextView;

// The view's marks come in the order of their first place (book order), and
// TextView::markReach is at least the longest one's last - first place, so
// the marks near a line are found by a binary search rather than a walk
// over all of them. Marks out of that order are drawn wrongly, never unsafely.
std::uint16_t LongestMarkReach(const PassageMark* marks, std::uint32_t count);

// The marks near the lines of one paint, taken line after line in order:
// later marks over earlier ones, each noted mark's square beside the first
// line it touches.
class MarksOnLines {
  public:
    explicit MarksOnLines(TextView* view);

    // Whether the view has any marks to look at.
    bool Any() const { return any_; }
    // The marks that may touch the line (indices, lowest first) and the
    // line's record; false when none does.
    bool Take(const LineEntry& line);
    // The last taken mark that holds `place`, or -1.
    int Top(std::uint16_t place) const;
    // The taken noted marks whose first touched line this is, of those
    // taken since the paint began.
    const std::vector<std::uint32_t>& NewNotes(const LineEntry& line);

    const ParagraphRecord& Record() const { return record_; }
    const std::vector<std::uint32_t>& Near() const { return near_; }

  private:
    TextView* view_;
    bool any_;
    bool started_ = false;
    std::uint32_t low_ = 0;   // marks before it end before the lines taken
    std::uint32_t high_ = 0;  // marks from it start after the lines taken
    ParagraphRecord record_{};
    bool hasRecord_ = false;
    std::vector<std::uint32_t> near_;
    std::vector<std::uint32_t> noted_;  // noted marks whose first line was taken
    std::vector<std::uint32_t> newNotes_;
};

// Draws the cells of a text line (painted at y) that marks touch: the marks'
// colours filled first, then the cell over them; with `clear` false such a
// cell's area is filled with the page before the colours. Also the squares of
// the notes that start on the line. Returns which of `cells` it drew (bit i
// for cells.cell[i]); the others are the caller's, on their opaque cells.
unsigned DrawMarkedCells(TextView* view, MarksOnLines& marks, const LineEntry& line, std::int32_t y,
                         const LineCells& cells, bool clear);
// Before a logical-form line (drawn over what is there) or a rule is drawn:
// the marks' colours under it, and the squares of its new notes.
void FillMarksUnderLine(TextView* view, MarksOnLines& marks, const LineEntry& line, std::int32_t y);

// The last of the view's marks that holds `place`, or -1.
int MarkAtPlace(const TextView& view, std::uint16_t place);

// Whether (x, y) is on the margin square of a noted mark: its index, or -1.
int NoteMarkAt(TextView* view, std::int32_t x, std::int32_t y);

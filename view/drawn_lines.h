// Where and how the view's lines are drawn: the first line painted, the
// cells of a line (its label and its text part) and their characters as
// they stand on the surface. The renderer, the hit test and the selection
// all read the lines through these, so they agree to the pixel.
#pragma once

#include <cstdint>
#include <vector>

#include "view/display_converter.h"
#include "view/text_view.h"

struct PaintStart {
    LineEntry* line;
    std::int32_t y;
    std::int32_t available;
};

// The first line to paint: firstLine when asked for and set (printing),
// otherwise the line of topRow, one row lower when topRow is a blank row.
// A topRow past rowCount is set back to maxTopRow.
PaintStart FindFirstLine(TextView* view, bool useFirstLine);

// Moves down past the line and its blank row, if it has one.
void AdvancePast(const LineEntry& line, std::int32_t* y, std::int32_t* available,
                 std::int32_t* rows);

// End of the record text that holds `offset`: its terminating zero, or the
// end of the text.
std::uint16_t RecordTextEnd(const ArticleText& text, std::uint32_t offset);

bool LineFitsText(const ArticleText& text, const LineEntry& line);

// A stored stretch of the text.
struct Stretch {
    std::uint16_t start;
    std::int32_t count;
};

// A visual-order label: after the line's stretch, past the rest of its word
// and the spaces, to the end of the record's text.
Stretch VisualLabel(const ArticleText& text, const LineEntry& line);

// A logical-order label: the first word at the line's offset; `textStart`
// receives where the text part begins (after the label's spaces).
Stretch LogicalLabel(const ArticleText& text, const LineEntry& line, std::uint16_t* textStart);

// The label's characters that fit within the label column (measured with
// the converter at rest) and their extent.
Stretch FitLabel(TextView* view, Stretch label, std::int32_t labelWidth, std::int32_t* extent);

// One cell of a drawn line: a stored stretch drawn centred in the box that
// starts at x and is `width` wide; `letters` when it is converted in the
// LetterBase mode (the parts of a visual-order line).
struct LineCell {
    Stretch stretch;
    std::int32_t x;
    std::int32_t width;
    bool letters;
};

// The cells of a text line as DrawView draws them: the label (when the
// line has a label column), then the text part. The line's font must be
// selected. None for a rule or a line outside the text.
struct LineCells {
    LineCell cell[2];
    int count = 0;
    const LineCell* begin() const { return cell; }
    const LineCell* end() const { return cell + count; }
};
LineCells CellsOfLine(TextView* view, const LineEntry& line);

// The converter mode of a cell: LetterBase for its scope when it has letters.
class CellModeScope : public ConverterModeScope {
  public:
    explicit CellModeScope(const LineCell& cell)
        : ConverterModeScope(cell.letters ? StyleVisualOrder : std::uint8_t{0}) {}
};

// Whether the shared converter, in its current mode, reverses what it
// converts (a letter mode with FlagReverse on).
bool DrawsReversed();

// The characters of one cell as they stand on the surface, left to right:
// for each, its stored offset and its right edge. The line's font must be
// selected.
struct CellGlyphs {
    std::vector<char16_t> units;         // as drawn
    std::vector<std::uint16_t> offsets;  // stored offset of each unit
    std::vector<std::int32_t> rights;    // right edge of each unit on the surface
    std::int32_t left = 0;               // left edge of the first unit
};
CellGlyphs GlyphsOfCell(TextView* view, const LineCell& cell);

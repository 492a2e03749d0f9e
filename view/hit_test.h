// From a point of the view to the character drawn there, measured with the
// surface's partial extents of each cell exactly as it is drawn.
#pragma once

#include <cstdint>
#include <vector>

#include "view/text_view.h"

struct ViewHit {
    bool found = false;
    std::uint16_t place = 0;  // a place of the text (view/text_selection.h)
};

// The character under (x, y) among the lines that the view paints from
// topRow. Left or right of a line's letters, or between its label and its
// text, it is the nearest character of the line; on a rule, the rule; on the
// blank row after a paragraph and below the last painted line, the last
// character (in reading order) of the line above; above the first painted
// line, that line's first character. Nothing without a text or a line.
ViewHit HitTestView(TextView* view, std::int32_t x, std::int32_t y);

// A character of a line where it is drawn, with its place.
struct LineGlyph {
    std::int32_t left;
    std::int32_t right;
    std::uint16_t place;
};

// Every character of a line, label included, in reading order (by place),
// measured as the hit test measures them; a rule (or a line without
// characters) is one glyph as wide as the line. None outside the text.
std::vector<LineGlyph> GlyphsInReadingOrder(TextView* view, const LineEntry& line);

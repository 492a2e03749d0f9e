// The reading place of a view, kept across a new layout (another DPI gives
// other fonts and so other lines): the stored byte that the top row's line
// begins with, in reading order, and the row that holds it afterwards.
#pragma once

#include <cstdint>

#include "view/text_view.h"

struct ReadingPlace {
    bool known;            // false without lines
    std::uint16_t offset;  // the byte read first on the top row's line
};

// The place of the line drawn first from topRow (the line after a blank
// row when topRow is one).
ReadingPlace PlaceOfTopRow(const TextView& view);

// The first row of the line that holds `place` (the nearest line when none
// holds it, as a space left out at a break), no further than maxTopRow; 0
// without lines or a known place.
std::uint16_t RowOfPlace(const TextView& view, ReadingPlace place);

// Gives the view `font` (its fonts made anew, its text laid out again) with
// the same text on its top row: 0; 1 when the layout fails; -1 without a
// view. Nothing is drawn.
int ApplyFontKeepingPlace(TextView* view, const FontSettings& font);

// The selection drawn over the painted lines.
#pragma once

#include "view/text_view.h"

// Draws the selected characters of the lines painted from topRow again, in
// the selection's colours, each exactly where it stands; a selected rule's
// box is filled in the selection's background under its bar. Nothing
// without an active selection.
void PaintSelection(TextView* view);

// Draws the characters of `line` (painted at y, of `record`) whose places are
// in `range` again, each where it stands, in the surface's colours. A rule
// in the range gets its box filled under its bar.
void PaintLinePlaces(TextView* view, const LineEntry& line, std::int32_t y, const PlaceRange& range,
                     const ParagraphRecord& record);

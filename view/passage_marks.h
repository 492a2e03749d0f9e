// Marked passages handed to the view (the reader's highlights): drawn under
// the text in their colour, behind the search hit and the selection, with a
// small mark in the margin beside the first drawn line of one with a note.
// The view only draws them; where they come from is the shell's business.
#pragma once

#include <cstdint>

#include "view/drawing_surface.h"
#include "view/text_selection.h"

struct PassageMark {
    PlaceRange places;  // both included
    Colour background;
    bool noted;
};

// The four highlight colours (yellow, green, blue, pink): light enough that
// every style's text colour stays readable on them.
inline constexpr Colour HighlightColours[4] = {Rgb(255, 236, 110), Rgb(170, 232, 160),
                                               Rgb(168, 212, 255), Rgb(255, 188, 216)};
inline constexpr Colour NoteMarkColour = Rgb(196, 88, 0);

struct TextView;

// Draws the view's marks over the lines painted from topRow (or firstLine),
// later marks over earlier ones; a noted mark's margin square stands right
// of the view's area in its markMargin. Nothing without marks.
void PaintPassageMarks(TextView* view);

// The last of the view's marks that holds `place`, or -1.
int MarkAtPlace(const TextView& view, std::uint16_t place);

// Whether (x, y) is on the margin square of a noted mark: its index, or -1.
int NoteMarkAt(TextView* view, std::int32_t x, std::int32_t y);

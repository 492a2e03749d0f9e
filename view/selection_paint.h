// The selection drawn over the painted lines.
#pragma once

#include "view/text_view.h"

// Draws the selected characters of the lines painted from topRow again, in
// the selection's colours, each exactly where it stands; a selected rule's
// box is filled in the selection's background under its bar. Nothing
// without an active selection.
void PaintSelection(TextView* view);

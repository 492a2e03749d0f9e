// The reader's history of places, filled by the jumps of the shell: a
// chooser pick, Next and Previous Article (GoToArticle) and a search hit
// (the search shell). Back and Forward put a kept place on the screen view.
// The history lives for one run; it is not stored.
#pragma once

#include <cstdint>

#include "app/place_history.h"

PlaceHistory& JumpHistory();

// The current article, the screen view's top row and the byte read first on
// it (row 0 and no byte without a view or lines).
Place ScreenPlace();

// LoadArticleIntoView on the screen view, kept as a jump from the place on
// screen: 0, or 1 when the article cannot be loaded (nothing is kept then).
int JumpToArticle(std::uint16_t article);

// A jump starts: the place on screen is noted as the one it leaves. The
// first note counts until RecordNotedJump, so a jump may note at each of
// its steps.
void NotePlaceLeft();

// The noted jump has reached the place now on screen: it is recorded in the
// history and the note is cleared. Nothing without a note.
void RecordNotedJump();

// Back (-1) or Forward (+1): the place kept there is put on the screen view
// (its article loaded when it is another one, its top row restored within
// the article by the text it showed, no highlight) and the place left is kept on the other side.
// False for a direction of 0, when there is nowhere to go, or when the
// place's article cannot be loaded (the history and the view then stay as
// they were).
bool StepThroughHistory(int direction);

// Forgets every place and any note (for tests).
void ClearJumpHistory();

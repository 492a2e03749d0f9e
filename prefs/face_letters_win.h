// The font dialog's and the start-up's test of a face against the book's
// letters, with GetGlyphIndicesW on the 27 letters at the letter base.
#pragma once

#include <windows.h>

#include "base/app_state.h"

// Whether `font` has a glyph for each of the `count` characters of `letters`.
bool FontShowsLetters(HFONT font, const char16_t* letters, int count);

// Whether the reading face of `font`, asked for as the view asks for it,
// has the 27 letters at its letter base.
bool ReadingFaceShowsLetters(const FontSettings& font);

// Start-up: a face that was stored and cannot show the letters is kept, and
// said once over `owner`, with the way to the font dialog. A face chosen at
// this start was asked about in the dialog already and is not reported.
void ReportStoredFaceWithoutLetters(HWND owner);

// Which text the search box shows in the reading face. Under Wine the text
// shaping of an edit control crashes on some faces when a run starts with a
// glyph the face treats as a mark (Latin letters in a Hebrew display face,
// a leading combining mark in Latin faces). The box therefore shows the
// reading face only while it holds what the key mapping types for the
// Unicode letter base (Hebrew letters), digits and spaces; any other text
// is shown in the dialog's own font.
#pragma once

#include <string_view>

bool ReadingFaceShows(char16_t c);
bool ReadingFaceShowsAll(std::u16string_view text);

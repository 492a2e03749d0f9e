// What the search box takes and in which face it shows it.
//
// The box takes what the search string can hold: the letters of the letter
// base and printable ASCII; with the Unicode letter base also the Hebrew
// marks (points and cantillation) where they follow a Hebrew letter or its
// marks, and maqaf, gershayim and geresh (stored as a space, the quote and
// the apostrophe). Anything else (other combining marks, a mark after
// anything but a letter, other letters) is left out.
//
// Under Wine the text shaping of an edit control crashes on some faces when
// a run starts with a glyph the face treats as a mark (Latin letters in a
// Hebrew display face, a leading combining mark in Latin faces, Latin-1
// letters followed by Hebrew points). The box therefore shows the reading
// face only while it holds what the key mapping types for the Unicode letter
// base (Hebrew letters), digits, spaces and Hebrew marks on letters; any
// other text is shown in the dialog's own font.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Whether the box takes `c` after `before` (0: at the start).
bool BoxTakes(char16_t c, std::int32_t letterBase, char16_t before = 0);
// `text` without the characters the box does not take, put in after
// `before`.
std::u16string TakenText(std::u16string_view text, std::int32_t letterBase, char16_t before = 0);

bool IsHebrewMark(char16_t c);

bool ReadingFaceShows(char16_t c);
// Marks only on a Hebrew letter.
bool ReadingFaceShowsAll(std::u16string_view text);

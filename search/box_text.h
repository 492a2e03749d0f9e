// What the search box takes and in which face it shows it.
//
// The box takes what the stored search string can hold: the letters of the
// letter base and printable ASCII. Anything else (combining marks, Hebrew
// points, other letters) would be stored as an unrelated byte.
//
// Under Wine the text shaping of an edit control crashes on some faces when
// a run starts with a glyph the face treats as a mark (Latin letters in a
// Hebrew display face, a leading combining mark in Latin faces). The box
// therefore shows the reading face only while it holds what the key mapping
// types for the Unicode letter base (Hebrew letters), digits and spaces;
// any other text is shown in the dialog's own font.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

bool BoxTakes(char16_t c, std::int32_t letterBase);
// `text` without the characters the box does not take.
std::u16string TakenText(std::u16string_view text, std::int32_t letterBase);

bool ReadingFaceShows(char16_t c);
bool ReadingFaceShowsAll(std::u16string_view text);

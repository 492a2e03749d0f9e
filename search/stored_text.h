// The search string between the search box (UTF-16, reading order) and its
// stored form (letter codes, visual order). A string with marks (Hebrew
// points and cantillation, typed or pasted with the Unicode letter base) is
// kept twice: stored without its marks as ever, and as typed in
// searchMarks, which the search of logical-form records compares exactly.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/app_state.h"

// Converts `text` (up to its zero) with `letterBase` into `out`: a Hebrew
// letter becomes its stored code, a run of spaces one space, anything else
// its low eight bits; at most 33 bytes, then a zero. No reordering.
void ToStoredText(const char16_t* text, std::int32_t letterBase,
                  std::uint8_t (&out)[SearchStringCapacity]);

// The same into appState's searchString with the current LetterBase.
void ToStoredText(const char16_t* text);

// The search box's text (reading order) turned into visual order and stored
// as the search string, without its marks; a maqaf is stored as a space,
// gershayim and geresh as the quote and apostrophe. With the Unicode letter
// base a text with marks is kept as it is in searchMarks, else that is
// emptied.
void StoreSearchBoxText(const char16_t* boxText);

// The stored form of a text in reading order with Unicode letters and marks:
// what StoreSearchBoxText stores for it.
void MarkFreeStoredText(std::u16string_view marked, std::uint8_t (&out)[SearchStringCapacity]);

// appState's searchMarks when it holds marks and searchString is its stored
// form (a string stored otherwise, or an older reader's, has none); else
// empty.
std::u16string_view SearchStringMarks();

// The stored search string as the search box shows it: letters in the
// current LetterBase, in reading order (whatever the Reverse option says);
// with its marks when it has them and the letter base is Unicode.
std::u16string SearchBoxText();

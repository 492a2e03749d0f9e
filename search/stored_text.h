// The search string between the search box (UTF-16, reading order) and its
// stored form (letter codes, visual order).
#pragma once

#include <cstdint>
#include <string>

#include "base/app_state.h"

// Converts `text` (up to its zero) with `letterBase` into `out`: a Hebrew
// letter becomes its stored code, a run of spaces one space, anything else
// its low eight bits; at most 33 bytes, then a zero. No reordering.
void ToStoredText(const char16_t* text, std::int32_t letterBase,
                  std::uint8_t (&out)[SearchStringCapacity]);

// The same into appState's searchString with the current LetterBase.
void ToStoredText(const char16_t* text);

// The search box's text (reading order) turned into visual order and stored
// as the search string.
void StoreSearchBoxText(const char16_t* boxText);

// The stored search string as the search box shows it: letters in the
// current LetterBase, in reading order (whatever the Reverse option says).
std::u16string SearchBoxText();

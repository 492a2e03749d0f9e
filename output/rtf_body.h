// The Rich Text body of an export text, and the decompositions of the Hebrew
// presentation forms that it writes as their base letters and marks.
#pragma once

#include <cstddef>
#include <cstdint>

struct HebrewDecomposition {
    char16_t key;             // 0 ends the table
    char16_t replacement[3];  // unused places are 0
};

// The canonical decompositions of the presentation forms U+FB2A..U+FB4B
// (U+FB2E and U+FB2F have none here), ending with a zero key.
extern const HebrewDecomposition HebrewDecompositions[];

// The entry for `unit`, or null; only units of U+05EB and above are looked up.
const HebrewDecomposition* FindDecomposition(char16_t unit);

// Writes the body for the zero-terminated `text` into `destination`, followed
// by a zero byte, and returns the bytes written before that zero. With a null
// destination returns an upper bound of that count instead.
std::size_t WriteRtfBody(const char16_t* text, char* destination);

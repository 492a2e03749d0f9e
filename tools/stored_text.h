// The book's single-byte text: Hebrew letters as 0x61..0x7B, Hebrew
// paragraphs in visual order. Converts reading-order text to the stored bytes
// and back.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

enum class TextOrder {
    Visual,   // a Hebrew paragraph or title: stored reversed
    Logical,  // a line of signs: stored as written
};

struct Unstorable {
    std::size_t index;    // of the offending character
    std::string message;  // says which character and why
};

// The first character of `reading` that a record of that order cannot hold.
std::optional<Unstorable> FindUnstorable(std::u32string_view reading, TextOrder order);

// The stored bytes of a text that FindUnstorable accepts. Visual order: the
// text reversed, each run of digits and capital Latin letters kept in its own
// order, brackets mirrored, letters coded, '{' as 0x7E.
std::string ToStoredText(std::u32string_view reading, TextOrder order);

// The reading-order text of stored bytes, as UTF-8. Bytes that no source can
// produce (controls, 0x80 and above) come out as U+FFFD.
std::string ToReadingUtf8(std::string_view stored, TextOrder order);

inline constexpr char32_t FirstHebrewLetter = 0x05D0;
inline constexpr char32_t LastHebrewLetter = 0x05EA;

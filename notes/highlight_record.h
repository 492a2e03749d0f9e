// One highlight of the reader's and its stored form: one REG_BINARY value per
// highlight (docs/settings.md), so that a damaged value loses only itself.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

inline constexpr int HighlightColourCount = 4;  // yellow, green, blue, pink
inline constexpr std::size_t MaxNoteUnits = 4000;
inline constexpr std::size_t MaxQuoteBytes = 48;
inline constexpr std::uint16_t HighlightFormVersion = 1;

struct Highlight {
    std::uint16_t article = 0;
    // Places of the article's text (view/text_selection.h): offsets counted
    // in reading order; the passage is [start, end).
    std::uint16_t start = 0;
    std::uint16_t end = 0;
    std::uint8_t colour = 0;
    std::uint64_t time = 0;  // seconds since 1970-01-01 UTC
    std::u16string note;
    // The passage's first stored bytes in place order, to find it again in
    // another version of the book.
    std::vector<std::uint8_t> quote;
};

bool operator==(const Highlight& a, const Highlight& b);

// The stored bytes of a highlight; empty when it breaks a limit (no quote,
// start not before end, a note over MaxNoteUnits...).
std::vector<std::uint8_t> EncodeHighlight(const Highlight& highlight);

// The highlight of a stored value, or nothing for a value of another size,
// form or range. Never reads past `size`.
std::optional<Highlight> DecodeHighlight(const std::uint8_t* data, std::size_t size);

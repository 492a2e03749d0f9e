// The wildcard matcher over one stretch of stored bytes: '?' stands for any
// one byte, '*' for zero or more; the pattern's last byte is always literal.
#pragma once

#include <cstdint>

// The longest pattern the matcher takes: the search string's capacity less
// its terminating zero.
inline constexpr std::int32_t MaxPatternLength = 33;

// The pattern of a stored search string: its bytes up to the zero, never
// more than MaxPatternLength (outside data may lack the zero).
inline std::int32_t PatternLength(const std::uint8_t* searchString) {
    std::int32_t length = 0;
    while (length < MaxPatternLength && searchString[length] != 0) {
        ++length;
    }
    return length;
}

struct BackwardMatch {
    bool found = false;
    std::uint32_t end = 0;     // position of the match's highest byte
    std::uint32_t length = 0;  // bytes from the match's lowest byte to `end`
};

// Tries the candidate ends from `last` down to `first` (first <= last, both
// inside `text`) and returns the first that matches the `patternLength`
// bytes of `pattern` (1 to MaxPatternLength). A '*' takes the shortest gap
// for its candidate; when the part before a '*' is found nowhere below, no
// lower candidate can match either, so the search ends there.
BackwardMatch MatchBackward(const std::uint8_t* text, std::uint32_t first,
                            const std::uint8_t* pattern, std::int32_t patternLength,
                            std::uint32_t last);

#include "search/match_backward.h"

#include <cstdint>
#include <cstring>

namespace {

constexpr std::uint8_t AnyByte = '?';
constexpr std::uint8_t AnyRun = '*';

// The highest position from `last` down to `first` that holds `byte`, or
// first - 1. Eight bytes at a time where the stretch allows: a word holds
// the byte when its XOR with the byte repeated has a zero byte.
std::int64_t FindByteBackward(const std::uint8_t* text, std::int64_t first, std::int64_t last,
                              std::uint8_t byte) {
    constexpr std::uint64_t Ones = 0x0101010101010101ULL;
    constexpr std::uint64_t Highs = 0x8080808080808080ULL;
    const std::uint64_t repeated = Ones * byte;
    std::int64_t at = last;
    while (at - 7 >= first) {
        std::uint64_t word = 0;
        std::memcpy(&word, text + at - 7, sizeof word);
        const std::uint64_t x = word ^ repeated;
        if (((x - Ones) & ~x & Highs) != 0) {
            break;  // the byte is among these eight: find it one by one
        }
        at -= 8;
    }
    for (; at >= first; --at) {
        if (text[at] == byte) {
            return at;
        }
    }
    return first - 1;
}

// Positions run signed here, so that stepping below `first` (which may be 0)
// is a plain comparison.
BackwardMatch Match(const std::uint8_t* text, std::int64_t first, const std::uint8_t* pattern,
                    std::int32_t patternLength, std::int64_t last) {
    if (patternLength <= 0 || last < first) {
        return {};  // the empty part before a leading '*' is never found
    }
    const std::uint8_t lastByte = pattern[patternLength - 1];
    for (std::int64_t end = FindByteBackward(text, first, last, lastByte); end >= first;
         end = FindByteBackward(text, first, end - 1, lastByte)) {
        std::int32_t j = patternLength - 2;
        std::int64_t t = end - 1;
        bool failed = false;
        while (j >= 0) {
            if (t < first) {
                failed = true;
                break;
            }
            const std::uint8_t wanted = pattern[j];
            if (wanted == AnyRun) {
                const BackwardMatch inner = Match(text, first, pattern, j, t);
                if (!inner.found) {
                    return {};
                }
                return {true, static_cast<std::uint32_t>(end),
                        inner.length + static_cast<std::uint32_t>(end - inner.end)};
            }
            if (wanted != AnyByte && wanted != text[t]) {
                failed = true;
                break;
            }
            --j;
            --t;
        }
        if (!failed) {
            return {true, static_cast<std::uint32_t>(end), static_cast<std::uint32_t>(end - t)};
        }
    }
    return {};
}

}  // namespace

BackwardMatch MatchBackward(const std::uint8_t* text, std::uint32_t first,
                            const std::uint8_t* pattern, std::int32_t patternLength,
                            std::uint32_t last) {
    if (text == nullptr || pattern == nullptr || patternLength > MaxPatternLength) {
        return {};
    }
    return Match(text, first, pattern, patternLength, last);
}

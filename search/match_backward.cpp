#include "search/match_backward.h"

#include <cstdint>

namespace {

constexpr std::uint8_t AnyByte = '?';
constexpr std::uint8_t AnyRun = '*';

// Positions run signed here, so that stepping below `first` (which may be 0)
// is a plain comparison.
BackwardMatch Match(const std::uint8_t* text, std::int64_t first, const std::uint8_t* pattern,
                    std::int32_t patternLength, std::int64_t last) {
    if (patternLength <= 0 || last < first) {
        return {};  // the empty part before a leading '*' is never found
    }
    const std::uint8_t lastByte = pattern[patternLength - 1];
    for (std::int64_t end = last; end >= first; --end) {
        if (text[end] != lastByte) {
            continue;
        }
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

#include "search/match_backward.h"

#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr std::uint8_t AnyByte = '?';
constexpr std::uint8_t AnyRun = '*';

constexpr std::uint64_t Ones = 0x0101010101010101ULL;
constexpr std::uint64_t Highs = 0x8080808080808080ULL;

// True when one of the word's eight bytes is zero (exact, not a guess).
bool HasZeroByte(std::uint64_t x) {
    return ((x - Ones) & ~x & Highs) != 0;
}

std::uint64_t LoadWord(const std::uint8_t* at) {
    std::uint64_t word = 0;
    std::memcpy(&word, at, sizeof word);
    return word;
}

// The highest position from `last` down to `first` that holds `byte`, or
// first - 1. Eight bytes at a time where the stretch allows: a word holds
// the byte when its XOR with the byte repeated has a zero byte.
std::int64_t FindByteBackward(const std::uint8_t* text, std::int64_t first, std::int64_t last,
                              std::uint8_t byte) {
    const std::uint64_t repeated = Ones * byte;
    std::int64_t at = last;
    bool inWord = false;
    while (at - 7 >= first) {
        if (HasZeroByte(LoadWord(text + at - 7) ^ repeated)) {
            inWord = true;  // the byte is among these eight: find it one by one
            break;
        }
        at -= 8;
    }
    // Fewer than eight positions left: the lowest whole word (its upper
    // positions are tested already) spares the byte loop when it lacks the byte.
    if (!inWord && at >= first && last - first >= 7 &&
        !HasZeroByte(LoadWord(text + first) ^ repeated)) {
        return first - 1;
    }
    for (; at >= first; --at) {
        if (text[at] == byte) {
            return at;
        }
    }
    return first - 1;
}

// The highest position from `last` down to first + 1 that holds `byte` with
// `before` in front of it, or first - 1: the pair test thins the candidates
// far more than the last byte alone. The same eight-at-a-time test, on the
// word ending at each position and the one ending a byte before.
std::int64_t FindPairBackward(const std::uint8_t* text, std::int64_t first, std::int64_t last,
                              std::uint8_t before, std::uint8_t byte) {
    const std::uint64_t repeated = Ones * byte;
    const std::uint64_t repeatedBefore = Ones * before;
    const auto pairEndsIn = [&](std::int64_t highest) {
        const std::uint64_t x = LoadWord(text + highest - 7) ^ repeated;
        const std::uint64_t y = LoadWord(text + highest - 8) ^ repeatedBefore;
        return HasZeroByte(x | y);
    };
    std::int64_t at = last;
#if defined(__SSE2__)
    // Sixteen ends at a time where the processor has the vector unit.
    const __m128i wantedBytes = _mm_set1_epi8(static_cast<char>(byte));
    const __m128i wantedBefore = _mm_set1_epi8(static_cast<char>(before));
    while (at - 16 >= first) {
        const auto* ends = reinterpret_cast<const __m128i*>(text + at - 15);
        const auto* befores = reinterpret_cast<const __m128i*>(text + at - 16);
        const __m128i both = _mm_and_si128(_mm_cmpeq_epi8(_mm_loadu_si128(ends), wantedBytes),
                                           _mm_cmpeq_epi8(_mm_loadu_si128(befores), wantedBefore));
        const auto hits = static_cast<unsigned>(_mm_movemask_epi8(both));
        if (hits != 0) {
            return at - 15 + std::bit_width(hits) - 1;  // the highest of them
        }
        at -= 16;
    }
#endif
    bool inWord = false;
    while (at - 8 >= first) {
        if (pairEndsIn(at)) {
            inWord = true;  // the pair ends among these eight: find it one by one
            break;
        }
        at -= 8;
    }
    // Fewer than eight ends left: the lowest whole window (its upper ends are
    // tested already) spares the byte loop when no pair ends in it.
    if (!inWord && at > first && last - first >= 8 && !pairEndsIn(first + 8)) {
        return first - 1;
    }
    for (; at > first; --at) {
        if (text[at] == byte && text[at - 1] == before) {
            return at;
        }
    }
    return first - 1;
}

// The highest position from `last` down to first + 2 that holds `byte` with
// `before` in front of it and `twoBefore` in front of that, or first - 1: a
// common pair (a letter that ends many words, then a space) still leaves
// many candidates, the three bytes few.
std::int64_t FindTripleBackward(const std::uint8_t* text, std::int64_t first, std::int64_t last,
                                std::uint8_t twoBefore, std::uint8_t before, std::uint8_t byte) {
    std::int64_t at = last;
#if defined(__SSE2__)
    const __m128i wantedBytes = _mm_set1_epi8(static_cast<char>(byte));
    const __m128i wantedBefore = _mm_set1_epi8(static_cast<char>(before));
    const __m128i wantedTwoBefore = _mm_set1_epi8(static_cast<char>(twoBefore));
    while (at - 17 >= first) {
        const auto* ends = reinterpret_cast<const __m128i*>(text + at - 15);
        const auto* befores = reinterpret_cast<const __m128i*>(text + at - 16);
        const auto* twoBefores = reinterpret_cast<const __m128i*>(text + at - 17);
        const __m128i pair = _mm_and_si128(_mm_cmpeq_epi8(_mm_loadu_si128(ends), wantedBytes),
                                           _mm_cmpeq_epi8(_mm_loadu_si128(befores), wantedBefore));
        const __m128i all =
            _mm_and_si128(pair, _mm_cmpeq_epi8(_mm_loadu_si128(twoBefores), wantedTwoBefore));
        const auto hits = static_cast<unsigned>(_mm_movemask_epi8(all));
        if (hits != 0) {
            return at - 15 + std::bit_width(hits) - 1;  // the highest of them
        }
        at -= 16;
    }
    // Fewer than sixteen ends left: the lowest window of the stretch, when it
    // has one, without the ends above `at` (looked at already, or returned).
    if (at > first + 1 && last - first >= 17) {
        const auto* ends = reinterpret_cast<const __m128i*>(text + first + 2);
        const auto* befores = reinterpret_cast<const __m128i*>(text + first + 1);
        const auto* twoBefores = reinterpret_cast<const __m128i*>(text + first);
        const __m128i pair = _mm_and_si128(_mm_cmpeq_epi8(_mm_loadu_si128(ends), wantedBytes),
                                           _mm_cmpeq_epi8(_mm_loadu_si128(befores), wantedBefore));
        const __m128i all =
            _mm_and_si128(pair, _mm_cmpeq_epi8(_mm_loadu_si128(twoBefores), wantedTwoBefore));
        const auto keep = static_cast<unsigned>(at - first - 2);  // 0 to 14
        const auto hits = static_cast<unsigned>(_mm_movemask_epi8(all)) & ((2u << keep) - 1);
        return hits != 0 ? first + 2 + std::bit_width(hits) - 1 : first - 1;
    }
#endif
    for (; at > first + 1; --at) {
        if (text[at] == byte && text[at - 1] == before && text[at - 2] == twoBefore) {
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
    // A literal before the last byte must stand right before a candidate's
    // end, so only candidates with the pair are tried (the others would fail
    // at that byte, before any '*'); with a third literal before it, the three.
    const bool pairs = patternLength >= 2 && pattern[patternLength - 2] != AnyByte &&
                       pattern[patternLength - 2] != AnyRun;
    const std::uint8_t before = pairs ? pattern[patternLength - 2] : 0;
    const bool triples = pairs && patternLength >= 3 && pattern[patternLength - 3] != AnyByte &&
                         pattern[patternLength - 3] != AnyRun;
    const std::uint8_t twoBefore = triples ? pattern[patternLength - 3] : 0;
    const auto nextCandidate = [&](std::int64_t from) {
        if (triples) {
            return FindTripleBackward(text, first, from, twoBefore, before, lastByte);
        }
        return pairs ? FindPairBackward(text, first, from, before, lastByte)
                     : FindByteBackward(text, first, from, lastByte);
    };
    for (std::int64_t end = nextCandidate(last); end >= first; end = nextCandidate(end - 1)) {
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

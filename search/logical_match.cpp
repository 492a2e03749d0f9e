#include "search/logical_match.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "base/app_state.h"
#include "view/clusters.h"
#include "view/display_converter.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr char16_t FirstLetter = 0x05D0;
constexpr std::uint8_t LetterCount = 27;

// A character as the search compares it.
char16_t Folded(char16_t unit) {
    switch (unit) {
        case 0x05BE:  // maqaf
        case 0x00A0:
            return u' ';
        case 0x05F4:  // gershayim
            return u'"';
        case 0x05F3:  // geresh
            return u'\'';
        default:
            return unit;
    }
}

// One character of a text that ReadLogicalRecord has checked (well-formed
// UTF-8 of the Basic Multilingual Plane) and where the next one starts.
struct Char {
    char16_t code;
    std::uint32_t next;
};

Char DecodeChar(const std::uint8_t* text, std::uint32_t at) {
    const std::uint8_t lead = text[at];
    if (lead < 0x80) {
        return {lead, at + 1};
    }
    if (lead < 0xE0) {
        return {static_cast<char16_t>(((lead & 0x1Fu) << 6) | (text[at + 1] & 0x3Fu)), at + 2};
    }
    return {static_cast<char16_t>(((lead & 0x0Fu) << 12) | ((text[at + 1] & 0x3Fu) << 6) |
                                  (text[at + 2] & 0x3Fu)),
            at + 3};
}

void AddSorted(char16_t mark, std::uint8_t* count, char16_t (&marks)[MaxClusterMarks]) {
    std::uint8_t at = *count;
    while (at > 0 && marks[at - 1] > mark) {
        marks[at] = marks[at - 1];
        --at;
    }
    marks[at] = mark;
    ++*count;
}

// A cluster of the text: its folded first character, its marks (only when
// they are compared) and where the next cluster starts. A run of spaces is
// one cluster.
struct TextCluster {
    char16_t base = 0;
    std::uint8_t markCount = 0;
    bool tooManyMarks = false;
    char16_t marks[MaxClusterMarks] = {};
    std::uint32_t next = 0;
};

// The record's text between `start` and `end`, and the pattern.
class RecordMatch {
  public:
    RecordMatch(const std::uint8_t* text, std::uint32_t start, std::uint32_t end,
                const LogicalPattern& pattern)
        : text_(text), start_(start), end_(end), pattern_(pattern) {}

    enum class Match { Here, NotHere, Nowhere };

    // Whether the pattern, split at its stars, matches from the cluster at
    // `at`: the first part there, each later one where it is first found
    // after the part before, which gives the shortest match. `matchEnd` gets
    // the next cluster's start. When a later part is found nowhere after its
    // place, no later start can match either (its parts would have to lie
    // further on still).
    Match MatchFrom(std::uint32_t at, std::uint32_t* matchEnd) const {
        std::uint32_t next = 0;
        if (!SegmentAt(pattern_.parts[0], at, true, &next)) {
            return Match::NotHere;
        }
        for (std::size_t k = 1; k < pattern_.parts.size(); ++k) {
            std::uint32_t found = next;
            while (!SegmentAt(pattern_.parts[k], found, false, &next)) {
                if (found >= end_) {
                    return Match::Nowhere;
                }
                found = ReadCluster(found, false).next;
            }
        }
        *matchEnd = next;
        return Match::Here;
    }

    // Whether a space at `at` only goes on a run of spaces that started
    // before it (its marks between them): then it starts no cluster.
    bool GoesOnSpaces(std::uint32_t at) const {
        while (at > start_) {
            std::uint32_t before = at - 1;
            while (before > start_ && (text_[before] & 0xC0) == 0x80) {
                --before;
            }
            const char16_t c = DecodeChar(text_, before).code;
            if (!IsClusterContinuation(c)) {
                return Folded(c) == u' ';
            }
            at = before;
        }
        return false;
    }

  private:
    TextCluster ReadCluster(std::uint32_t at, bool withMarks) const {
        TextCluster cluster;
        const Char first = DecodeChar(text_, at);
        cluster.base = Folded(first.code);
        std::uint32_t next = first.next;
        for (;;) {
            while (next < end_) {
                const Char mark = DecodeChar(text_, next);
                if (!IsClusterContinuation(mark.code)) {
                    break;
                }
                if (withMarks && IsComparedMark(mark.code)) {
                    if (cluster.markCount == MaxClusterMarks) {
                        cluster.tooManyMarks = true;
                    } else {
                        AddSorted(mark.code, &cluster.markCount, cluster.marks);
                    }
                }
                next = mark.next;
            }
            if (cluster.base != u' ' || next >= end_) {
                break;
            }
            const Char space = DecodeChar(text_, next);
            if (Folded(space.code) != u' ') {
                break;
            }
            next = space.next;  // the run of spaces goes on
        }
        cluster.next = next;
        return cluster;
    }

    bool Matches(const PatternCluster& wanted, const TextCluster& cluster, bool first) const {
        const bool any = !first && wanted.base == u'?';
        if (!any && wanted.base != cluster.base) {
            return false;
        }
        if (!pattern_.marked || (any && wanted.markCount == 0)) {
            return true;
        }
        if (cluster.tooManyMarks || cluster.markCount != wanted.markCount) {
            return false;
        }
        for (std::uint8_t k = 0; k < wanted.markCount; ++k) {
            if (cluster.marks[k] != wanted.marks[k]) {
                return false;
            }
        }
        return true;
    }

    bool SegmentAt(const std::vector<PatternCluster>& segment, std::uint32_t at, bool first,
                   std::uint32_t* next) const {
        for (const PatternCluster& wanted : segment) {
            if (at >= end_) {
                return false;
            }
            const TextCluster cluster = ReadCluster(at, pattern_.marked);
            if (!Matches(wanted, cluster, first)) {
                return false;
            }
            first = false;
            at = cluster.next;
        }
        *next = at;
        return true;
    }

    const std::uint8_t* text_;
    std::uint32_t start_;
    std::uint32_t end_;
    const LogicalPattern& pattern_;
};

// The lowest position from `at` on where `a` stands with `b` after it,
// inside `end`; or `end`.
std::uint32_t FindPair(const std::uint8_t* text, std::uint32_t at, std::uint32_t end,
                       std::uint8_t a, std::uint8_t b) {
#if defined(__SSE2__)
    const __m128i wantedA = _mm_set1_epi8(static_cast<char>(a));
    const __m128i wantedB = _mm_set1_epi8(static_cast<char>(b));
    while (at + 17 <= end) {
        const __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + at));
        const __m128i after = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + at + 1));
        const int mask = _mm_movemask_epi8(
            _mm_and_si128(_mm_cmpeq_epi8(here, wantedA), _mm_cmpeq_epi8(after, wantedB)));
        if (mask != 0) {
            return at + static_cast<std::uint32_t>(std::countr_zero(static_cast<unsigned>(mask)));
        }
        at += 16;
    }
#endif
    for (; at + 1 < end; ++at) {
        if (text[at] == a && text[at + 1] == b) {
            return at;
        }
    }
    return end;
}

// The UTF-8 of a character.
int Encode(char16_t c, std::uint8_t (&out)[3]) {
    if (c < 0x80) {
        out[0] = static_cast<std::uint8_t>(c);
        return 1;
    }
    if (c < 0x800) {
        out[0] = static_cast<std::uint8_t>(0xC0 | (c >> 6));
        out[1] = static_cast<std::uint8_t>(0x80 | (c & 0x3F));
        return 2;
    }
    out[0] = static_cast<std::uint8_t>(0xE0 | (c >> 12));
    out[1] = static_cast<std::uint8_t>(0x80 | ((c >> 6) & 0x3F));
    out[2] = static_cast<std::uint8_t>(0x80 | (c & 0x3F));
    return 3;
}

// Where the first cluster's character may stand, from `at` on: the places
// of its UTF-8 (or of a character that folds to it), each a character's
// start; `end` when there is none.
class Candidates {
  public:
    Candidates(const std::uint8_t* text, std::uint32_t end, char16_t first)
        : text_(text), end_(end), folds_(first == u' ' || first == u'"' || first == u'\'') {
        length_ = Encode(first, bytes_);
        first_ = first;
    }

    std::uint32_t From(std::uint32_t at) const {
        if (folds_) {
            while (at < end_ && (text_[at] & 0xC0) == 0x80) {
                ++at;  // inside a character: from the next one
            }
            while (at < end_) {
                const Char c = DecodeChar(text_, at);
                if (Folded(c.code) == first_) {
                    return at;
                }
                at = c.next;
            }
            return end_;
        }
        if (length_ == 1) {
            const void* found = std::memchr(text_ + at, bytes_[0], end_ - at);
            return found == nullptr ? end_
                                    : static_cast<std::uint32_t>(
                                          static_cast<const std::uint8_t*>(found) - text_);
        }
        for (;; ++at) {
            at = FindPair(text_, at, end_, bytes_[0], bytes_[1]);
            if (at >= end_ || length_ == 2) {
                return at;
            }
            if (at + 2 < end_ && text_[at + 2] == bytes_[2]) {
                return at;
            }
        }
    }
    std::uint32_t Length() const { return static_cast<std::uint32_t>(length_); }

  private:
    const std::uint8_t* text_;
    std::uint32_t end_;
    bool folds_;
    char16_t first_ = 0;
    std::uint8_t bytes_[3] = {};
    int length_ = 0;
};

}  // namespace

bool IsComparedMark(char16_t c) {
    return IsClusterContinuation(c) && c != 0x034F && c != 0x200C && c != 0x200D &&
           !(c >= 0xFE00 && c <= 0xFE0F);
}

LogicalPattern ReadingPattern(const std::uint8_t* pattern, std::int32_t patternLength,
                              std::u16string_view marked) {
    std::u16string units;
    if (!marked.empty()) {
        units = marked;
    } else {
        for (std::int32_t i = 0; i < patternLength && pattern[i] != 0; ++i) {
            const std::uint8_t byte = pattern[i];
            const bool letter = byte >= LetterBaseStored && byte < LetterBaseStored + LetterCount;
            units.push_back(letter ? static_cast<char16_t>(FirstLetter + (byte - LetterBaseStored))
                                   : static_cast<char16_t>(byte));
        }
        MirrorReverse(units.data(), static_cast<std::int32_t>(units.size()), FirstLetter);
    }
    LogicalPattern logical;
    for (const char16_t unit : units) {
        if (IsClusterContinuation(unit)) {
            // A mark goes on the cluster before it in its part; one that
            // follows nothing there is left out.
            if (!logical.parts.empty() && !logical.parts.back().empty() && IsComparedMark(unit)) {
                PatternCluster& cluster = logical.parts.back().back();
                if (cluster.markCount < MaxClusterMarks) {
                    AddSorted(unit, &cluster.markCount, cluster.marks);
                    logical.marked = true;
                }
            }
            continue;
        }
        const char16_t folded = Folded(unit);
        // The first character in reading order is always literal, as the
        // stored string's last byte is for the described records.
        if (logical.parts.empty()) {
            logical.parts.emplace_back(1, PatternCluster{folded});
            continue;
        }
        if (folded == u'*') {
            logical.parts.emplace_back();
            continue;
        }
        // A run of spaces is one, as in the text.
        std::vector<PatternCluster>& part = logical.parts.back();
        if (folded == u' ' && !part.empty() && part.back().base == u' ') {
            continue;
        }
        part.push_back(PatternCluster{folded});
    }
    return logical;
}

TextHit FindInLogicalRecord(const std::uint8_t* text, const LogicalRecord& record,
                            const LogicalPattern& pattern, std::uint32_t from) {
    if (text == nullptr || pattern.empty()) {
        return {};
    }
    const std::uint32_t start = record.textOffset;
    const std::uint32_t end = start + record.textLength;
    const RecordMatch match(text, start, end, pattern);
    const char16_t first = pattern.parts[0][0].base;
    const Candidates candidates(text, end, first);
    for (std::uint32_t at = candidates.From(std::max(from, start)); at < end;
         at = candidates.From(at + candidates.Length())) {
        if (first == u' ' && match.GoesOnSpaces(at)) {
            continue;
        }
        std::uint32_t matchEnd = 0;
        const RecordMatch::Match found = match.MatchFrom(at, &matchEnd);
        if (found == RecordMatch::Match::Nowhere) {
            break;
        }
        if (found == RecordMatch::Match::Here) {
            const std::uint32_t last = matchEnd - 1;
            return {last, last - at + 1};
        }
    }
    return {};
}

#include "search/logical_match.h"

#include <vector>

#include "base/app_state.h"
#include "view/clusters.h"
#include "view/display_converter.h"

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

// The record's clusters: their folded first characters and where each
// starts in the article text; starts has one more entry, the text's end.
struct Clusters {
    std::u16string letters;
    std::vector<std::uint32_t> starts;
};

Clusters ReadClusters(const std::uint8_t* text, const LogicalRecord& record) {
    std::vector<char16_t> units(record.textLength + 1u);
    std::vector<std::uint16_t> bytes(record.textLength + 1u);
    const std::size_t n =
        DecodeLogicalText(text + record.textOffset, record.textLength, units.data(), bytes.data());
    Clusters clusters;
    for (std::size_t i = 0; i < n; ++i) {
        if (i > 0 && IsClusterContinuation(units[i])) {
            continue;
        }
        const char16_t folded = Folded(units[i]);
        // A run of spaces is one, as in the stored search string.
        if (folded == u' ' && !clusters.letters.empty() && clusters.letters.back() == u' ') {
            continue;
        }
        clusters.letters.push_back(folded);
        clusters.starts.push_back(record.textOffset + bytes[i]);
    }
    clusters.starts.push_back(std::uint32_t{record.textOffset} + record.textLength);
    return clusters;
}

bool SegmentAt(const std::u16string& letters, std::size_t at, const std::u16string& segment) {
    if (at + segment.size() > letters.size()) {
        return false;
    }
    for (std::size_t k = 0; k < segment.size(); ++k) {
        if (segment[k] != u'?' && segment[k] != letters[at + k]) {
            return false;
        }
    }
    return true;
}

enum class Match { Here, NotHere, Nowhere };

// Whether the pattern, split at its stars, matches from cluster `at`: the
// first part there, each later one where it is first found after the part
// before, which gives the shortest match. `end` gets the cluster after it.
// When a later part is found nowhere after its place, no later start can
// match either (its parts would have to lie further on still).
Match MatchFrom(const std::u16string& letters, std::size_t at,
                const std::vector<std::u16string>& parts, std::size_t* end) {
    if (!SegmentAt(letters, at, parts[0])) {
        return Match::NotHere;
    }
    std::size_t next = at + parts[0].size();
    for (std::size_t k = 1; k < parts.size(); ++k) {
        std::size_t found = next;
        while (found <= letters.size() && !SegmentAt(letters, found, parts[k])) {
            ++found;
        }
        if (found > letters.size()) {
            return Match::Nowhere;
        }
        next = found + parts[k].size();
    }
    *end = next;
    return Match::Here;
}

}  // namespace

std::u16string ReadingPattern(const std::uint8_t* pattern, std::int32_t patternLength) {
    std::u16string units;
    for (std::int32_t i = 0; i < patternLength && pattern[i] != 0; ++i) {
        const std::uint8_t byte = pattern[i];
        const bool letter = byte >= LetterBaseStored && byte < LetterBaseStored + LetterCount;
        units.push_back(letter ? static_cast<char16_t>(FirstLetter + (byte - LetterBaseStored))
                               : static_cast<char16_t>(byte));
    }
    MirrorReverse(units.data(), static_cast<std::int32_t>(units.size()), FirstLetter);
    return units;
}

TextHit FindInLogicalRecord(const std::uint8_t* text, const LogicalRecord& record,
                            const std::u16string& pattern, std::uint32_t from) {
    if (text == nullptr || pattern.empty()) {
        return {};
    }
    // The parts between the stars; the reading order's first character is
    // always literal, as the stored string's last byte is for the described
    // records, so it is the first part's first.
    std::vector<std::u16string> parts(1, std::u16string(1, pattern[0]));
    for (std::size_t p = 1; p < pattern.size(); ++p) {
        if (pattern[p] == u'*') {
            parts.emplace_back();
        } else {
            parts.back().push_back(pattern[p]);
        }
    }
    const Clusters clusters = ReadClusters(text, record);
    for (std::size_t at = 0; at < clusters.letters.size(); ++at) {
        if (clusters.starts[at] < from || clusters.letters[at] != pattern[0]) {
            continue;
        }
        std::size_t end = 0;
        const Match match = MatchFrom(clusters.letters, at, parts, &end);
        if (match == Match::Nowhere) {
            break;
        }
        if (match == Match::Here) {
            const std::uint32_t last = clusters.starts[end] - 1;
            return {last, last - clusters.starts[at] + 1};
        }
    }
    return {};
}

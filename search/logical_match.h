// The search string in logical-form records (content/logical_record.h): the
// string in reading order with Unicode letters, matched against the record's
// text in reading order cluster by cluster (a letter with its marks). A string
// without marks finds the words whatever points and cantillation they carry;
// a string with marks (the search box's marked text, stored_text.h) wants
// every cluster's marks exactly, in any order. A maqaf counts as a space,
// gershayim and geresh as the quote and apostrophe typed for them. '?' is one
// letter with its marks (with marks of its own: any letter with those), '*'
// any run of them. A hit covers whole clusters: from its first letter to the
// last mark of its last one.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "content/logical_record.h"
#include "search/find_in_text.h"

// The most marks one cluster's comparison keeps; a text cluster with more
// matches no marked cluster of a pattern.
inline constexpr int MaxClusterMarks = 8;

// One cluster of a pattern: its folded character ('?' any, unless it is the
// first) and, for a marked pattern, its marks sorted.
struct PatternCluster {
    char16_t base = 0;
    std::uint8_t markCount = 0;
    char16_t marks[MaxClusterMarks] = {};
};

struct LogicalPattern {
    // The clusters between the stars; parts[0] is never empty.
    std::vector<std::vector<PatternCluster>> parts;
    bool marked = false;  // the marks are compared

    bool empty() const { return parts.empty(); }
};

// Whether a character is a mark that the marked search compares: a cluster
// continuation (view/clusters.h) that shows, not a joiner, the grapheme
// joiner or a variation selector.
bool IsComparedMark(char16_t c);

// The pattern of a stored search string (visual order, letter codes), or of
// `marked` (reading order, Unicode letters and marks) when that is not empty.
LogicalPattern ReadingPattern(const std::uint8_t* pattern, std::int32_t patternLength,
                              std::u16string_view marked = {});

// The first hit whose first byte is at or after `from` (an offset into the
// article text), or none.
TextHit FindInLogicalRecord(const std::uint8_t* text, const LogicalRecord& record,
                            const LogicalPattern& pattern, std::uint32_t from);

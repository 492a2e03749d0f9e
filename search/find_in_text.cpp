#include "search/find_in_text.h"

#include <algorithm>

#include "base/app_state.h"
#include "content/paragraph_records.h"
#include "search/match_backward.h"

std::int32_t PatternLength(const std::uint8_t* searchString) {
    std::int32_t length = 0;
    while (length < MaxPatternLength && searchString[length] != 0) {
        ++length;
    }
    return length;
}

TextHit FindInText(const ArticleText& text, std::uint32_t limit, const std::uint8_t* pattern,
                   std::int32_t patternLength) {
    if (!text || patternLength <= 0) {
        return {};
    }
    for (auto record = FirstParagraph(text); record;
         record = NextParagraph(text.data(), text.length, *record)) {
        const std::uint32_t start = record->textOffset;
        const std::uint32_t end = start + record->textLength;  // the terminating zero
        if (limit > end || record->textLength == 0) {
            continue;
        }
        // The zero at `end` never matches the pattern's last byte.
        const std::uint32_t last = limit < start ? end - 1 : std::min(limit, end - 1);
        const BackwardMatch match = MatchBackward(text.data(), start, pattern, patternLength, last);
        if (match.found) {
            return {match.end, match.length};
        }
    }
    return {};
}

TextHit FindInText(const ArticleText& text, std::uint32_t limit) {
    const std::uint8_t* pattern = appState.settings.searchString;
    return FindInText(text, limit, pattern, PatternLength(pattern));
}

std::uint32_t LimitAfterHit(const ArticleText& text, std::uint32_t hitStart) {
    for (auto record = FirstParagraph(text); record;
         record = NextParagraph(text.data(), text.length, *record)) {
        const std::uint32_t start = record->textOffset;
        const std::uint32_t end = start + record->textLength;
        if (hitStart >= start && hitStart <= end) {
            return hitStart > start ? hitStart - 1 : record->nextOffset;
        }
    }
    return hitStart > 0 ? hitStart - 1 : 0;
}

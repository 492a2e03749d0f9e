#include "search/find_in_text.h"

#include <algorithm>

#include "base/app_state.h"
#include "content/paragraph_records.h"
#include "search/logical_match.h"
#include "search/match_backward.h"
#include "search/stored_text.h"

namespace {

// An empty rule (layout byte 0) holds no text: the walk goes on right after
// its first text byte, as the layout's does, so that hits lie on lines.
bool IsEmptyRule(const ParagraphRecord& record) {
    return IsRuleStyle(record.style) && record.layout == 0;
}

std::optional<ParagraphRecord> NextRecord(const ArticleText& text, const ParagraphRecord& record) {
    if (IsEmptyRule(record)) {
        return AfterEmptyRule(text.data(), text.length, record);
    }
    return NextParagraph(text.data(), text.length, record);
}

}  // namespace

TextHit FindInText(const ArticleText& text, std::uint32_t limit, const std::uint8_t* pattern,
                   std::int32_t patternLength, std::u16string_view marked) {
    if (!text || patternLength <= 0) {
        return {};
    }
    // For logical-form records: made when the first is met, or at once for
    // a string with marks, which no described record holds.
    LogicalPattern reading;
    if (!marked.empty()) {
        reading = ReadingPattern(pattern, patternLength, marked);
    }
    const bool marksWanted = reading.marked;
    for (auto record = FirstParagraph(text); record; record = NextRecord(text, *record)) {
        const std::uint32_t start = record->textOffset;
        const std::uint32_t end = start + record->textLength;  // the terminating zero
        if (limit > end || record->textLength == 0 || IsEmptyRule(*record)) {
            continue;
        }
        // In reading order, which is the stored order: from the limit up.
        if (IsLogicalForm(record->style)) {
            const auto logical = ReadLogicalRecord(text.data(), *record);
            if (!logical) {
                continue;
            }
            if (reading.empty()) {
                reading = ReadingPattern(pattern, patternLength);
            }
            const TextHit hit =
                FindInLogicalRecord(text.data(), *logical, reading, std::max(limit, start));
            if (hit) {
                return hit;
            }
            continue;
        }
        if (marksWanted) {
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

void ForEachHitInText(const ArticleText& text, const std::uint8_t* pattern,
                      std::int32_t patternLength, HitReceiver* receiver,
                      std::u16string_view marked) {
    if (!text || patternLength <= 0) {
        return;
    }
    // Made when the first logical-form record is met, or at once for marks.
    LogicalPattern reading;
    if (!marked.empty()) {
        reading = ReadingPattern(pattern, patternLength, marked);
    }
    for (auto record = FirstParagraph(text); record; record = NextRecord(text, *record)) {
        if (record->textLength == 0 || IsEmptyRule(*record)) {
            continue;
        }
        if (IsLogicalForm(record->style)) {
            const auto logical = ReadLogicalRecord(text.data(), *record);
            if (logical && reading.empty()) {
                reading = ReadingPattern(pattern, patternLength);
            }
            for (std::uint32_t from = record->textOffset; logical;) {
                const TextHit hit = FindInLogicalRecord(text.data(), *logical, reading, from);
                if (!hit) {
                    break;
                }
                if (!receiver->TakeHit(*record, hit)) {
                    return;
                }
                from = hit.position - hit.length + 2;  // LimitAfterHit's
            }
            continue;
        }
        if (reading.marked) {
            continue;
        }
        const std::uint32_t start = record->textOffset;
        std::uint32_t last = start + record->textLength - 1u;
        for (;;) {
            const BackwardMatch match =
                MatchBackward(text.data(), start, pattern, patternLength, last);
            if (!match.found) {
                break;
            }
            if (!receiver->TakeHit(*record, TextHit{match.end, match.length})) {
                return;
            }
            // LimitAfterHit: the byte below the hit, or the next record.
            const std::uint32_t hitStart = match.end - match.length + 1u;
            if (hitStart <= start) {
                break;
            }
            last = hitStart - 1u;
        }
    }
}

TextHit FindInText(const ArticleText& text, std::uint32_t limit) {
    const std::uint8_t* pattern = appState.settings.searchString;
    return FindInText(text, limit, pattern, PatternLength(pattern), SearchStringMarks());
}

std::uint32_t LimitAfterHit(const ArticleText& text, std::uint32_t hitStart) {
    for (auto record = FirstParagraph(text); record; record = NextRecord(text, *record)) {
        const std::uint32_t start = record->textOffset;
        const std::uint32_t end = start + record->textLength;
        if (!IsEmptyRule(*record) && IsLogicalForm(record->style) && hitStart >= start &&
            hitStart <= end && ReadLogicalRecord(text.data(), *record)) {
            // Reading order runs up: the next hit starts after this one's start.
            return hitStart + 1;
        }
        if (!IsEmptyRule(*record) && hitStart >= start && hitStart <= end) {
            // Past the terminating zero, also for a last text cut without
            // one, whose walk ends at `end`: a limit there would search this
            // record again.
            return hitStart > start ? hitStart - 1 : end + 1;
        }
    }
    return hitStart > 0 ? hitStart - 1 : 0;
}

// The search's matcher and its walk over article records, on arbitrary
// texts, patterns and limits: no read outside the stretch or the text, and
// every hit lies where it says; Find All's collector meets the hits that
// Search Again's steps meet, in the same order, each with its context.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "content/article_text.h"
#include "search/find_all.h"
#include "search/find_in_text.h"
#include "search/match_backward.h"

namespace {

void Check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

// The stretch alone, in a block of exactly its size.
void FuzzMatchBackward(const std::uint8_t* pattern, std::int32_t patternLength,
                       const std::uint8_t* bytes, std::size_t size, std::uint32_t split) {
    if (size == 0 || patternLength == 0) {
        return;
    }
    const std::vector<std::uint8_t> stretch(bytes, bytes + size);
    const auto last = static_cast<std::uint32_t>(size - 1);
    const std::uint32_t first = split % static_cast<std::uint32_t>(size);
    const BackwardMatch match = MatchBackward(stretch.data(), first, pattern, patternLength, last);
    if (match.found) {
        Check(match.end >= first && match.end <= last);
        Check(match.length >= 1 && match.length <= match.end - first + 1);
        Check(stretch[match.end] == pattern[patternLength - 1]);
    }
}

// A row's two orders hold the same characters, the hit one span of the
// drawn text and as many characters, in order, in the reading one.
void CheckRow(const RowText& shown) {
    Check(!shown.text.empty() && shown.text.size() == shown.drawn.size());
    Check(shown.drawnHit.from < shown.drawnHit.to && shown.drawnHit.to <= shown.drawn.size());
    std::u16string sorted = shown.text;
    std::u16string drawn = shown.drawn;
    std::uint32_t count = 0;
    std::uint32_t after = 0;
    for (const TextSpan& span : shown.hit) {
        Check(span.from >= after && span.from < span.to && span.to <= shown.text.size());
        count += span.to - span.from;
        after = span.to + 1;  // spans that touch would be one
    }
    Check(count == shown.drawnHit.to - shown.drawnHit.from);
    // Brackets are exchanged between the orders; the rest is a permutation.
    for (std::u16string* text : {&sorted, &drawn}) {
        for (char16_t& c : *text) {
            c = c == u')' ? u'(' : c == u']' ? u'[' : c == u'}' ? u'{' : c;
        }
        std::sort(text->begin(), text->end());
    }
    Check(sorted == drawn);
}

// The collector's first hits against FindInText stepped on with
// LimitAfterHit from limit 0 (also on a last record cut by the end of the
// data, where those steps once found the record again).
void FuzzCollect(const ArticleText& text, const std::uint8_t* pattern, std::int32_t patternLength) {
    constexpr std::size_t Cap = 64;
    FoundHits found;
    CollectHitsInText(text, 1, pattern, patternLength, Cap, &found);
    Check(found.hits.size() <= Cap);
    std::uint32_t limit = 0;
    for (const FoundHit& row : found.hits) {
        const StoredContext& kept = row.context;
        Check(row.hit.position < text.length && row.hit.length <= row.hit.position);
        Check(std::size_t{kept.start} + kept.below + kept.hitLow + kept.hitHigh + kept.above <=
              found.contextBytes.size());
        Check(kept.hitLow > 0);
        CheckRow(found.Context(row));
        const TextHit step = FindInText(text, limit, pattern, patternLength);
        Check(step.position == row.hit.position && step.length == row.hit.length);
        limit = LimitAfterHit(text, step.position - step.length + 1);
    }
    if (!found.stopped) {
        Check(!FindInText(text, limit, pattern, patternLength));
    }
}

// The rest as an article text, laid out as UnCompress returns it.
void FuzzFindInText(const std::uint8_t* pattern, std::int32_t patternLength,
                    const std::uint8_t* bytes, std::size_t size, std::uint32_t limit) {
    const std::size_t length = std::min<std::size_t>(size, 0xFFFF);
    ArticleText text;
    auto* block = static_cast<std::uint8_t*>(std::calloc(length + 2, 1));
    std::memcpy(block, bytes, length);
    text.bytes.reset(block);
    text.length = static_cast<std::uint16_t>(length);
    const TextHit hit = FindInText(text, limit, pattern, patternLength);
    if (hit) {
        Check(hit.position < text.length);
        Check(hit.length >= 1 && hit.length <= hit.position - 1);
        const std::uint32_t after = LimitAfterHit(text, hit.position - hit.length + 1);
        // Search Again moves on: never the same hit twice in a row.
        const TextHit next = FindInText(text, after, pattern, patternLength);
        Check(!next || next.position != hit.position);
    }
    FuzzCollect(text, pattern, patternLength);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) {
        return 0;
    }
    // Pattern length, pattern, two limit bytes, then the text.
    const std::int32_t wanted = data[0] % (MaxPatternLength + 1);
    const std::size_t rest = size - 3;
    const auto patternLength = static_cast<std::int32_t>(std::min<std::size_t>(wanted, rest));
    const std::vector<std::uint8_t> pattern(data + 1, data + 1 + patternLength);
    const std::uint8_t* tail = data + 1 + patternLength;
    const std::uint32_t limit = static_cast<std::uint32_t>(tail[0] << 8 | tail[1]);
    const std::uint8_t* bytes = tail + 2;
    const std::size_t count = size - 3 - static_cast<std::size_t>(patternLength);
    FuzzMatchBackward(pattern.data(), patternLength, bytes, count, limit);
    FuzzFindInText(pattern.data(), patternLength, bytes, count, limit);
    return 0;
}

// The search's matcher and its walk over article records, on arbitrary
// texts, patterns and limits: no read outside the stretch or the text, and
// every hit lies where it says.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "content/article_text.h"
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

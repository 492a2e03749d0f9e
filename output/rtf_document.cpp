#include "output/rtf_document.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "output/rtf_append.h"

static_assert(RtfHeaderLength == 180);
static_assert(RtfSeparatorLength == 52);

namespace {

bool IsTrailingBlank(char c) {
    return c == '\r' || c == '\n' || c == ' ' || c == '\t';
}

char* Append(char* out, const char* bytes, std::size_t length) {
    if (length != 0) {
        std::memcpy(out, bytes, length);
    }
    return out + length;
}

// The previous document's bytes with the plan's two insertions, the font's
// first where both go to one place.
char* AppendWithInsertions(char* out, const char* previous, std::size_t kept,
                           const RtfAppendPlan& plan) {
    const RtfInsertion* first = &plan.font;
    const RtfInsertion* second = &plan.colours;
    if (second->at < first->at) {
        std::swap(first, second);
    }
    std::size_t from = 0;
    for (const RtfInsertion* insertion : {first, second}) {
        const std::size_t at = std::min(insertion->at, kept);
        out = Append(out, previous + from, at - from);
        out = Append(out, insertion->text.data(), insertion->text.size());
        from = at;
    }
    return Append(out, previous + from, kept - from);
}

}  // namespace

std::size_t KeptDocumentLength(const char* previous, std::size_t length) {
    if (previous == nullptr) {
        return 0;
    }
    while (length > 0 && IsTrailingBlank(previous[length - 1])) {
        --length;
    }
    if (length > 0 && previous[length - 1] == '}') {
        --length;
    }
    // Only blanks left: no document to append to.
    for (std::size_t i = 0; i < length; ++i) {
        if (!IsTrailingBlank(previous[i])) {
            return length;
        }
    }
    return 0;
}

std::size_t RtfDocumentSize(const char* previous, std::size_t kept, std::size_t bodyLength) {
    constexpr std::size_t zeroAndSpare = 3;
    std::size_t opening = RtfHeaderLength;
    if (kept != 0) {
        const RtfAppendPlan plan = PlanRtfAppend(previous, kept);
        opening = kept + plan.font.text.size() + plan.colours.text.size() + plan.openGroups +
                  plan.separator.size();
    }
    return opening + bodyLength + RtfClosingLength + zeroAndSpare;
}

std::size_t WriteRtfDocument(const char* previous, std::size_t kept, const char* body,
                             std::size_t bodyLength, char* out) {
    char* end = out;
    if (kept == 0) {
        end = Append(end, RtfHeader, RtfHeaderLength);
    } else {
        const RtfAppendPlan plan = PlanRtfAppend(previous, kept);
        end = AppendWithInsertions(end, previous, kept, plan);
        end = std::fill_n(end, plan.openGroups, '}');
        end = Append(end, plan.separator.data(), plan.separator.size());
    }
    end = Append(end, body, bodyLength);
    end = Append(end, RtfClosing, RtfClosingLength);
    *end = 0;
    return static_cast<std::size_t>(end - out);
}

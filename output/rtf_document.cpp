#include "output/rtf_document.h"

#include <cstring>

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

std::size_t RtfDocumentSize(std::size_t kept, std::size_t bodyLength) {
    constexpr std::size_t zeroAndSpare = 3;
    const std::size_t opening = kept == 0 ? RtfHeaderLength : kept + RtfSeparatorLength;
    return opening + bodyLength + RtfClosingLength + zeroAndSpare;
}

std::size_t WriteRtfDocument(const char* previous, std::size_t kept, const char* body,
                             std::size_t bodyLength, char* out) {
    char* end = out;
    if (kept == 0) {
        end = Append(end, RtfHeader, RtfHeaderLength);
    } else {
        end = Append(end, previous, kept);
        end = Append(end, RtfSeparator, RtfSeparatorLength);
    }
    end = Append(end, body, bodyLength);
    end = Append(end, RtfClosing, RtfClosingLength);
    *end = 0;
    return static_cast<std::size_t>(end - out);
}

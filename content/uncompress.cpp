#include "content/uncompress.h"

#include <cstddef>
#include <cstdlib>
#include <cstring>

#include "base/message_box.h"

namespace {

void SetError(std::int32_t* error, std::int32_t code) {
    if (error != nullptr) {
        *error = code;
    }
}

// The longest token takes 9 input bytes (a run of 8 literals) and gives at
// most 10 output bytes (a back reference).
constexpr std::ptrdiff_t LongestToken = 9;
constexpr std::ptrdiff_t LongestOutput = 10;

// Decodes tokens while a whole longest token fits both in the input and the
// output, so that no token needs a bound check of its own: literal runs and
// distant back references are copied in fixed-size blocks, whose bytes past
// the token's own are written again by the tokens after it. Returns false on
// a back reference before the output's start or at distance zero.
bool DecodeFarFromTheEnds(const std::uint8_t*& in, const std::uint8_t* inEnd,
                          const std::uint8_t* outStart, std::uint8_t*& out,
                          const std::uint8_t* end) {
    while (inEnd - in >= LongestToken && end - out >= LongestOutput) {
        const std::uint8_t c = *in++;
        if (c >= 0x01 && c <= 0x08) {
            std::memcpy(out, in, 8);
            in += c;
            out += c;
        } else if (c < 0x80) {
            *out++ = c;
        } else if (c < 0xC0) {
            const unsigned pair = (static_cast<unsigned>(c) << 8) | *in++;
            const unsigned distance = (pair >> 3) & 0x7FF;
            const unsigned count = (pair & 7) + 3;
            if (distance == 0 || distance > static_cast<unsigned>(out - outStart)) {
                return false;
            }
            if (distance >= 8) {
                // Two blocks in order: the second may read what the first
                // wrote, as a back reference shorter than its count must.
                std::memcpy(out, out - distance, 8);
                std::memcpy(out + 8, out + 8 - distance, 2);
                out += count;
            } else {
                for (unsigned i = 0; i < count; ++i, ++out) {
                    *out = *(out - distance);
                }
            }
        } else {
            out[0] = ' ';
            out[1] = c ^ 0x80;
            out += 2;
        }
    }
    return true;
}

// Decodes into out[0, length). Returns false when the input runs out first or
// a back reference points before the output's start or at distance zero.
bool DecodeStream(const std::uint8_t* in, const std::uint8_t* inEnd, std::uint8_t* outStart,
                  std::uint8_t* end) {
    std::uint8_t* out = outStart;
    if (!DecodeFarFromTheEnds(in, inEnd, outStart, out, end)) {
        return false;
    }
    // Near the ends, token by token with every bound checked.
    while (out < end && in < inEnd) {
        const std::uint8_t c = *in++;
        if (c >= 0x01 && c <= 0x08) {
            for (int i = 0; i < c && out < end && in < inEnd; ++i) {
                *out++ = *in++;
            }
        } else if (c < 0x80) {
            *out++ = c;
        } else if (c < 0xC0) {
            if (in == inEnd) {
                return false;
            }
            const unsigned pair = (static_cast<unsigned>(c) << 8) | *in++;
            const unsigned distance = (pair >> 3) & 0x7FF;
            const unsigned count = (pair & 7) + 3;
            if (distance == 0 || distance > static_cast<unsigned>(out - outStart)) {
                return false;
            }
            for (unsigned i = 0; i < count && out < end; ++i, ++out) {
                *out = *(out - distance);
            }
        } else {
            *out++ = ' ';
            if (out == end) {
                break;
            }
            *out++ = c ^ 0x80;
        }
    }
    return out == end;
}

}  // namespace

ArticleText UnCompress(const CompressedSource& source, std::int32_t* error) {
    if (source.uncompressedLength == 0 || source.data == nullptr) {
        SetError(error, ErrorNoText);
        return {};
    }
    ArticleText text;
    text.bytes.reset(static_cast<std::uint8_t*>(std::malloc(source.uncompressedLength + 2u)));
    if (!text.bytes) {
        SetError(error, ErrorUnloadable);
        return {};
    }
    text.length = source.uncompressedLength;
    std::uint8_t* out = text.bytes.get();
    if (!DecodeStream(source.data, source.data + source.compressedLength, out,
                      out + source.uncompressedLength)) {
        text.bytes.reset();
        ShowMessage(nullptr, u"UnCompress() buffer error!", nullptr, MessageOk);
        SetError(error, ErrorBadStream);
        return {};
    }
    // The terminator, and one more zero so that no reader meets an
    // uninitialised byte after it.
    out[source.uncompressedLength] = 0;
    out[source.uncompressedLength + 1] = 0;
    return text;
}

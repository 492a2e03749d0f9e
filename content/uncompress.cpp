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

// Decodes token by token with every bound checked, until `stop` is reached
// (or passed: a token may write up to `end`) or the input runs out. Returns
// false on a back reference before the output's start or at distance zero,
// or on a stream that ends inside a token.
bool DecodeCarefully(const std::uint8_t*& in, const std::uint8_t* inEnd,
                     const std::uint8_t* outStart, std::uint8_t*& out, const std::uint8_t* end,
                     const std::uint8_t* stop) {
    while (out < stop && in < inEnd) {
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
    return true;
}

// The fast path decodes three tokens per bound test. A token there reads at
// most 10 bytes from its start (a single literal is copied as the first of
// a 10-byte block) and writes at most 10, and each token starts at most 2
// bytes after the one before.
constexpr std::ptrdiff_t FastInput = 4 + 10;
constexpr std::ptrdiff_t FastOutput = 3 * 10;
// It starts once this many bytes are written, so that every back reference
// at a distance of 8 or more has its whole block behind it or already written.
constexpr std::ptrdiff_t FastStart = 8;

// Decodes the token at `at` when it is one of the common kinds: a single
// literal, a back reference at a distance of 8 or more inside the output, or
// a space pair. Single literals and back references, nearly all of a stream
// and mixed in no order a branch could predict, share one branch-free step:
// both copy a 10-byte block (from the input or from the output behind), of
// which the token keeps 1 or 3-10 bytes; the bytes past them are written
// again by the tokens after it. `extra` gets the token's input bytes past
// its first. False, with nothing written, for any other token.
inline bool DecodeCommonToken(const std::uint8_t* at, std::uint8_t*& out,
                              const std::uint8_t* farStart, unsigned& extra) {
    const unsigned c = at[0];
    if (c >= 0xC0) [[unlikely]] {
        out[0] = ' ';
        out[1] = static_cast<std::uint8_t>(c ^ 0x80);
        out += 2;
        extra = 0;
        return true;
    }
    if (c - 1u < 8u) [[unlikely]] {
        return false;  // a literal run
    }
    const unsigned isReference = c >> 7;  // else a single literal, 0x00 or 0x09-0x7F
    const unsigned pair = (c << 8) | at[1];
    const std::size_t distance = (pair >> 3) & 0x7FF;
    // Distance 0, below 8 or reaching before the start, in one test:
    // out - farStart is the greatest distance of 8 or more, less 8.
    const auto farLimit = static_cast<std::size_t>(out - farStart);
    if ((isReference & static_cast<unsigned>(distance - 8 > farLimit)) != 0) [[unlikely]] {
        return false;
    }
    // Two blocks in order: the second may read what the first wrote, as a
    // back reference shorter than its count must. The source and the count
    // are chosen with a mask, not a branch.
    const std::uintptr_t mask = std::uintptr_t{0} - isReference;
    const auto literalFrom = reinterpret_cast<std::uintptr_t>(at);
    const auto referenceFrom = reinterpret_cast<std::uintptr_t>(out) - distance;
    const auto* from =
        reinterpret_cast<const std::uint8_t*>(literalFrom ^ ((literalFrom ^ referenceFrom) & mask));
    std::memcpy(out, from, 8);
    std::memcpy(out + 8, from + 8, 2);
    out += 1 + (((pair & 7) + 2) & mask);
    extra = isReference;
    return true;
}

// Decodes while three whole tokens fit both in the input and the output, so
// that no token needs a bound check of its own; the rare kinds (literal
// runs, back references at a distance below 8, bad ones) go one at a time
// through the careful loop. The pointers are local copies so that they stay
// in registers. Returns false where the careful loop does.
bool DecodeFarFromTheEnds(const std::uint8_t*& inAt, const std::uint8_t* inEnd,
                          const std::uint8_t* outStart, std::uint8_t*& outAt,
                          const std::uint8_t* end) {
    const std::uint8_t* in = inAt;
    std::uint8_t* out = outAt;
    if (inEnd - in < FastInput || end - out < FastOutput || out - outStart < FastStart) {
        return true;
    }
    const std::uint8_t* const inLast = inEnd - FastInput;
    const std::uint8_t* const outLast = end - FastOutput;
    const std::uint8_t* const farStart = outStart + FastStart;
    while (in <= inLast && out <= outLast) {
        // Token k of the three is read at in + k after `in` took only the
        // extra bytes of those before it: the loop's chain of dependent loads
        // is then shorter by an addition per token.
        unsigned extra = 0;
        if (DecodeCommonToken(in, out, farStart, extra)) [[likely]] {
            in += extra;
            if (DecodeCommonToken(in + 1, out, farStart, extra)) [[likely]] {
                in += extra;
                if (DecodeCommonToken(in + 2, out, farStart, extra)) [[likely]] {
                    in += extra + 3;
                    continue;
                }
                in += 2;
            } else {
                in += 1;
            }
        }
        const std::uint8_t* rareIn = in;
        std::uint8_t* rareOut = out;
        if (!DecodeCarefully(rareIn, inEnd, outStart, rareOut, end, rareOut + 1)) {
            return false;
        }
        in = rareIn;
        out = rareOut;
    }
    inAt = in;
    outAt = out;
    return true;
}

// Decodes into out[0, length). Returns false when the input runs out first or
// a back reference points before the output's start or at distance zero.
bool DecodeStream(const std::uint8_t* in, const std::uint8_t* inEnd, std::uint8_t* outStart,
                  std::uint8_t* end) {
    std::uint8_t* out = outStart;
    const std::uint8_t* fastStart = end - outStart > FastStart ? outStart + FastStart : end;
    return DecodeCarefully(in, inEnd, outStart, out, end, fastStart) &&
           DecodeFarFromTheEnds(in, inEnd, outStart, out, end) &&
           DecodeCarefully(in, inEnd, outStart, out, end, end) && out == end;
}

}  // namespace

ArticleText UnCompress(const CompressedSource& source, std::int32_t* error) {
    std::int32_t code = 0;
    ArticleText text = UnCompressQuietly(source, &code);
    if (code == ErrorBadStream) {
        ShowBufferError();
    }
    if (!text) {
        SetError(error, code);
    }
    return text;
}

void ShowBufferError() {
    ShowMessage(nullptr, u"UnCompress() buffer error!", nullptr, MessageOk);
}

ArticleText UnCompressQuietly(const CompressedSource& source, std::int32_t* error) {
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
        SetError(error, ErrorBadStream);
        return {};
    }
    // The terminator, and one more zero so that no reader meets an
    // uninitialised byte after it.
    out[source.uncompressedLength] = 0;
    out[source.uncompressedLength + 1] = 0;
    return text;
}

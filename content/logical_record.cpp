#include "content/logical_record.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// The character at `bytes[i]` and its length, or length 0 when malformed.
struct Decoded {
    char32_t code;
    int length;
};

Decoded DecodeAt(const std::uint8_t* bytes, std::size_t length, std::size_t i) {
    const std::uint8_t lead = bytes[i];
    if (lead < 0x80)
        return {lead, 1};
    int count = 0;
    char32_t code = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        count = 2;
        code = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        count = 3;
        code = lead & 0x0Fu;
    } else {
        return {0, 0};  // continuation bytes, overlong leads, beyond the BMP
    }
    if (i + static_cast<std::size_t>(count) > length)
        return {0, 0};
    for (int k = 1; k < count; ++k) {
        const std::uint8_t next = bytes[i + static_cast<std::size_t>(k)];
        if ((next & 0xC0) != 0x80)
            return {0, 0};
        code = (code << 6) | (next & 0x3Fu);
    }
    if (count == 3 && code < 0x800)
        return {0, 0};
    return {code, count};
}

}  // namespace

bool IsHoldableCharacter(char32_t c) {
    if (c < 0x20 || (c >= 0x7F && c <= 0x9F))
        return false;
    if (c >= 0xD800 && c <= 0xDFFF)
        return false;
    if ((c >= 0xFDD0 && c <= 0xFDEF) || (c & 0xFFFE) == 0xFFFE || c > 0xFFFF)
        return false;
    return c != 0x2028 && c != 0x2029;
}

namespace {

#if defined(__SSE2__)
// How far from the start the text is plainly well-formed, sixteen bytes at a
// time: printable ASCII and two-byte forms from U+00C0 on (every one
// holdable), each lead byte followed by its continuation byte. Stops at the
// first block with anything else, at a character's start.
std::size_t PlainPrefix(const std::uint8_t* bytes, std::size_t length) {
    const __m128i flip = _mm_set1_epi8(static_cast<char>(0x80));
    std::size_t at = 0;
    unsigned carry = 0;  // the block before ended with a lead byte
    while (at + 16 <= length) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + at));
        // Unsigned ranges as signed ones, the top bit flipped.
        const __m128i v = _mm_xor_si128(block, flip);
        const auto in = [&](int low, int high) {
            return _mm_and_si128(
                _mm_cmpgt_epi8(v, _mm_set1_epi8(static_cast<char>(low - 1 - 128))),
                _mm_cmplt_epi8(v, _mm_set1_epi8(static_cast<char>(high + 1 - 128))));
        };
        const unsigned ascii = static_cast<unsigned>(_mm_movemask_epi8(in(0x20, 0x7E)));
        const unsigned continuation = static_cast<unsigned>(_mm_movemask_epi8(in(0x80, 0xBF)));
        const unsigned lead = static_cast<unsigned>(_mm_movemask_epi8(in(0xC3, 0xDF)));
        if ((ascii | continuation | lead) != 0xFFFF ||
            continuation != (((lead << 1) | carry) & 0xFFFF)) {
            break;
        }
        carry = lead >> 15;
        at += 16;
    }
    return carry != 0 ? at - 1 : at;
}
#endif

}  // namespace

bool IsLogicalText(const std::uint8_t* bytes, std::size_t length) {
    std::size_t plain = 0;
#if defined(__SSE2__)
    plain = PlainPrefix(bytes, length);
#endif
    for (std::size_t i = plain; i < length;) {
        // The commonest first, checked in place: ASCII, and two-byte forms
        // (Hebrew letters and marks), whose only unholdable characters are
        // the C1 controls U+0080 to U+009F.
        const std::uint8_t lead = bytes[i];
        if (lead < 0x80) {
            if (lead < 0x20 || lead == 0x7F)
                return false;
            ++i;
            continue;
        }
        if (lead >= 0xC2 && lead <= 0xDF && i + 1 < length) {
            const std::uint8_t next = bytes[i + 1];
            if ((next & 0xC0) != 0x80 || (lead == 0xC2 && next < 0xA0))
                return false;
            i += 2;
            continue;
        }
        const Decoded d = DecodeAt(bytes, length, i);
        if (d.length == 0 || !IsHoldableCharacter(d.code))
            return false;
        i += static_cast<std::size_t>(d.length);
    }
    return true;
}

std::size_t DecodeLogicalText(const std::uint8_t* bytes, std::size_t length, char16_t* out,
                              std::uint16_t* unitBytes) {
    std::size_t units = 0;
    for (std::size_t i = 0; i < length;) {
        const Decoded d = DecodeAt(bytes, length, i);
        if (d.length == 0)
            break;
        if (unitBytes != nullptr)
            unitBytes[units] = static_cast<std::uint16_t>(i);
        out[units++] = static_cast<char16_t>(d.code);
        i += static_cast<std::size_t>(d.length);
    }
    return units;
}

std::optional<LogicalRecord> ReadLogicalRecord(const std::uint8_t* text,
                                               const ParagraphRecord& record) {
    if (text == nullptr || !IsLogicalForm(record.style) || record.textLength < LogicalHeaderLength)
        return std::nullopt;
    const std::uint8_t style = record.layout;
    if (style == 0 || IsRuleStyle(style) ||
        (style & LogicalFormKeptBits) != (record.style & LogicalFormKeptBits))
        return std::nullopt;
    const std::uint8_t indent = text[record.textOffset];
    const std::uint8_t labels = text[record.textOffset + 1];
    if (indent < 1 || indent > 64 || labels < 1 || labels > 4)
        return std::nullopt;
    LogicalRecord logical{};
    logical.style = style;
    logical.layout = static_cast<std::uint8_t>((indent - 1) | ((labels - 1) << LabelColumnShift));
    logical.textOffset = static_cast<std::uint16_t>(record.textOffset + LogicalHeaderLength);
    logical.textLength = static_cast<std::uint16_t>(record.textLength - LogicalHeaderLength);
    if (!IsLogicalText(text + logical.textOffset, logical.textLength))
        return std::nullopt;
    return logical;
}

std::optional<LogicalTitle> ReadLogicalTitle(const std::uint8_t* text, std::uint8_t style,
                                             std::uint32_t titleOffset, std::uint32_t titleLength) {
    if (text == nullptr || !IsLogicalForm(style) || titleLength < 1)
        return std::nullopt;
    // An own style without a font key, or itself marked, is no entry's.
    const std::uint8_t own = text[titleOffset];
    if (IsLogicalForm(own) || (own & FontKeyMask) == 0)
        return std::nullopt;
    LogicalTitle title{};
    // The shown and open bits are the marked byte's, where the entry walk of
    // the described form keeps them; the font key is the own style's.
    title.style = static_cast<std::uint8_t>((style & LogicalFormKeptBits) | (own & FontKeyMask));
    title.textOffset = titleOffset + 1;
    title.textLength = titleLength - 1;
    if (!IsLogicalText(text + title.textOffset, title.textLength))
        return std::nullopt;
    return title;
}

/*
 * Turns a highlight into a little-endian byte string and back. Both directions apply the same
 * limit check, so what EncodeHighlight produces is accepted by DecodeHighlight. A fixed header
 * comes first, then the quote, a 16-bit count of note units and the note; the two functions must
 * keep this layout in step. A refusal is an empty vector when encoding and nullopt when decoding.
 */
#include "notes/highlight_record.h"

namespace {

constexpr std::size_t HeaderBytes = 19;  // up to and with the quote's length

void Put16(std::vector<std::uint8_t>& out, std::uint32_t value) {
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

std::uint32_t Get16(const std::uint8_t* at) {
    return static_cast<std::uint32_t>(at[0]) | (static_cast<std::uint32_t>(at[1]) << 8);
}

// Start is compared with end before the subtraction, so the difference is positive when it is cast
// to size_t. A passage [10, 15) allows a quote of at most 5 bytes.
bool WithinLimits(const Highlight& h) {
    return h.article != 0 && h.start < h.end && h.colour < HighlightColourCount &&
           !h.quote.empty() && h.quote.size() <= MaxQuoteBytes &&
           h.quote.size() <= static_cast<std::size_t>(h.end - h.start) &&
           h.note.size() <= MaxNoteUnits;
}

}  // namespace

bool operator==(const Highlight& a, const Highlight& b) {
    return a.article == b.article && a.start == b.start && a.end == b.end && a.colour == b.colour &&
           a.time == b.time && a.note == b.note && a.quote == b.quote;
}

std::vector<std::uint8_t> EncodeHighlight(const Highlight& h) {
    std::vector<std::uint8_t> out;
    if (!WithinLimits(h)) {
        return out;
    }
    out.reserve(HeaderBytes + h.quote.size() + 2 + 2 * h.note.size());
    Put16(out, HighlightFormVersion);
    Put16(out, h.article);
    Put16(out, h.start);
    Put16(out, h.end);
    out.push_back(h.colour);
    // Byte 9 of the header; DecodeHighlight refuses a value where it is not zero.
    out.push_back(0);
    for (int shift = 0; shift < 64; shift += 8) {
        out.push_back(static_cast<std::uint8_t>(h.time >> shift));
    }
    out.push_back(static_cast<std::uint8_t>(h.quote.size()));
    out.insert(out.end(), h.quote.begin(), h.quote.end());
    Put16(out, static_cast<std::uint32_t>(h.note.size()));
    for (const char16_t unit : h.note) {
        Put16(out, unit);
    }
    return out;
}

std::optional<Highlight> DecodeHighlight(const std::uint8_t* data, std::size_t size) {
    if (data == nullptr || size < HeaderBytes || Get16(data) != HighlightFormVersion ||
        data[9] != 0) {
        return std::nullopt;
    }
    Highlight h;
    h.article = static_cast<std::uint16_t>(Get16(data + 2));
    h.start = static_cast<std::uint16_t>(Get16(data + 4));
    h.end = static_cast<std::uint16_t>(Get16(data + 6));
    h.colour = data[8];
    for (int i = 0; i < 8; ++i) {
        // Widened before the shift, since shifts of up to 56 bits would not fit an int.
        h.time |= static_cast<std::uint64_t>(data[10 + i]) << (8 * i);
    }
    const std::size_t quoteSize = data[18];
    // The note's count must lie inside the value before it is read below.
    if (size < HeaderBytes + quoteSize + 2) {
        return std::nullopt;
    }
    h.quote.assign(data + HeaderBytes, data + HeaderBytes + quoteSize);
    const std::uint8_t* noteAt = data + HeaderBytes + quoteSize;
    // With a 5-byte quote and 3 note units, the size must be exactly 19 + 5 + 2 + 6 = 32.
    const std::size_t noteUnits = Get16(noteAt);
    // The note is the rest of the value exactly: a cut or padded value is damaged.
    if (noteUnits > MaxNoteUnits || size != HeaderBytes + quoteSize + 2 + 2 * noteUnits) {
        return std::nullopt;
    }
    h.note.resize(noteUnits);
    for (std::size_t i = 0; i < noteUnits; ++i) {
        h.note[i] = static_cast<char16_t>(Get16(noteAt + 2 + 2 * i));
    }
    // The sizes agree by now, but the article, range, colour and quote length are still unchecked
    // input.
    if (!WithinLimits(h)) {
        return std::nullopt;
    }
    return h;
}

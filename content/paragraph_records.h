// Walks the paragraph records of an ArticleText: style byte, layout byte,
// zero-terminated text, next record. Every reader of the format uses this.
#pragma once

#include <cstdint>
#include <cstring>
#include <optional>

#include "content/article_text.h"

struct ParagraphRecord {
    std::uint16_t offset;  // of the style byte
    std::uint8_t style;    // non-zero
    std::uint8_t layout;
    std::uint16_t textOffset;  // first text byte
    std::uint16_t textLength;  // bytes before the text's terminating zero
    std::uint16_t nextOffset;  // where the next record starts
};

// The record at `offset`, or nothing at the end mark (a zero style byte) or
// when the record does not fit inside `length` bytes. A text that runs into
// the end of the data ends there, as if terminated. The offset is taken in
// 32 bits: one computed past the last record of a 65,535-byte text is past
// the end and ends the walk, where a 16-bit one would wrap to the start.
// Inline: a walk over a whole book calls it once per paragraph.
inline std::optional<ParagraphRecord> ReadParagraphRecord(const std::uint8_t* text,
                                                          std::uint16_t length,
                                                          std::uint32_t offset) {
    // A record needs at least its two header bytes inside the data.
    if (text == nullptr || offset + 2 > length) {
        return std::nullopt;
    }
    const std::uint8_t style = text[offset];
    if (style == 0) {
        return std::nullopt;
    }
    ParagraphRecord record{};
    // Every offset below fits in 16 bits: offset + 2 <= length <= 0xFFFF.
    record.offset = static_cast<std::uint16_t>(offset);
    record.style = style;
    record.layout = text[offset + 1];
    record.textOffset = static_cast<std::uint16_t>(offset + 2);
    // memchr: the walk over a whole book is mostly this scan.
    const std::uint8_t* from = text + record.textOffset;
    const void* zero = std::memchr(from, 0, length - record.textOffset);
    const std::uint32_t end =
        zero != nullptr ? static_cast<std::uint32_t>(static_cast<const std::uint8_t*>(zero) - text)
                        : length;
    record.textLength = static_cast<std::uint16_t>(end - record.textOffset);
    // Past the terminator; a text cut by the end of the data leaves the walk
    // at `length`, where the next read finds nothing.
    record.nextOffset = static_cast<std::uint16_t>(end < length ? end + 1 : length);
    return record;
}

inline std::optional<ParagraphRecord> FirstParagraph(const ArticleText& text) {
    return ReadParagraphRecord(text.data(), text.length, 0);
}

inline std::optional<ParagraphRecord> NextParagraph(const std::uint8_t* text, std::uint16_t length,
                                                    const ParagraphRecord& record) {
    return ReadParagraphRecord(text, length, record.nextOffset);
}

// Where the walk goes on after an empty rule (layout byte 0): right after
// its first text byte, which is the terminator of a well-formed one.
inline std::optional<ParagraphRecord> AfterEmptyRule(const std::uint8_t* text, std::uint16_t length,
                                                     const ParagraphRecord& rule) {
    return ReadParagraphRecord(text, length, std::uint32_t{rule.textOffset} + 1);
}

// The layout's acceptance rule: the first record exists and is either a rule
// or a text record with a non-empty text.
bool HasWellFormedStart(const std::uint8_t* text, std::uint16_t length);

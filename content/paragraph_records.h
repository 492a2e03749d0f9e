// Walks the paragraph records of an ArticleText: style byte, layout byte,
// zero-terminated text, next record. Every reader of the format uses this.
#pragma once

#include <cstdint>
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
std::optional<ParagraphRecord> ReadParagraphRecord(const std::uint8_t* text, std::uint16_t length,
                                                   std::uint32_t offset);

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

// Text records in the logical form: the paragraph's text in reading order,
// as UTF-8 of characters of the Basic Multilingual Plane, for what the
// visual-order form cannot hold (marks, other scripts, numbers with points).
//
//   style byte   LogicalFormMark | the paragraph's alignment and gap bits
//   layout byte  the paragraph's own style byte (0x10: right to left)
//   text         1 + indent (1..64), 1 + label columns (1..4), UTF-8, zero
//
// Every byte of the text is non-zero, so the record walk of the described
// records passes over it (as a rule with a non-zero layout byte).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "content/paragraph_records.h"

struct LogicalRecord {
    std::uint8_t style;        // the paragraph's style byte
    std::uint8_t layout;       // indent and label columns, as a described record's
    std::uint16_t textOffset;  // first UTF-8 byte
    std::uint16_t textLength;  // UTF-8 bytes
};

inline constexpr std::uint16_t LogicalHeaderLength = 2;  // indent, label columns

// The record as a logical-form one, or nothing when it is not one or is
// damaged (header out of range, alignment bits that disagree, a paragraph
// style that is a rule or itself marked, text that is not well-formed UTF-8
// of characters a book holds).
std::optional<LogicalRecord> ReadLogicalRecord(const std::uint8_t* text,
                                               const ParagraphRecord& record);

// A table-of-contents title in the logical form: after the entry's id, a
// paragraph record whose style byte is LogicalFormMark with the entry's shown
// and open bits, the level, then the entry's own style byte and the title's
// reading order in UTF-8, a zero.
struct LogicalTitle {
    std::uint8_t style;        // the marked byte's shown and open bits, the own style's font key
    std::uint32_t textOffset;  // first UTF-8 byte
    std::uint32_t textLength;  // UTF-8 bytes
};

// The entry's title as a logical-form one, or nothing when it is not one or
// is damaged (no own style, an own style that is itself marked or has no
// font key, text that is not well-formed UTF-8 of characters a book holds). `style` is the entry's
// style byte; the `titleLength` bytes at `titleOffset` follow its level (a
// joined table of contents passes 65,535 bytes, so the offsets are 32-bit).
std::optional<LogicalTitle> ReadLogicalTitle(const std::uint8_t* text, std::uint8_t style,
                                             std::uint32_t titleOffset, std::uint32_t titleLength);

inline bool IsRightToLeft(const LogicalRecord& record) {
    return (record.style & StyleVisualOrder) != 0;
}

// Whether a character can stand in a logical-form text: not a control, a
// surrogate, a noncharacter, a line or paragraph separator.
bool IsHoldableCharacter(char32_t c);

// Whether `length` bytes are well-formed UTF-8 (shortest forms) of holdable
// characters of the Basic Multilingual Plane.
bool IsLogicalText(const std::uint8_t* bytes, std::size_t length);

// Decodes a text that IsLogicalText accepts into UTF-16 (one unit per
// character); `unitBytes`, when given, gets each unit's byte offset from
// `bytes`. Returns the units written; `out` holds at least `length`.
std::size_t DecodeLogicalText(const std::uint8_t* bytes, std::size_t length, char16_t* out,
                              std::uint16_t* unitBytes);

// The style byte and text order of each kind of source record.
#pragma once

#include <cstdint>

#include "tools/book_source.h"
#include "tools/stored_text.h"

inline std::uint8_t StyleByte(RecordKind kind) {
    switch (kind) {
        case RecordKind::UpperHeading:
            return 0xDC;  // centred, large bold, gap
        case RecordKind::Heading:
            return 0xD1;  // centred, regular, gap
        case RecordKind::Subheading:
            return 0xD2;  // centred, small, gap
        case RecordKind::Body:
            return 0xB1;  // right-aligned, regular, gap
        case RecordKind::Numbered:
            return 0xB2;  // right-aligned, small, gap
        case RecordKind::Continued:
            return 0xB2;
        case RecordKind::Rule:
            return 0xC7;  // centred rule, gap
        case RecordKind::Line:
            return 0x81;  // left, logical order, gap
        case RecordKind::SmallLine:
            return 0x82;  // the same, small
    }
    return 0;
}

inline TextOrder OrderOf(RecordKind kind) {
    return kind == RecordKind::Line || kind == RecordKind::SmallLine ? TextOrder::Logical
                                                                     : TextOrder::Visual;
}

// Label column count 1 (layout bits 6..7) for labelled paragraphs and their
// continuations.
inline constexpr std::uint8_t LabelColumnBits = 0x40;

inline constexpr std::uint8_t RuleShort = 0xAC;  // 24 % of the width
inline constexpr std::uint8_t RuleFull = 0xD2;   // 100 %

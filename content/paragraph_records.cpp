#include "content/paragraph_records.h"

std::optional<ParagraphRecord> ReadParagraphRecord(const std::uint8_t* text, std::uint16_t length,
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
    std::uint32_t end = record.textOffset;
    while (end < length && text[end] != 0) {
        ++end;
    }
    record.textLength = static_cast<std::uint16_t>(end - record.textOffset);
    // Past the terminator; a text cut by the end of the data leaves the walk
    // at `length`, where the next read finds nothing.
    record.nextOffset = static_cast<std::uint16_t>(end < length ? end + 1 : length);
    return record;
}

bool HasWellFormedStart(const std::uint8_t* text, std::uint16_t length) {
    const std::optional<ParagraphRecord> first = ReadParagraphRecord(text, length, 0);
    if (!first) {
        return false;
    }
    return IsRuleStyle(first->style) || first->textLength > 0;
}

/*
 * Accepts or refuses a text by its first record alone, leaving later records unchecked.
 */
#include "content/paragraph_records.h"

bool HasWellFormedStart(const std::uint8_t* text, std::uint16_t length) {
    const std::optional<ParagraphRecord> first = ReadParagraphRecord(text, length, 0);
    if (!first) {
        return false;
    }
    return IsRuleStyle(first->style) || first->textLength > 0;
}

// Arbitrary bytes as an article's text: every record the logical form's
// reader accepts lies inside its record, and its text decodes to characters a
// book holds that encode back to the very bytes stored.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "content/logical_record.h"
#include "content/paragraph_records.h"

namespace {

void Encode(std::vector<std::uint8_t>& out, char16_t unit) {
    if (unit < 0x80) {
        out.push_back(static_cast<std::uint8_t>(unit));
    } else if (unit < 0x800) {
        out.push_back(static_cast<std::uint8_t>(0xC0 | (unit >> 6)));
        out.push_back(static_cast<std::uint8_t>(0x80 | (unit & 0x3F)));
    } else {
        out.push_back(static_cast<std::uint8_t>(0xE0 | (unit >> 12)));
        out.push_back(static_cast<std::uint8_t>(0x80 | ((unit >> 6) & 0x3F)));
        out.push_back(static_cast<std::uint8_t>(0x80 | (unit & 0x3F)));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 0xFFFF)
        return 0;
    // As UnCompress leaves it: the text, then two zero bytes.
    std::vector<std::uint8_t> text(data, data + size);
    text.push_back(0);
    text.push_back(0);
    const auto length = static_cast<std::uint16_t>(size);
    for (auto record = ReadParagraphRecord(text.data(), length, 0); record;
         record = NextParagraph(text.data(), length, *record)) {
        const auto logical = ReadLogicalRecord(text.data(), *record);
        if (!logical)
            continue;
        if (logical->textOffset != record->textOffset + LogicalHeaderLength ||
            logical->textOffset + logical->textLength != record->textOffset + record->textLength)
            std::abort();
        if (IsRuleStyle(logical->style) || logical->style == 0)
            std::abort();
        const std::uint8_t* bytes = text.data() + logical->textOffset;
        std::vector<char16_t> units(logical->textLength + 1u);
        std::vector<std::uint16_t> offsets(logical->textLength + 1u);
        const std::size_t count =
            DecodeLogicalText(bytes, logical->textLength, units.data(), offsets.data());
        std::vector<std::uint8_t> encoded;
        for (std::size_t i = 0; i < count; ++i) {
            if (!IsHoldableCharacter(units[i]) || offsets[i] != encoded.size())
                std::abort();
            Encode(encoded, units[i]);
        }
        if (encoded != std::vector<std::uint8_t>(bytes, bytes + logical->textLength))
            std::abort();
    }
    return 0;
}

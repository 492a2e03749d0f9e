// A decompressed article (or table of contents): a run of paragraph records.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <memory>

struct FreeDeleter {
    void operator()(void* block) const { std::free(block); }
};

// The text as UnCompress returns it: `length` bytes, then a zero byte at
// [length] and one more zero byte, in a block of length + 2 from malloc.
// An article's text (one resource) holds at most 65,535 bytes; the table of
// contents joined from several resources (chooser/toc_parts.h) may hold more.
struct ArticleText {
    std::unique_ptr<std::uint8_t[], FreeDeleter> bytes;
    std::uint32_t length = 0;

    explicit operator bool() const { return bytes != nullptr; }
    const std::uint8_t* data() const { return bytes.get(); }
};

// Style byte bits.
inline constexpr std::uint8_t StyleRule = 0x07;  // all three set: a horizontal rule
inline constexpr std::uint8_t StyleRegular = 0x01;
inline constexpr std::uint8_t StyleSmall = 0x02;
inline constexpr std::uint8_t StyleLarge = 0x04;
inline constexpr std::uint8_t StyleBold = 0x08;
inline constexpr std::uint8_t StyleVisualOrder = 0x10;
inline constexpr std::uint8_t AlignMask = 0x60;
inline constexpr std::uint8_t AlignRight = 0x20;
inline constexpr std::uint8_t AlignCenter = 0x40;
inline constexpr std::uint8_t StyleParagraphGap = 0x80;
inline constexpr std::uint8_t FontKeyMask = 0x1F;

// Layout byte of a text record.
inline constexpr std::uint8_t IndentMask = 0x3F;
inline constexpr int LabelColumnShift = 6;

// Stored letter codes: the 27 Hebrew letters are 0x61..0x7B; 0x7E in a
// visual-order record stands for '{'.
inline constexpr std::uint8_t FirstLetterCode = 0x61;
inline constexpr std::uint8_t LastLetterCode = 0x7B;
inline constexpr std::uint8_t StoredBraceCode = 0x7E;

// A record in the logical form (content/logical_record.h): its font key bits
// are all set, which no described record has (a rule's other key bits mean
// nothing), so every reader of the described records takes it for a rule.
// The style byte keeps the paragraph's alignment and gap bits.
inline constexpr std::uint8_t LogicalFormMark = 0x1F;
inline constexpr std::uint8_t LogicalFormKeptBits = AlignMask | StyleParagraphGap;

inline bool IsLogicalForm(std::uint8_t style) {
    return (style & FontKeyMask) == LogicalFormMark;
}

inline bool IsRuleStyle(std::uint8_t style) {
    return (style & StyleRule) == StyleRule;
}
inline int LabelColumns(std::uint8_t layout) {
    return layout >> LabelColumnShift;
}
inline int IndentPixels(std::uint8_t layout) {
    return layout & IndentMask;
}

/*
 * Turns article and table of contents bytes into readable UTF-8 lines. The decode functions place
 * resource bytes in an in-memory source and run the content loaders on it. The dump functions walk
 * decompressed text entry by entry and write a line for each one shown; with records set, the
 * entry's leading values come before its text. Logical forms are copied as they are, while other
 * texts go through ToReadingUtf8.
 */
#include "tools/book_dump.h"

#include <cstdio>
#include <string_view>

#include "chooser/toc_parts.h"
#include "content/load_article.h"
#include "content/logical_record.h"
#include "content/paragraph_records.h"
#include "content/resource_source.h"
#include "content/toc_parts.h"
#include "tools/book_resource.h"
#include "tools/stored_text.h"

namespace {

// Pads to at least the given number of digits and does not cut longer values: Hex(10, 2) is "0A",
// Hex(0x1234, 2) is "1234".
std::string Hex(unsigned value, int digits) {
    char text[8];
    std::snprintf(text, sizeof text, "%0*X", digits, value);
    return text;
}

std::string_view Stretch(const std::uint8_t* text, std::size_t offset, std::size_t length) {
    return {reinterpret_cast<const char*>(text) + offset, length};
}

// Length of the zero-terminated string at `offset`, cut at `length`.
std::size_t TitleLength(const std::uint8_t* text, std::size_t length, std::size_t offset) {
    std::size_t end = offset;
    while (end < length && text[end] != 0)
        ++end;
    return end - offset;
}

}  // namespace

std::string DumpArticle(const std::uint8_t* text, std::uint32_t wholeLength, bool records) {
    // An article's text is one resource: at most 65,535 bytes.
    const auto length = static_cast<std::uint16_t>(wholeLength);
    std::string out;
    for (auto record = ReadParagraphRecord(text, length, 0); record;
         record = NextParagraph(text, length, *record)) {
        const auto logical = ReadLogicalRecord(text, *record);
        if (logical) {
            if (records) {
                out += Hex(record->style, 2) + " " + Hex(record->layout, 2) + " " +
                       Hex(text[record->textOffset], 2) + " " +
                       Hex(text[record->textOffset + 1], 2) + " ";
            }
            // The logical form's text is its reading order in UTF-8 already.
            out += Stretch(text, logical->textOffset, logical->textLength);
            out += "\n";
            continue;
        }
        // A rule has no text to print: with records it gives a line of its style and layout bytes,
        // without them no line at all.
        const bool rule = IsRuleStyle(record->style);
        if (records) {
            out += Hex(record->style, 2) + " " + Hex(record->layout, 2);
        } else if (rule) {
            continue;
        }
        if (!rule) {
            const TextOrder order =
                (record->style & StyleVisualOrder) != 0 ? TextOrder::Visual : TextOrder::Logical;
            if (records)
                out += " ";
            out += ToReadingUtf8(Stretch(text, record->textOffset, record->textLength), order);
        }
        out += "\n";
    }
    return out;
}

std::string DumpTableOfContents(const std::uint8_t* text, std::uint32_t length, bool records) {
    std::string out;
    constexpr std::size_t HeaderSize = 4;
    std::size_t offset = 0;
    // An entry is a two-byte id, low byte first, two single bytes and a zero-terminated title. A
    // zero in the third byte ends the list.
    while (offset + HeaderSize <= length && text[offset + 2] != 0) {
        const unsigned id = text[offset] | (text[offset + 1] << 8);
        const std::size_t titleLength = TitleLength(text, length, offset + HeaderSize);
        if (records) {
            out += Hex(id, 4) + " " + Hex(text[offset + 2], 2) + " " +
                   std::to_string(text[offset + 3]) + " ";
        }
        if (const auto logical = ReadLogicalTitle(text, text[offset + 2],
                                                  static_cast<std::uint32_t>(offset + HeaderSize),
                                                  static_cast<std::uint32_t>(titleLength))) {
            // The logical form's title is its reading order in UTF-8 already.
            if (records)
                out += Hex(logical->style, 2) + " ";
            out += Stretch(text, logical->textOffset, logical->textLength);
        } else {
            out +=
                ToReadingUtf8(Stretch(text, offset + HeaderSize, titleLength), TextOrder::Visual);
        }
        out += "\n";
        // The 1 steps over the terminator: a three-byte title makes an entry of 4 + 3 + 1 = 8
        // bytes. For a title cut by the end of the text, offset passes length and the loop ends.
        offset += HeaderSize + titleLength + 1;
    }
    return out;
}

ArticleText DecodeResourceFile(const std::vector<std::uint8_t>& bytes, std::int32_t& error) {
    MemoryResourceSource source;
    // Whatever number the resource had, its bytes are put under article 1, which is then loaded.
    source.Put(ArticleResourceId(1), bytes);
    error = 0;
    return LoadArticle(source, 1, &error);
}

bool IsTableOfContentsRecord(const std::vector<std::uint8_t>& bytes) {
    // The size check comes first because bytes 2 to 5 are read. Numbers here are high byte first:
    // 0x01, 0x02 give 0x0102.
    return bytes.size() >= 6 &&
           IsTocPartNumbers(static_cast<std::uint16_t>(bytes[2] << 8 | bytes[3]),
                            static_cast<std::uint16_t>(bytes[4] << 8 | bytes[5]));
}

ArticleText DecodeTableOfContents(
    const std::function<std::optional<std::vector<std::uint8_t>>(std::uint16_t id)>& read,
    std::int32_t& error) {
    MemoryResourceSource source;
    for (int part = 1; part <= MaxTocParts; ++part) {
        auto bytes = read(TocPartResourceId(part));
        // Parts are read in order up to the first missing one, so a part after a gap is not
        // loaded.
        if (!bytes) {
            break;
        }
        source.Put(TocPartResourceId(part), std::move(*bytes));
    }
    error = 0;
    return LoadTableOfContents(source, &error);
}

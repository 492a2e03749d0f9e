#include "chooser/toc_text.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "content/logical_record.h"
#include "search/hit_context.h"

namespace {

constexpr char HeaderTitle[] = "jiyu";
constexpr std::uint32_t HeaderLength = TocHeaderSize + 4 + 1;

// The first article entry of `toc` for article n (the whole id compared
// with 0x4000 + n); only numbers an article id can carry are looked up.
std::optional<TocEntry> FindArticleEntry(const ArticleText& toc, std::uint16_t n) {
    if (!toc || n == 0 || n > TocNumberMask) {
        return std::nullopt;
    }
    const auto wanted = static_cast<std::uint16_t>(TocArticleBit + n);
    for (auto entry = ReadTocEntry(toc.data(), toc.length, 0); entry;
         entry = ReadTocEntry(toc.data(), toc.length, entry->nextOffset)) {
        if (entry->id == wanted) {
            return entry;
        }
    }
    return std::nullopt;
}

// An entry with `style`; a logical title keeps its form, with `style` as its
// own style behind the mark.
void PutEntry(std::vector<std::uint8_t>& out, std::uint16_t id, std::uint8_t style,
              std::uint8_t level, const std::uint8_t* title, std::uint32_t titleLength,
              bool logical = false) {
    out.push_back(static_cast<std::uint8_t>(id & 0xFF));
    out.push_back(static_cast<std::uint8_t>(id >> 8));
    if (logical) {
        out.push_back(static_cast<std::uint8_t>(LogicalFormMark | (style & LogicalFormKeptBits)));
        out.push_back(level);
        out.push_back(style);
    } else {
        out.push_back(style);
        out.push_back(level);
    }
    out.insert(out.end(), title, title + titleLength);
    out.push_back(0);
}

// A block of `length` bytes plus the two zero bytes every text ends with.
ArticleText NewText(const std::vector<std::uint8_t>& bytes) {
    ArticleText text;
    auto* block = static_cast<std::uint8_t*>(std::calloc(bytes.size() + 2, 1));
    if (block == nullptr) {
        return text;
    }
    std::memcpy(block, bytes.data(), bytes.size());
    text.bytes.reset(block);
    text.length = static_cast<std::uint32_t>(bytes.size());
    return text;
}

}  // namespace

std::optional<TocEntry> ReadTocEntry(const std::uint8_t* text, std::uint32_t length,
                                     std::uint32_t offset) {
    // 64-bit sums: an offset near the 32-bit end must not wrap to the start.
    if (text == nullptr || std::uint64_t{offset} + TocHeaderSize > length) {
        return std::nullopt;
    }
    // After the id an entry is a paragraph record: style, level, title.
    const std::uint8_t style = text[offset + 2];
    if (style == 0) {
        return std::nullopt;
    }
    TocEntry entry{};
    entry.offset = offset;
    entry.id = static_cast<std::uint16_t>(text[offset] | text[offset + 1] << 8);
    entry.style = style;
    entry.level = text[offset + 3];
    entry.titleOffset = offset + TocHeaderSize;
    const void* zero = std::memchr(text + entry.titleOffset, 0, length - entry.titleOffset);
    const std::uint32_t end =
        zero != nullptr ? static_cast<std::uint32_t>(static_cast<const std::uint8_t*>(zero) - text)
                        : length;
    entry.titleLength = end - entry.titleOffset;
    // Past the zero; a title cut by the end of the data leaves the walk at
    // `length`, where the next read finds nothing.
    entry.nextOffset = end < length ? end + 1 : length;
    if (IsLogicalForm(style)) {
        if (const auto title =
                ReadLogicalTitle(text, style, entry.titleOffset, entry.titleLength)) {
            entry.style = title->style;
            entry.titleOffset = title->textOffset;
            entry.titleLength = title->textLength;
            entry.logical = true;
        } else {
            entry.titleLength = 0;
        }
    }
    return entry;
}

std::u16string TocTitleText(const std::uint8_t* text, const TocEntry& entry) {
    if (text == nullptr) {
        return {};
    }
    const std::uint8_t* title = text + entry.titleOffset;
    if (!entry.logical) {
        return ReadingOrderText(title, static_cast<std::int32_t>(entry.titleLength),
                                StyleVisualOrder);
    }
    std::u16string units(entry.titleLength, u'\0');
    units.resize(DecodeLogicalText(title, entry.titleLength, units.data(), nullptr));
    return units;
}

std::uint32_t TocEntriesLength(const std::uint8_t* text, std::uint32_t length) {
    std::uint32_t end = 0;
    for (auto entry = ReadTocEntry(text, length, 0); entry;
         entry = ReadTocEntry(text, length, entry->nextOffset)) {
        end = entry->nextOffset;
    }
    return end;
}

ArticleText AddBookmarkSection(ArticleText toc, const BookmarkList& bookmarks) {
    if (bookmarks.entries == nullptr || bookmarks.count == 0) {
        return toc;
    }
    const std::uint32_t tocLength = toc ? TocEntriesLength(toc.data(), toc.length) : 0;
    std::vector<std::uint8_t> section;
    PutEntry(section, BookmarksHeaderId, BookmarksHeaderStyle, 1,
             reinterpret_cast<const std::uint8_t*>(HeaderTitle), 4);
    for (std::uint32_t i = 0; i < bookmarks.count && bookmarks.entries[i] != 0; ++i) {
        const auto entry = FindArticleEntry(toc, bookmarks.entries[i]);
        if (!entry) {
            continue;
        }
        const std::uint64_t copyLength =
            TocHeaderSize + (entry->logical ? 1u : 0u) + std::uint64_t{entry->titleLength} + 1u;
        if (std::uint64_t{section.size()} + copyLength + tocLength + TocEndRecordSize >
            MaxTocTextLength) {
            continue;
        }
        PutEntry(section, entry->id, BookmarkCopyStyle, 2, toc.data() + entry->titleOffset,
                 entry->titleLength, entry->logical);
    }
    static_assert(HeaderLength == 9);
    if (toc) {
        section.insert(section.end(), toc.data(), toc.data() + tocLength);
    }
    section.insert(section.end(), TocEndRecordSize, 0);
    ArticleText combined = NewText(section);
    if (!combined) {
        return toc;
    }
    return combined;
}

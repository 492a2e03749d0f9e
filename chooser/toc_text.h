// The table-of-contents text: TocEntry records (a 16-bit id in front of a
// paragraph record whose layout byte is the level), ended by a zero style
// byte; and the bookmarks section that the chooser puts in front of it.
#pragma once

#include <cstdint>
#include <optional>

#include "base/app_state.h"
#include "content/article_text.h"

// Entry id bits.
inline constexpr std::uint16_t TocSectionBit = 0x8000;
inline constexpr std::uint16_t TocArticleBit = 0x4000;
inline constexpr std::uint16_t TocNumberMask = 0x3FFF;
// Style bits of an entry and of a row.
inline constexpr std::uint8_t TocShown = 0x80;
inline constexpr std::uint8_t TocOpen = 0x40;
inline constexpr std::uint8_t TocFontKeyMask = 0x1F;

inline constexpr std::uint16_t BookmarksHeaderId = 0x8877;
inline constexpr std::uint8_t BookmarksHeaderStyle = 0xC1;
inline constexpr std::uint8_t BookmarkCopyStyle = 0x81;
inline constexpr int TocHeaderSize = 4;
inline constexpr int TocEndRecordSize = 5;
// The table of contents is asked for as this article number.
inline constexpr int TableOfContentsArticle = 31767;

struct TocEntry {
    std::uint16_t offset;  // of the id
    std::uint16_t id;
    std::uint8_t style;  // non-zero
    std::uint8_t level;
    std::uint16_t titleOffset;
    std::uint16_t titleLength;  // bytes before the title's zero
    std::uint16_t nextOffset;
};

// The entry at `offset`, or nothing at the end record or when its header
// does not fit inside `length` bytes; a title cut by the end of the data
// ends there. Reads through the paragraph record walker.
std::optional<TocEntry> ReadTocEntry(const std::uint8_t* text, std::uint16_t length,
                                     std::uint32_t offset);

// Bytes of the entries before the end record (or before the end of the data).
std::uint16_t TocEntriesLength(const std::uint8_t* text, std::uint16_t length);

// The combined text: a bookmarks section (header "jiyu" and a copy of the
// entry of every bookmarked article, in list order) in front of `toc`, or
// `toc` unchanged without bookmarks. Takes `toc`; without a table of
// contents the result is the section alone. Numbers without an article
// entry are left out; so are copies that would make the text longer than
// 65,535 bytes.
ArticleText AddBookmarkSection(ArticleText toc, const BookmarkList& bookmarks);

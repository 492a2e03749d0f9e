// The table-of-contents text: TocEntry records (a 16-bit id in front of a
// paragraph record whose layout byte is the level), ended by a zero style
// byte; and the bookmarks section that the chooser puts in front of it.
// A title is stored in visual order, or in the logical form
// (content/logical_record.h, ReadLogicalTitle) when it needs more.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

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
// The most a combined text may hold (its block is two bytes longer).
inline constexpr std::uint32_t MaxTocTextLength = 0xFFFFFFF0u;

// Offsets are 32-bit: a table joined from several resources passes 65,535
// bytes.
struct TocEntry {
    std::uint32_t offset;  // of the id
    std::uint16_t id;
    std::uint8_t style;  // non-zero; a logical title's own style
    std::uint8_t level;
    std::uint32_t titleOffset;
    std::uint32_t titleLength;  // bytes before the title's zero
    std::uint32_t nextOffset;
    bool logical;  // the title is UTF-8 in reading order
};

// The entry at `offset`, or nothing at the end record or when its header
// does not fit inside `length` bytes; a title cut by the end of the data
// ends there, as the paragraph record walker ends a record (with 32-bit
// offsets: a joined table passes 65,535 bytes). A damaged logical title
// reads as an empty one (the entry has no rows; the walk goes on).
std::optional<TocEntry> ReadTocEntry(const std::uint8_t* text, std::uint32_t length,
                                     std::uint32_t offset);

// A title in reading order, Hebrew letters as Unicode: the UTF-8 of a
// logical title decoded (marks and all); a visual-order title turned around.
std::u16string TocTitleText(const std::uint8_t* text, const TocEntry& entry);

// Bytes of the entries before the end record (or before the end of the data).
std::uint32_t TocEntriesLength(const std::uint8_t* text, std::uint32_t length);

// The combined text: a bookmarks section (header "jiyu" and a copy of the
// entry of every bookmarked article, in list order) in front of `toc`, or
// `toc` unchanged without bookmarks. Takes `toc`; without a table of
// contents the result is the section alone. Numbers without an article
// entry are left out; so are copies that would make the text longer than
// MaxTocTextLength.
ArticleText AddBookmarkSection(ArticleText toc, const BookmarkList& bookmarks);

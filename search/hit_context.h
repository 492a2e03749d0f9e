// What a row of the search results shows of a hit: the words around it and
// its article's title, in reading order with Unicode Hebrew letters. The
// list keeps each hit's stretch as stored bytes and turns it into text only
// for the rows that are shown.
#pragma once

#include <cstdint>
#include <string>

#include "content/article_text.h"
#include "content/paragraph_records.h"
#include "search/find_in_text.h"

// Stored bytes taken on each side of a hit, before the cut back to whole words.
inline constexpr std::uint32_t ContextReach = 32;
// A longer hit (a '*' can span a paragraph) keeps this many bytes of each end.
inline constexpr std::uint32_t HitEndReach = 20;

// Marks around the hit, and where the paragraph (or a long hit) goes on
// beyond what is shown.
inline constexpr char16_t HitOpenMark[] = u"\u00AB";
inline constexpr char16_t HitCloseMark[] = u"\u00BB";
inline constexpr char16_t ContextCutMark[] = u"...";

// A hit's stretch of its paragraph, kept in a pool of stored bytes: the
// bytes below the hit, the hit's low end, its high end (0 when the low end
// holds the whole hit), the bytes above it.
struct StoredContext {
    std::uint32_t start = 0;  // into the pool
    std::uint8_t below = 0;
    std::uint8_t hitLow = 0;
    std::uint8_t hitHigh = 0;
    std::uint8_t above = 0;
    std::uint8_t style = 0;  // the record's: its order
    bool cutBelow = false;   // the paragraph goes on below what is kept
    bool cutAbove = false;
};

// Keeps the hit's paragraph around it in `pool`: up to ContextReach bytes
// on each side, cut back to whole words where the paragraph goes on.
StoredContext KeepContext(const ArticleText& text, const ParagraphRecord& record,
                          const TextHit& hit, std::string* pool);

// The kept stretch in reading order: "..." where the paragraph goes on, the
// hit between the two marks ("..." inside a long one).
std::u16string ContextText(const std::string& pool, const StoredContext& context);

// The article's heading, or its upper heading when it has none; empty when
// it has neither.
std::u16string ArticleTitle(const ArticleText& text);

// Stored bytes of a record of `style` as read: visual order turned into
// reading order, letters as Unicode Hebrew; logical-order bytes unchanged.
std::u16string ReadingOrderText(const std::uint8_t* bytes, std::int32_t count, std::uint8_t style);

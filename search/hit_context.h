// What a row of the search results shows of a hit: the words around it and
// its article's title, with Unicode Hebrew letters, in reading order and in
// the order they are drawn. The list keeps each hit's stretch as stored
// bytes and turns it into text only for the rows that are shown.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "content/article_text.h"
#include "content/paragraph_records.h"
#include "search/find_in_text.h"

// Stored bytes taken on each side of a hit, before the cut back to whole words.
inline constexpr std::uint32_t ContextReach = 32;
// A longer hit (a '*' can span a paragraph) keeps this many bytes of each end.
inline constexpr std::uint32_t HitEndReach = 20;

// Where the paragraph (or a long hit) goes on beyond what is shown.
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

// Characters [from, to) of a row's text.
struct TextSpan {
    std::uint32_t from = 0;
    std::uint32_t to = 0;
    friend bool operator==(const TextSpan&, const TextSpan&) = default;
};

// What a row shows of a text: the characters in reading order (the list's
// text, what a screen reader reads), and the same characters from left to
// right as they are drawn, glyph by glyph. The hit is one span of the
// drawn text; in reading order it is more than one where it cuts a run of
// digits or Latin letters and goes on beyond it (" 19" in "1948 ").
struct RowText {
    std::u16string text;
    std::vector<TextSpan> hit;  // in `text`, in order
    std::u16string drawn;
    TextSpan drawnHit;  // empty without a hit
    friend bool operator==(const RowText&, const RowText&) = default;
};

// The kept stretch as its row shows it: "..." where the paragraph goes on
// ("..." inside a long hit). The stretch is turned into reading order in one
// pass, so that a run of digits or Latin letters that the hit cuts keeps its
// order; the hit's characters in reading order follow from that turn.
RowText ContextRow(const std::string& pool, const StoredContext& context);

// The article's title as its row shows it (no hit): its heading, or its
// upper heading when it has none; empty when it has neither.
// A title's stored bytes of a record of `style` as its row shows them.
RowText TitleRow(const std::uint8_t* bytes, std::int32_t count, std::uint8_t style);

RowText ArticleTitleRow(const ArticleText& text);

// Stored bytes of a record of `style` as read: visual order turned into
// reading order, letters as Unicode Hebrew; logical-order bytes unchanged.
std::u16string ReadingOrderText(const std::uint8_t* bytes, std::int32_t count, std::uint8_t style);

// The same bytes from left to right as the view draws them: stored order,
// letters as Unicode Hebrew in a visual-order record.
std::u16string DrawnOrderText(const std::uint8_t* bytes, std::int32_t count, std::uint8_t style);

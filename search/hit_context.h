// What a row of the search results shows of a hit: the words around it and
// its article's title, in reading order with Unicode Hebrew letters.
#pragma once

#include <cstdint>
#include <string>

#include "content/article_text.h"
#include "content/paragraph_records.h"
#include "search/find_in_text.h"

// Stored bytes taken on each side of a hit, before the cut back to whole words.
inline constexpr std::uint32_t ContextReach = 32;

// Marks around the hit, and where the paragraph goes on beyond the context.
inline constexpr char16_t HitOpenMark[] = u"\u00AB";
inline constexpr char16_t HitCloseMark[] = u"\u00BB";
inline constexpr char16_t ContextCutMark[] = u"...";

// The hit's paragraph around it: up to ContextReach bytes on each side, cut
// back to whole words where the paragraph goes on (shown by "..."), the hit
// between the two marks.
std::u16string HitContext(const ArticleText& text, const ParagraphRecord& record,
                          const TextHit& hit);

// The article's heading, or its upper heading when it has none; empty when
// it has neither.
std::u16string ArticleTitle(const ArticleText& text);

// Stored bytes of a record of `style` as read: visual order turned into
// reading order, letters as Unicode Hebrew; logical-order bytes unchanged.
std::u16string ReadingOrderText(const std::uint8_t* bytes, std::int32_t count, std::uint8_t style);

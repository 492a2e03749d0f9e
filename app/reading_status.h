// What the status bar says of the reading place: the article's number of
// the book's count, its section's title and how far the screen is into it.
#pragma once

#include <cstdint>
#include <string>

#include "content/article_text.h"

struct ReadingStatus {
    std::u16string article;   // "Article 12 of 292"
    std::u16string section;   // reading order, Unicode Hebrew; empty without one
    std::u16string progress;  // "34%"
};

// The share of the article above the screen's top row: 0 % at the top, 100 %
// once the last row is on screen (also for an article that fits it).
std::int32_t ProgressPercent(std::uint16_t topRow, std::uint16_t maxTopRow);

ReadingStatus MakeReadingStatus(std::uint16_t article, int articleCount,
                                const std::u16string& section, std::uint16_t topRow,
                                std::uint16_t maxTopRow);

// The title of the nearest section above article `article` in the table of
// contents `toc`, in reading order; empty when the article has no entry or
// no section holds it.
std::u16string SectionTitleOf(const ArticleText& toc, std::uint16_t article);

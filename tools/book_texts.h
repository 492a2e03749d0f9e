// Turns a parsed book source into the decompressed texts of its resources:
// one article text per article and the table of contents.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/book_source.h"
#include "tools/diagnostic.h"

struct BookTexts {
    std::vector<std::string> articles;  // article n at [n - 1]
    std::string tableOfContents;
};

// BuildBookTexts' expected count that takes any count from 1 to
// MaxBookArticles.
inline constexpr int AnyArticleCount = 0;
inline constexpr std::size_t MaxTextLength = 65535;

// The records, the end mark and the two zero bytes of the tail.
std::string BuildArticleText(const SourceArticle& article);

// One entry per section (id 0x8000 + 0x3FFF - position) and per article
// (id 0x4000 + n), then the five zero bytes of the end record.
std::string BuildTableOfContentsText(const BookSource& book);

// Checks the book as a whole (its article count: `expectedArticles`, or any
// when AnyArticleCount; its identity) and builds its texts; faults go to
// `errors`.
BookTexts BuildBookTexts(const BookSource& book, int expectedArticles,
                         std::vector<Diagnostic>& errors);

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
    std::string tableOfContents;        // the whole table
    // The table in resources of at most 65,535 bytes: the whole table when
    // it fits, otherwise parts of whole entries, each with its end record.
    std::vector<std::string> tableOfContentsParts;
};

// BuildBookTexts' expected count that takes any count from 1 to
// MaxBookArticles.
inline constexpr int AnyArticleCount = 0;
inline constexpr std::size_t MaxTextLength = 65535;

// The records, the end mark and the two zero bytes of the tail.
std::string BuildArticleText(const SourceArticle& article);

// The sections' ids: 0x8000 + 0x3FFF - position while those numbers stay
// above the article numbers (every book of up to 0x3FFF entries less its
// articles); otherwise by order, 0x8000 + 0x3FFF - s for the s-th section
// (0x8877, the bookmarks header's, left out): the low 14 bits may then equal
// an article's number, and the reader tells the two apart by bits 15 and 14.
std::vector<std::uint16_t> SectionIds(const BookSource& book);

// One entry per section (SectionIds) and per article (id 0x4000 + n), then
// the five zero bytes of the end record.
std::string BuildTableOfContentsText(const BookSource& book);

// `toc` itself when it holds at most `partLength` bytes; otherwise parts of
// whole entries, each ended by its own end record and at most `partLength`
// long (an entry too long for one part makes a longer part of its own).
std::vector<std::string> SplitTableOfContents(const std::string& toc, std::size_t partLength);

// Checks the book as a whole (its article count: `expectedArticles`, or any
// when AnyArticleCount; its identity) and builds its texts; faults go to
// `errors`.
BookTexts BuildBookTexts(const BookSource& book, int expectedArticles,
                         std::vector<Diagnostic>& errors);

// Finding a highlight again when the book's text has changed under it: by its
// quote, in its own article first, then anywhere in the book.
#pragma once

#include <cstdint>
#include <vector>

#include "content/article_text.h"
#include "notes/highlight_record.h"

// The article's bytes in place order: byte p is the one stored where place p
// is (a visual-order record's text reversed, every other byte where it is).
std::vector<std::uint8_t> ReadingBytes(const ArticleText& text);

// The quote kept for the passage [start, end) of those bytes: its first
// MaxQuoteBytes bytes; empty when the passage is not inside them.
std::vector<std::uint8_t> QuoteOf(const std::vector<std::uint8_t>& reading, std::uint16_t start,
                                  std::uint16_t end);

enum class Anchoring { InPlace, Moved, NotFound };

// InPlace when the quote still stands at the highlight's start; otherwise
// the occurrence nearest to the old start takes it (Moved: start there, the
// same length cut at the text's end); NotFound leaves it as it was.
Anchoring AnchorInArticle(Highlight& highlight, const std::vector<std::uint8_t>& reading);

// The reading bytes of the book's articles, made on demand.
class BookReadings {
  public:
    virtual std::uint16_t ArticleCount() = 0;
    // Null when the article cannot be had.
    virtual const std::vector<std::uint8_t>* Reading(std::uint16_t article) = 0;

  protected:
    ~BookReadings() = default;
};

// AnchorInArticle in the highlight's article; failing that, the first other
// article (in book order) that holds the quote takes it (Moved).
Anchoring AnchorInBook(Highlight& highlight, BookReadings& book);

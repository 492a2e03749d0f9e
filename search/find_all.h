// Find All: every hit of the search string in the book, in reading order
// through the book (article 1 first; inside an article in the order that
// Search Again steps through them), each with its words around it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/app_state.h"
#include "content/article_text.h"
#include "search/find_in_text.h"
#include "search/hit_context.h"

// The most hits one list holds.
inline constexpr std::size_t FindAllHitCap = 10000;

struct FoundArticle {
    std::uint16_t article;
    RowText title;
};

struct FoundHit {
    std::uint16_t article;
    std::uint16_t articleIndex;  // into FoundHits::articles
    TextHit hit;
    StoredContext context;  // in FoundHits::contextBytes
};

struct FoundHits {
    std::vector<FoundHit> hits;
    std::vector<FoundArticle> articles;  // those with hits, in book order
    std::string contextBytes;            // every hit's stretch, as stored
    bool stopped = false;                // the cap was reached with more hits to come
    bool stoppedByReader = false;        // Esc or Stop ended the walk: the hits before it

    // The words around the hit, as its row shows them.
    RowText Context(const FoundHit& hit) const { return ContextRow(contextBytes, hit.context); }
    const RowText& Title(const FoundHit& hit) const { return articles[hit.articleIndex].title; }
};

// Adds the hits of article `article`'s text to `found`, in Search Again's
// order, until it holds `cap` hits; one more hit beyond that sets
// `stopped`. False once the list is full.
// `marked` as FindInText takes it.
bool CollectHitsInText(const ArticleText& text, std::uint16_t article, const std::uint8_t* pattern,
                       std::int32_t patternLength, std::size_t cap, FoundHits* found,
                       std::u16string_view marked = {});

// Adds one article's list (collected alone, with the same cap) to `found`
// as if its hits had been collected there: up to `cap` hits, `stopped` when
// one more is left.
void AppendArticleHits(const FoundHits& article, std::size_t cap, FoundHits* found);
// The same, the article's titles moved rather than copied.
void AppendArticleHits(FoundHits&& article, std::size_t cap, FoundHits* found);

// Every hit of the stored search string (up to its zero, at most 33 bytes)
// in articles 1 to the last, each loaded, searched and released on the
// walk's workers and added in book order; an article that cannot be loaded
// is skipped. A walk stopped by the reader keeps the hits of the articles
// before the stop (`stoppedByReader`). `owner` is the window the walk's
// watch keeps answering; `marked` as FindInText takes it.
FoundHits FindAllInBook(const std::uint8_t* searchString, std::size_t cap = FindAllHitCap,
                        WindowHandle owner = nullptr, std::u16string_view marked = {});

// The results window's status: "27 hits in 12 articles" ("1 hit in 1
// article"), and when the list was cut at the cap "; the search stopped
// after the first 10000", when the reader stopped it "; the search was
// stopped".
std::u16string FindAllStatusText(const FoundHits& found);

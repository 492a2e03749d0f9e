// One search step over the whole book.
#pragma once

#include <cstdint>

#include "base/app_state.h"
#include "search/find_in_text.h"

// Finds the next occurrence of the stored search string from the reader's
// position on: the rest of the current article, the following articles
// (wrapping from the last to the first), then the whole current article.
// A hit is shown (article made current, its line scrolled to the top,
// highlighted, the title box drawn): 1. With an empty search string
// nothing happens: 0. Found nowhere: "Not Found!" over `owner`, nothing
// changed: 0.
int SearchNext(WindowHandle owner);

// Shows a hit found earlier in article `article` (a row of Find All) exactly
// as SearchNext shows one: the article laid out and made current when the
// view does not show it, then the hit. 1 when shown, 0 when the article
// cannot be had or the hit lies outside it.
int ShowHitInArticle(std::uint16_t article, const TextHit& hit);

// "Not Found!" over `owner`, as a search that finds nothing says it.
void ShowNotFound(WindowHandle owner);

// One search step over the whole book.
#pragma once

#include "base/app_state.h"

// Finds the next occurrence of the stored search string from the reader's
// position on: the rest of the current article, the following articles
// (wrapping from the last to the first), then the whole current article.
// A hit is shown (article made current, its line scrolled to the top,
// highlighted, the title box drawn): 1. With an empty search string
// nothing happens: 0. Found nowhere: "Not Found!" over `owner`, nothing
// changed: 0.
int SearchNext(WindowHandle owner);

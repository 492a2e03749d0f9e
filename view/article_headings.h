// The heading records at the top of an article: an optional upper heading
// (0xCC, 0xDC) and the heading below it (0xC1, 0xD1). A heading in the
// logical form (its paragraph style one of those) comes with its text offset
// and length on its UTF-8 text; its style byte stays the marked one and its
// layout byte is the paragraph's style.
#pragma once

#include <optional>

#include "content/article_text.h"
#include "content/paragraph_records.h"

struct ArticleHeadings {
    std::optional<ParagraphRecord> upper;
    std::optional<ParagraphRecord> heading;
};

ArticleHeadings ReadArticleHeadings(const ArticleText& text);

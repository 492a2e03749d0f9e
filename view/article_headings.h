// The heading records at the top of an article: an optional upper heading
// (0xCC, 0xDC) and the heading below it (0xC1, 0xD1).
#pragma once

#include <optional>

#include "content/article_text.h"
#include "content/paragraph_records.h"

struct ArticleHeadings {
    std::optional<ParagraphRecord> upper;
    std::optional<ParagraphRecord> heading;
};

ArticleHeadings ReadArticleHeadings(const ArticleText& text);

// Finds an article's data resource and decompresses it.
#pragma once

#include <cstdint>

#include "content/article_text.h"
#include "content/resource_source.h"

// Article n is RT_RCDATA 1000 + n; 31767 gives the table of contents (32767).
// A number below 1 returns nothing and leaves `error` alone; every other
// failure sets `error` (when given) to the codes of uncompress.h.
ArticleText LoadArticle(int article, std::int32_t* error);
ArticleText LoadArticle(const ResourceSource& source, int article, std::int32_t* error);
// The same without UnCompress's message on a bad stream (error 5), for the
// search's worker threads; the window's thread shows it (ShowBufferError).
ArticleText LoadArticleQuietly(const ResourceSource& source, int article, std::int32_t* error);

inline constexpr std::size_t ResourceHeaderSize = 10;

// The table of contents as one text: resource 32767 and, in a book whose
// table does not fit one resource, its continuation parts (content/toc_parts.h)
// joined in order.
#pragma once

#include <cstdint>

#include "content/article_text.h"
#include "content/resource_source.h"

// A table in one resource comes back as LoadArticle gives it, byte for byte.
// A continued one is every part's entries and one end record. A part that is
// missing (error 1), carries the wrong numbers or is not whole entries ended
// by its end record at its last byte (error 3), or does not load
// (LoadArticle's code) refuses the whole table: nothing comes back and
// `error` (when given) is set.
ArticleText LoadTableOfContents(std::int32_t* error);
ArticleText LoadTableOfContents(const ResourceSource& source, std::int32_t* error);

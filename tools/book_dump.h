// Prints a compiled article or the table of contents in reading order, as
// UTF-8, one line per record or entry.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "content/article_text.h"

// Article: the text of every text record; rules are left out. With
// `records`, every record as "SS LL text" (style and layout in hex), rules too.
std::string DumpArticle(const std::uint8_t* text, std::uint16_t length, bool records);

// Table of contents: every entry's title. With `records`, "IIII SS L title"
// (id and style in hex, level).
std::string DumpTableOfContents(const std::uint8_t* text, std::uint16_t length, bool records);

// A resource file's bytes decoded by the reader's own LoadArticle; on failure
// nothing, with `error` set to its code.
ArticleText DecodeResourceFile(const std::vector<std::uint8_t>& bytes, std::int32_t& error);

// Numbers A and B of the table of contents (1 and 255).
bool IsTableOfContentsRecord(const std::vector<std::uint8_t>& bytes);

// Prints a compiled article or the table of contents in reading order, as
// UTF-8, one line per record or entry.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "content/article_text.h"

// Article: the text of every text record; rules are left out. With
// `records`, every record as "SS LL text" (style and layout in hex), rules too.
std::string DumpArticle(const std::uint8_t* text, std::uint32_t length, bool records);

// Table of contents: every entry's title. With `records`, "IIII SS L title"
// (id and style in hex, level).
std::string DumpTableOfContents(const std::uint8_t* text, std::uint32_t length, bool records);

// A resource file's bytes decoded by the reader's own LoadArticle; on failure
// nothing, with `error` set to its code.
ArticleText DecodeResourceFile(const std::vector<std::uint8_t>& bytes, std::int32_t& error);

// Numbers A and B of the table of contents (1 and 255) or of one of its
// parts (content/toc_parts.h).
bool IsTableOfContentsRecord(const std::vector<std::uint8_t>& bytes);

// The whole table of contents of a compiled book's folder (32767.bin and its
// continuation parts) joined by the reader's own LoadTableOfContents; on
// failure nothing, with `error` set to its code. `read` gives a file's bytes,
// or nothing when it cannot be read.
ArticleText DecodeTableOfContents(
    const std::function<std::optional<std::vector<std::uint8_t>>(std::uint16_t id)>& read,
    std::int32_t& error);

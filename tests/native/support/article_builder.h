// Builds an ArticleText from paragraph records, as UnCompress would return it.
#pragma once

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "content/article_text.h"

struct RecordSpec {
    std::uint8_t style;
    std::uint8_t layout;
    std::string text;
};

// Any bytes as an article text of that length (at most 0xFFFF).
inline ArticleText MakeRawArticle(const std::uint8_t* bytes, std::size_t size) {
    ArticleText text;
    auto* block = static_cast<std::uint8_t*>(std::calloc(size + 2, 1));
    if (size > 0) {
        std::memcpy(block, bytes, size);
    }
    text.bytes.reset(block);
    text.length = static_cast<std::uint32_t>(size);
    return text;
}

inline ArticleText MakeRawArticle(const std::string& bytes) {
    return MakeRawArticle(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

// Records, the end mark and the two tail zeros; then the two zeros that
// follow `length` in UnCompress's block.
inline ArticleText MakeArticle(const std::vector<RecordSpec>& records) {
    std::string bytes;
    for (const RecordSpec& record : records) {
        bytes += static_cast<char>(record.style);
        bytes += static_cast<char>(record.layout);
        bytes += record.text;
        bytes += '\0';
    }
    bytes.append(3, '\0');
    return MakeRawArticle(bytes);
}

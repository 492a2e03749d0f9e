// The sample book as the build compiled it (bookc compile --texts): its
// source, and per resource the record and the text the compiler meant it to
// hold.
#pragma once

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tools/book_compiler.h"
#include "tools/book_resource.h"

inline std::string ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline const std::string& SampleBookSource() {
    static const std::string source = ReadWholeFile(SAMPLE_BOOK_SOURCE);
    return source;
}

// A book as bookc compile --texts wrote it into `dir`: articles 1, 2, ...
// as far as they go, then the table of contents.
inline std::vector<BookResource> ReadCompiledBook(const std::string& dir) {
    std::vector<BookResource> all;
    const auto read = [&](std::uint16_t id) {
        const std::string record = ReadWholeFile(dir + "/" + ResourceFileName(id));
        if (!record.empty())
            all.push_back(
                {id, {record.begin(), record.end()}, ReadWholeFile(dir + "/" + TextFileName(id))});
        return !record.empty();
    };
    for (int n = 1; read(ArticleResourceId(n)); ++n) {
    }
    read(TableOfContentsResourceId);
    return all;
}

// Articles 1 to 292, then the table of contents.
inline const std::vector<BookResource>& SampleBookResources() {
    static const std::vector<BookResource> resources = ReadCompiledBook(SAMPLE_BOOK_DIR);
    return resources;
}

// The text of the book's longest article.
inline const std::string& LongestSampleArticle() {
    static const std::string longest = [] {
        std::string text;
        for (const BookResource& resource : SampleBookResources()) {
            if (resource.id != TableOfContentsResourceId && resource.text.size() > text.size()) {
                text = resource.text;
            }
        }
        return text;
    }();
    return longest;
}

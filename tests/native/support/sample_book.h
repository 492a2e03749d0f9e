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

// Articles 1 to 292, then the table of contents.
inline const std::vector<BookResource>& SampleBookResources() {
    static const std::vector<BookResource> resources = [] {
        std::vector<BookResource> all;
        for (int n = 1; n <= 293; ++n) {
            const std::uint16_t id = n == 293 ? TableOfContentsResourceId : ArticleResourceId(n);
            const std::string dir = std::string(SAMPLE_BOOK_DIR) + "/";
            const std::string record = ReadWholeFile(dir + ResourceFileName(id));
            all.push_back(
                {id, {record.begin(), record.end()}, ReadWholeFile(dir + TextFileName(id))});
        }
        return all;
    }();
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

// The whole compilation: book source in, data resources and the resource
// script fragment out. Pure: the caller reads and writes the files.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tools/book_texts.h"
#include "tools/diagnostic.h"

struct BookResource {
    std::uint16_t id;
    std::vector<std::uint8_t> record;
    std::string text;  // the decompressed text the record holds
};

struct CompiledBook {
    enum class Status { Compiled, SourceFaults, CompressorFault };
    Status status = Status::Compiled;
    std::vector<Diagnostic> errors;
    // articles 1..n, then the table of contents (32767, then its continuation
    // parts 32766, ... when it has them)
    std::vector<BookResource> resources;
    SourceIdentity identity;
    int articleCount = 0;
};

// `expectedArticles`: the count the book must have, or AnyArticleCount.
CompiledBook CompileBook(std::string_view source, int expectedArticles);

// One "ID RCDATA \"ID.bin\"" line per resource, for the exe's resource script.
std::string ResourceScriptFragment(const CompiledBook& book, std::string_view sourceName);

// The generated header of the book's identity and article count
// (IdentityHeaderName), for the exe's resource script and entry point.
std::string IdentityHeaderFile(const CompiledBook& book, std::string_view sourceName);

inline std::string ResourceFileName(std::uint16_t id) {
    return std::to_string(id) + ".bin";
}
inline std::string TextFileName(std::uint16_t id) {
    return std::to_string(id) + ".txt";
}

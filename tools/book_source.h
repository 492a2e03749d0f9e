// The book source: UTF-8 text in reading order, one directive or paragraph
// line at a time (the format is described in docs/bookc.md).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tools/book_identity.h"
#include "tools/diagnostic.h"

enum class RecordKind {
    UpperHeading,  // @upper
    Heading,       // @heading
    Subheading,    // @subheading
    Body,          // a plain paragraph, or @body
    Numbered,      // @numbered: starts with its label, such as "12."
    Continued,     // @continued: goes on under the label of the one before
    Rule,          // @rule
    Line,          // @line: a left-aligned line of signs, stored as written
    SmallLine,     // @small-line: the same in the small font
};

struct SourceRecord {
    RecordKind kind;
    int line;
    std::uint8_t layout;  // indent for text records, length for a rule
    std::u32string text;  // reading order
};

struct SourceArticle {
    std::u32string title;
    int line;
    std::vector<SourceRecord> records;
};

struct SourceSection {
    std::u32string title;
    int line;
    std::vector<SourceArticle> articles;
};

struct BookSource {
    SourceIdentity identity;
    std::vector<SourceSection> sections;
    int lineCount = 0;
};

// Parses the whole source; every fault found is added to `errors`.
BookSource ParseBookSource(std::string_view text, std::vector<Diagnostic>& errors);

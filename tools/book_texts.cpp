#include "tools/book_texts.h"

#include "content/toc_parts.h"

#include "tools/logical_text.h"
#include "tools/record_styles.h"
#include "tools/stored_text.h"

namespace {

void AppendRecord(std::string& text, const SourceRecord& record) {
    text.push_back(static_cast<char>(StyleByte(record.kind)));
    if (record.kind == RecordKind::Rule) {
        text.push_back(static_cast<char>(record.layout));
        text.push_back('\0');
        return;
    }
    const bool labelled =
        record.kind == RecordKind::Numbered || record.kind == RecordKind::Continued;
    const auto layout = static_cast<std::uint8_t>(record.layout | (labelled ? LabelColumnBits : 0));
    if (!HoldsExactly(record.text, OrderOf(record.kind))) {
        text.pop_back();
        // The continuation's space leads its reading order here.
        const std::u32string reading =
            (record.kind == RecordKind::Continued ? U" " : U"") + record.text;
        text += LogicalRecordBytes(StyleByte(record.kind), layout, reading);
        return;
    }
    text.push_back(static_cast<char>(layout));
    // A continuation is told from a labelled paragraph by the space that
    // starts its stored text.
    if (record.kind == RecordKind::Continued)
        text.push_back(' ');
    text += ToStoredText(record.text, OrderOf(record.kind));
    text.push_back('\0');
}

void AppendEntry(std::string& toc, std::uint16_t id, std::uint8_t style, std::uint8_t level,
                 const std::u32string& title) {
    toc.push_back(static_cast<char>(id & 0xFF));
    toc.push_back(static_cast<char>(id >> 8));
    if (!HoldsExactly(title, TextOrder::Visual)) {
        const std::string marked = LogicalTitleBytes(style, title);
        toc.push_back(marked[0]);
        toc.push_back(static_cast<char>(level));
        toc.append(marked, 1);
    } else {
        toc.push_back(static_cast<char>(style));
        toc.push_back(static_cast<char>(level));
        toc += ToStoredText(title, TextOrder::Visual);
    }
    toc.push_back('\0');
}

std::string Thousands(std::size_t value) {
    const std::string digits = std::to_string(value);
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            grouped.push_back(',');
        grouped.push_back(digits[i]);
    }
    return grouped;
}

void CheckArticle(const SourceArticle& article, std::vector<Diagnostic>& errors) {
    if (article.title.empty())
        errors.push_back({article.line, "the article has no title"});
    if (article.records.empty()) {
        errors.push_back({article.line, "the article has no records"});
        return;
    }
    const SourceRecord& first = article.records.front();
    if (first.kind != RecordKind::Rule && first.text.empty()) {
        errors.push_back({first.line, "the article's first record is empty"});
    }
    for (const SourceRecord& record : article.records) {
        if (record.kind == RecordKind::Numbered && record.text.empty()) {
            errors.push_back({record.line, "a numbered paragraph starts with its label"});
        }
    }
}

// The bookmarks section's header (0x8877): no section of the book takes its
// number.
constexpr std::uint16_t BookmarksHeaderNumber = 0x0877;
constexpr std::size_t MaxSectionNumbers = 0x3FFE - 1;  // 1 to 0x3FFE, less the header's

void CheckSectionIds(const BookSource& book, std::vector<Diagnostic>& errors) {
    if (book.sections.size() > MaxSectionNumbers) {
        errors.push_back({book.sections[MaxSectionNumbers].line,
                          "too many sections: at most 16,381 have an id of their own"});
    }
}

void CheckSections(const BookSource& book, std::vector<Diagnostic>& errors) {
    CheckSectionIds(book, errors);
    for (const SourceSection& section : book.sections) {
        if (section.title.empty())
            errors.push_back({section.line, "the section has no title"});
        if (section.articles.empty()) {
            errors.push_back({section.line, "the section has no articles"});
        }
        for (const SourceArticle& article : section.articles)
            CheckArticle(article, errors);
    }
}

}  // namespace

std::string BuildArticleText(const SourceArticle& article) {
    std::string text;
    for (const SourceRecord& record : article.records)
        AppendRecord(text, record);
    text.append(3, '\0');
    return text;
}

std::vector<std::uint16_t> SectionIds(const BookSource& book) {
    std::size_t articles = 0;
    for (const SourceSection& section : book.sections)
        articles += section.articles.size();
    std::vector<std::uint16_t> ids;
    std::size_t position = 0;
    bool byPosition = true;
    for (const SourceSection& section : book.sections) {
        ++position;
        if (position >= 0x3FFF || 0x3FFF - position <= articles) {
            byPosition = false;
            break;
        }
        ids.push_back(static_cast<std::uint16_t>(0x8000 + (0x3FFF - position)));
        position += section.articles.size();
    }
    if (byPosition) {
        return ids;
    }
    ids.clear();
    std::uint16_t number = 0x3FFF;
    for (std::size_t i = 0; i < book.sections.size() && ids.size() < MaxSectionNumbers; ++i) {
        --number;
        if (number == BookmarksHeaderNumber) {
            --number;
        }
        ids.push_back(static_cast<std::uint16_t>(0x8000 + number));
    }
    return ids;
}

std::string BuildTableOfContentsText(const BookSource& book) {
    const std::vector<std::uint16_t> ids = SectionIds(book);
    std::string toc;
    std::uint16_t article = 0;
    for (std::size_t s = 0; s < book.sections.size() && s < ids.size(); ++s) {
        const SourceSection& section = book.sections[s];
        AppendEntry(toc, ids[s], 0x8C, 1, section.title);
        for (const SourceArticle& entry : section.articles) {
            AppendEntry(toc, static_cast<std::uint16_t>(0x4000 + ++article), 0x01, 2, entry.title);
        }
    }
    toc.append(5, '\0');
    return toc;
}

std::vector<std::string> SplitTableOfContents(const std::string& toc, std::size_t partLength) {
    constexpr std::size_t EndRecord = 5;
    std::vector<std::string> parts;
    if (toc.size() <= partLength) {
        parts.push_back(toc);
        return parts;
    }
    const std::size_t entriesEnd = toc.size() - EndRecord;
    std::size_t from = 0;
    while (from < entriesEnd) {
        std::size_t end = from;
        // Whole entries while they and the end record fit; at least one.
        while (end < entriesEnd) {
            const std::size_t zero = toc.find('\0', end + 4);
            const std::size_t next = zero == std::string::npos ? entriesEnd : zero + 1;
            if (end > from && next - from + EndRecord > partLength)
                break;
            end = next;
        }
        parts.push_back(toc.substr(from, end - from) + std::string(EndRecord, '\0'));
        from = end;
    }
    return parts;
}

BookTexts BuildBookTexts(const BookSource& book, int expectedArticles,
                         std::vector<Diagnostic>& errors) {
    CheckSections(book, errors);
    BookTexts texts;
    int lastArticleLine = 1;
    for (const SourceSection& section : book.sections) {
        for (const SourceArticle& article : section.articles) {
            texts.articles.push_back(BuildArticleText(article));
            const std::size_t length = texts.articles.back().size();
            if (length > MaxTextLength) {
                errors.push_back({article.line, "article " + std::to_string(texts.articles.size()) +
                                                    " is " + Thousands(length) +
                                                    " bytes decompressed; at most 65,535 fit"});
            }
            lastArticleLine = article.line;
        }
    }
    const std::size_t count = texts.articles.size();
    if (expectedArticles == AnyArticleCount) {
        if (count < 1 || count > MaxBookArticles) {
            errors.push_back({lastArticleLine, "the book has " + Thousands(count) +
                                                   " articles; it needs 1 to 16,383"});
        }
    } else if (static_cast<int>(count) != expectedArticles) {
        errors.push_back({lastArticleLine, "the book has " + std::to_string(count) +
                                               " articles; --articles asks for " +
                                               std::to_string(expectedArticles)});
    }
    CheckIdentityDeclared(book.identity, errors);
    texts.tableOfContents = BuildTableOfContentsText(book);
    texts.tableOfContentsParts = SplitTableOfContents(texts.tableOfContents, MaxTextLength);
    for (const std::string& part : texts.tableOfContentsParts) {
        if (part.size() > MaxTextLength) {
            errors.push_back({1, "an entry of the table of contents is " +
                                     Thousands(part.size() - 5) +
                                     " bytes; at most 65,530 fit in a resource"});
        }
    }
    if (texts.tableOfContentsParts.size() > MaxTocParts) {
        errors.push_back({1, "the table of contents is " + Thousands(texts.tableOfContents.size()) +
                                 " bytes decompressed in " +
                                 std::to_string(texts.tableOfContentsParts.size()) +
                                 " resources; at most 254 of 65,535 bytes fit"});
    }
    return texts;
}

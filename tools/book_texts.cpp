#include "tools/book_texts.h"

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

// A section's id number (0x3FFF - its position) must be neither zero nor an
// article's number.
void CheckSectionIds(const BookSource& book, std::vector<Diagnostic>& errors) {
    std::size_t articles = 0;
    for (const SourceSection& section : book.sections)
        articles += section.articles.size();
    std::size_t position = 0;
    for (const SourceSection& section : book.sections) {
        ++position;
        if (position >= 0x3FFF || 0x3FFF - position <= articles) {
            errors.push_back({section.line,
                              "too many entries in the table of contents: the "
                              "section's id would be an article's number"});
            return;
        }
        position += section.articles.size();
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

std::string BuildTableOfContentsText(const BookSource& book) {
    std::string toc;
    int position = 0;
    std::uint16_t article = 0;
    for (const SourceSection& section : book.sections) {
        ++position;
        AppendEntry(toc, static_cast<std::uint16_t>(0x8000 + (0x3FFF - position)), 0x8C, 1,
                    section.title);
        for (const SourceArticle& entry : section.articles) {
            ++position;
            AppendEntry(toc, static_cast<std::uint16_t>(0x4000 + ++article), 0x01, 2, entry.title);
        }
    }
    toc.append(5, '\0');
    return toc;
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
    if (texts.tableOfContents.size() > MaxTextLength) {
        errors.push_back({1, "the table of contents is " + Thousands(texts.tableOfContents.size()) +
                                 " bytes decompressed; at most 65,535 fit"});
    }
    return texts;
}

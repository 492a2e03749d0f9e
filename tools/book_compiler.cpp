/*
 * Compiles book source text into numbered compressed resources and renders the script and header
 * text that go with them. CompileBook parses the source and builds all texts first; faults from
 * both steps collect in one list, and any fault stops it before compression. AddResource then
 * takes the articles in order and after them the table of contents parts, and the first failure
 * ends the run. The two rendering functions work from the finished book and return strings.
 */
#include "tools/book_compiler.h"

#include "content/toc_parts.h"

#include "tools/book_resource.h"
#include "tools/book_source.h"

namespace {

// On failure sets the status, adds one error and returns false. Resources added before it stay in
// the book, so a caller has to look at the status, not at whether resources exist.
bool AddResource(CompiledBook& book, std::uint16_t id, std::uint16_t numberA, std::uint16_t numberB,
                 const std::string& text, int line) {
    CompiledResource compiled = CompileResource(text, numberA, numberB);
    switch (compiled.outcome) {
        case CompiledResource::Outcome::Written:
            book.resources.push_back({id, std::move(compiled.record), text});
            return true;
        case CompiledResource::Outcome::TooLarge:
            book.status = CompiledBook::Status::SourceFaults;
            break;
        case CompiledResource::Outcome::NotVerified:
            book.status = CompiledBook::Status::CompressorFault;
            break;
    }
    book.errors.push_back({line, "resource " + std::to_string(id) + ": " + compiled.problem});
    return false;
}

// CompileBook indexes these lines with the index of texts.articles, so both must run through the
// articles in the same order.
std::vector<int> ArticleLines(const BookSource& source) {
    std::vector<int> lines;
    for (const SourceSection& section : source.sections) {
        for (const SourceArticle& article : section.articles)
            lines.push_back(article.line);
    }
    return lines;
}

// The source's name goes into a comment line: nothing in it may end the line.
std::string CommentSafe(std::string_view sourceName) {
    std::string name(sourceName);
    for (char& c : name) {
        // The cast keeps bytes from 0x80 up, such as those of UTF-8 letters, from comparing as
        // negative and being replaced.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            c = '?';
    }
    return name;
}

}  // namespace

CompiledBook CompileBook(std::string_view sourceText, int expectedArticles) {
    CompiledBook book;
    const BookSource source = ParseBookSource(sourceText, book.errors);
    const BookTexts texts = BuildBookTexts(source, expectedArticles, book.errors);
    if (!book.errors.empty()) {
        book.status = CompiledBook::Status::SourceFaults;
        return book;
    }
    book.identity = source.identity;
    book.articleCount = static_cast<int>(texts.articles.size());
    const std::vector<int> lines = ArticleLines(source);
    for (std::size_t i = 0; i < texts.articles.size(); ++i) {
        const int article = static_cast<int>(i + 1);
        const auto number = static_cast<std::uint16_t>(article);
        if (!AddResource(book, ArticleResourceId(article), number, number, texts.articles[i],
                         lines[i])) {
            return book;
        }
    }
    const int parts = static_cast<int>(texts.tableOfContentsParts.size());
    for (int part = 1; part <= parts; ++part) {
        if (!AddResource(book, TocPartResourceId(part), TocPartNumberA(part),
                         TocPartNumberB(part, parts), texts.tableOfContentsParts[part - 1], 1)) {
            return book;
        }
    }
    return book;
}

std::string ResourceScriptFragment(const CompiledBook& book, std::string_view sourceName) {
    const std::string name = CommentSafe(sourceName);
    std::string script = "// The book's data resources, written by bookc from " + name + ".\n";
    for (const BookResource& resource : book.resources) {
        script +=
            std::to_string(resource.id) + " RCDATA \"" + ResourceFileName(resource.id) + "\"\n";
    }
    return script;
}

std::string IdentityHeaderFile(const CompiledBook& book, std::string_view sourceName) {
    return IdentityHeader(book.identity, book.articleCount, CommentSafe(sourceName));
}

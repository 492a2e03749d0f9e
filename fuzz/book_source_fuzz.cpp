// Arbitrary bytes as a book source: the parser and the checks never fault,
// every text they build compresses to a stream that the reader's decoder
// turns back into it, stored text reads back as the source wrote it, and
// the identity header of a book without faults is one line per macro; each
// record and title reads back, in either form, through the reader's own
// record reader.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "tools/book_dump.h"
#include "tools/book_identity.h"
#include "tools/book_resource.h"
#include "tools/book_source.h"
#include "tools/book_texts.h"
#include "tools/logical_text.h"
#include "tools/palmdoc_compress.h"
#include "tools/record_styles.h"
#include "tools/stored_text.h"
#include "tools/utf8.h"

namespace {

void CheckCompresses(const std::string& text) {
    if (text.empty() || text.size() > MaxTextLength)
        return;
    if (!DecodesTo(CompressPalmDoc(text), text))
        std::abort();
}

// Nothing of a checked identity can end a line or a quoted text early.
void CheckIdentityHeader(const BookSource& book) {
    const std::string header = IdentityHeader(book.identity, 1, "fuzz");
    std::size_t lines = 0;
    for (char c : header)
        lines += c == '\n';
    if (lines != 13)
        std::abort();
    for (const std::u32string& text : book.identity.texts) {
        for (char32_t c : text) {
            if (c < 0x20 || c == U'"' || c == U'\\')
                std::abort();
        }
    }
}

void CheckReadsBack(const std::u32string& text, TextOrder order) {
    if (ToReadingUtf8(ToStoredText(text, order), order) != EncodeUtf8(text))
        std::abort();
}

// The dump reads both forms with the reader's record walk: one line per text
// record, a continuation's space at its end (visual order) or its start.
void CheckArticleReadsBack(const SourceArticle& article, const std::string& text) {
    std::string expected;
    for (const SourceRecord& record : article.records) {
        if (record.kind == RecordKind::Rule)
            continue;
        const bool continued = record.kind == RecordKind::Continued;
        const std::string reading = EncodeUtf8(record.text);
        if (HoldsExactly(record.text, OrderOf(record.kind))) {
            CheckReadsBack(record.text, OrderOf(record.kind));
            expected += reading + (continued ? " " : "");
        } else {
            expected += (continued ? " " : "") + reading;
        }
        expected += "\n";
    }
    if (text.size() > MaxTextLength)
        return;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    if (DumpArticle(bytes, static_cast<std::uint16_t>(text.size()), false) != expected)
        std::abort();
}

// Every title, in either form, reads back from the table of contents as the
// source wrote it, through the reader's own title reader for the logical form.
void CheckTitlesReadBack(const BookSource& book, const std::string& toc) {
    std::string expected;
    auto title = [&](const std::u32string& text) {
        if (HoldsExactly(text, TextOrder::Visual))
            CheckReadsBack(text, TextOrder::Visual);
        expected += EncodeUtf8(text) + "\n";
    };
    for (const SourceSection& section : book.sections) {
        title(section.title);
        for (const SourceArticle& article : section.articles)
            title(article.title);
    }
    // The whole table, as the reader joins it: past 65,535 bytes it is kept
    // in parts, read as one text.
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(toc.data());
    if (DumpTableOfContents(bytes, static_cast<std::uint32_t>(toc.size()), false) != expected)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 100000)
        return 0;
    const std::string_view source(reinterpret_cast<const char*>(data), size);
    std::vector<Diagnostic> errors;
    const BookSource book = ParseBookSource(source, errors);
    for (const Diagnostic& error : errors) {
        if (error.line < 1 || error.message.empty())
            std::abort();
    }
    const bool clean = errors.empty();
    const BookTexts texts = BuildBookTexts(book, 1, errors);
    for (const std::string& text : texts.articles)
        CheckCompresses(text);
    CheckCompresses(texts.tableOfContents);
    if (!clean)
        return 0;
    if (errors.empty())
        CheckIdentityHeader(book);
    CheckTitlesReadBack(book, texts.tableOfContents);
    std::size_t n = 0;
    for (const SourceSection& section : book.sections) {
        for (const SourceArticle& article : section.articles)
            CheckArticleReadsBack(article, texts.articles[n++]);
    }
    return 0;
}

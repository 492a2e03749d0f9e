// bookc's book source: what each directive compiles to, and the faults it
// reports with their lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/book_compiler.h"
#include "tools/book_source.h"
#include "tools/book_texts.h"

namespace {

// The five directives of a book's identity, each once.
const std::string Identity =
    "@title A Book\n@short-title Book\n@publisher Press\n@version 1.0\n@copyright (c) Press\n";

// One section with one article whose body is `body` (lines from line 3 on),
// then the book's identity.
std::string OneArticle(const std::string& body) {
    return "@section מדור\n@article מאמר\n" + body + Identity;
}

std::string CompiledText(const std::string& source) {
    std::vector<Diagnostic> errors;
    const BookSource book = ParseBookSource(source, errors);
    EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors[0].message);
    if (book.sections.empty() || book.sections[0].articles.empty())
        return {};
    return BuildArticleText(book.sections[0].articles[0]);
}

struct Compiles {
    const char* body;
    std::string text;  // records, end mark and tail
};

using namespace std::string_literals;

const Compiles Records[] = {
    {"@upper אב\n",
     "\xDC\x00"
     "ba\0"
     "\0\0\0"s},
    {"@heading אב\n",
     "\xD1\x00"
     "ba\0"
     "\0\0\0"s},
    {"@subheading אב\n",
     "\xD2\x00"
     "ba\0"
     "\0\0\0"s},
    {"אב\n",
     "\xB1\x00"
     "ba\0"
     "\0\0\0"s},
    {"@body # אב\n",
     "\xB1\x00"
     "ba #\0"
     "\0\0\0"s},
    {"@numbered 12. אב\n",
     "\xB2\x40"
     "ba .12\0"
     "\0\0\0"s},
    {"@continued אב\n",
     "\xB2\x40"
     " ba\0"
     "\0\0\0"s},
    {"@rule short\n",
     "\xC7\xAC\0"
     "\0\0\0"s},
    {"@rule full\n",
     "\xC7\xD2\0"
     "\0\0\0"s},
    {"@rule 50%\n",
     "\xC7\xB9\0"
     "\0\0\0"s},
    {"@rule 100\n",
     "\xC7\x64\0"
     "\0\0\0"s},
    {"@line * * *\n",
     "\x81\x00"
     "* * *\0"
     "\0\0\0"s},
    {"@small-line --\n",
     "\x82\x00"
     "--\0"
     "\0\0\0"s},
    // A paragraph goes on over the following lines, until a blank line.
    {"א\n  ב  \n\nג\n",
     "\xB1\x00"
     "b a\0"
     "\xB1\x00"
     "c\0"
     "\0\0\0"s},
    {"@numbered 1. א\nב\n",
     "\xB2\x40"
     "b a .1\0"
     "\0\0\0"s},
    // Headings and lines of signs are one line each; comments change nothing.
    {"@heading א\nב\n# הערה\nג\n",
     "\xD1\x00"
     "a\0"
     "\xB1\x00"
     "c b\0"
     "\0\0\0"s},
    {"@indent 12\nא\n@numbered 1. ב\n@rule 5\n@indent 0\nג\n",
     "\xB1\x0C"
     "a\0"
     "\xB2\x4C"
     "b .1\0"
     "\xC7\x05\0"
     "\xB1\x00"
     "c\0"
     "\0\0\0"s},
    {"א\r\nב\r\n",
     "\xB1\x00"
     "b a\0"
     "\0\0\0"s},
};

TEST(BookcSource, DirectivesCompileToTheirRecords) {
    for (const Compiles& c : Records) {
        EXPECT_EQ(CompiledText(OneArticle(c.body)), c.text) << c.body;
    }
}

TEST(BookcSource, IndentStartsAtZeroInEveryArticle) {
    const std::string source = "@section ס\n@article א\n@indent 9\nא\n@article ב\nב\n";
    std::vector<Diagnostic> errors;
    const BookSource book = ParseBookSource(source, errors);
    ASSERT_TRUE(errors.empty());
    ASSERT_EQ(book.sections[0].articles.size(), 2u);
    EXPECT_EQ(BuildArticleText(book.sections[0].articles[1]),
              "\xB1\x00"
              "b\0"
              "\0\0\0"s);
}

TEST(BookcSource, ByteOrderMarkIsSkipped) {
    EXPECT_EQ(CompiledText("\xEF\xBB\xBF" + OneArticle("א\n")),
              "\xB1\x00"
              "a\0"
              "\0\0\0"s);
}

struct Fault {
    std::string source;
    int line;
    const char* says;
};

const Fault Faults[] = {
    {OneArticle("שָׁלום\x07\n"), 3, "control character U+0007"},
    {OneArticle("\nא\nПривет\xEF\xBF\xBF\n"), 5, "noncharacter U+FFFF"},
    {OneArticle("@heading א\xC2\x80ב\n"), 3, "control character U+0080"},
    {OneArticle("א\tב\n"), 3, "control character U+0009"},
    {OneArticle("א\n\xFF\n"), 4, "invalid UTF-8 at byte 1"},
    {OneArticle("hello\x1B\n"), 3, "control character U+001B"},
    {OneArticle("@line שלום\xE2\x80\xA9\n"), 3, "paragraph separator U+2029"},
    {OneArticle("@heading\nא\n"), 3, "the article's first record is empty"},
    {OneArticle(""), 2, "the article has no records"},
    {OneArticle("א\n@numbered\n"), 4, "a numbered paragraph starts with its label"},
    {"@section\n@article א\nא\n" + Identity, 1, "the section has no title"},
    {"@section ס\n@article\nא\n" + Identity, 2, "the article has no title"},
    {"@section ס\n@section ת\n@article א\nא\n" + Identity, 1, "the section has no articles"},
    {"@article א\n" + Identity, 1, "@article before the first @section"},
    {"@section ס\nא\n" + Identity, 2, "a record outside an article"},
    {OneArticle("@chapter א\n"), 3, "unknown directive '@chapter'"},
    {OneArticle("@rule 161\n"), 3, "a rule is 'short', 'full'"},
    {OneArticle("@rule 33%\n"), 3, "a rule is"},
    {OneArticle("@indent 64\n"), 3, "an indent is 0 to 63 pixels"},
    {OneArticle("א\n@section ס\n@article מ\nא\n"), 5,
     "the book has 2 articles; --articles asks for 1"},
    {OneArticle(std::string(70000, 'A') + "\n"), 2,
     "article 1 is 70,006 bytes decompressed; at most 65,535 fit"},
};

TEST(BookcSource, FaultsAreReportedWithTheirLines) {
    for (const Fault& f : Faults) {
        const CompiledBook book = CompileBook(f.source, 1);
        EXPECT_EQ(book.status, CompiledBook::Status::SourceFaults) << f.says;
        ASSERT_FALSE(book.errors.empty()) << f.says;
        EXPECT_EQ(book.errors[0].line, f.line) << f.says << ": " << book.errors[0].message;
        EXPECT_NE(book.errors[0].message.find(f.says), std::string::npos) << book.errors[0].message;
        EXPECT_TRUE(book.resources.empty()) << f.says;
    }
}

TEST(BookcSource, EveryFaultIsReportedNotOnlyTheFirst) {
    const CompiledBook book = CompileBook(OneArticle("\x01\n\x02\n\n\x03\n"), 1);
    ASSERT_EQ(book.errors.size(), 3u);
    EXPECT_EQ(book.errors[0].line, 3);
    EXPECT_EQ(book.errors[1].line, 4);
    EXPECT_EQ(book.errors[2].line, 6);
}

// Without --articles any count from 1 to 16,383 is a book: the table of
// contents keeps an article's number in 14 bits.
TEST(BookcSource, TheArticleCountComesFromTheBook) {
    const auto book = [](int articles) {
        std::string source = "@section ס\n";
        for (int n = 0; n < articles; ++n)
            source += "@article א\nא\n";
        return source + Identity;
    };
    const CompiledBook one = CompileBook(book(1), AnyArticleCount);
    EXPECT_EQ(one.status, CompiledBook::Status::Compiled);
    EXPECT_EQ(one.articleCount, 1);
    const CompiledBook three = CompileBook(book(3), AnyArticleCount);
    EXPECT_EQ(three.articleCount, 3);
    EXPECT_EQ(three.resources.size(), 4u);

    const CompiledBook none = CompileBook("@section ס\n" + Identity, AnyArticleCount);
    ASSERT_FALSE(none.errors.empty());
    EXPECT_EQ(none.errors.back().message, "the book has 0 articles; it needs 1 to 16,383");

    std::vector<Diagnostic> errors;
    const BookSource many = ParseBookSource(book(16384), errors);
    BuildBookTexts(many, AnyArticleCount, errors);
    bool told = false;
    for (const Diagnostic& error : errors)
        told |= error.message == "the book has 16,384 articles; it needs 1 to 16,383";
    EXPECT_TRUE(told);
}

}  // namespace

namespace {

// Section k of n one-article sections stands at position 2k - 1. While its
// number 0x3FFF - (2k - 1) stays above the article numbers every section
// keeps that id; a book past it numbers its sections by order (0x3FFF - k,
// 0x877 left to the bookmarks header), and only a book of more sections than
// those numbers is refused.
std::vector<std::uint16_t> SectionIdsOf(const CompiledBook& book) {
    std::vector<std::uint16_t> ids;
    for (const BookResource& resource : book.resources) {
        if (resource.id < 32000)
            continue;
        const std::string& t = resource.text;
        for (std::size_t at = 0; at + 4 <= t.size() && t[at + 2] != 0;
             at = t.find('\0', at + 4) + 1) {
            const auto id = static_cast<std::uint16_t>(static_cast<unsigned char>(t[at]) |
                                                       static_cast<unsigned char>(t[at + 1]) << 8);
            if ((id & 0x8000) != 0)
                ids.push_back(id);
        }
    }
    return ids;
}

TEST(BookcSource, SectionIdsNeverMeetArticleNumbers) {
    const auto book = [](int sections) {
        std::string source;
        for (int k = 0; k < sections; ++k)
            source += "@section ס\n@article א\nא\n";
        return source + Identity;
    };
    struct Case {
        int sections;
        bool byPosition;
    } cases[] = {{5460, true}, {5462, false}, {16381, false}};
    for (const Case& c : cases) {
        const CompiledBook compiled = CompileBook(book(c.sections), c.sections);
        ASSERT_TRUE(compiled.errors.empty()) << c.sections << ": " << compiled.errors[0].message;
        const std::vector<std::uint16_t> ids = SectionIdsOf(compiled);
        ASSERT_EQ(ids.size(), static_cast<std::size_t>(c.sections));
        std::uint16_t expected = 0x3FFF;
        for (int k = 1; k <= c.sections; ++k) {
            if (c.byPosition) {
                expected = static_cast<std::uint16_t>(0x3FFF - (2 * k - 1));
            } else if (--expected == 0x877) {
                --expected;
            }
            ASSERT_EQ(ids[k - 1], 0x8000 + expected) << c.sections << " sections, section " << k;
            // Bit 14 clear: no section's whole id is an article's.
            ASSERT_EQ(ids[k - 1] & 0x4000, 0);
        }
    }
    const CompiledBook tooMany = CompileBook(book(16382), 16382);
    ASSERT_FALSE(tooMany.errors.empty());
    EXPECT_EQ(tooMany.errors[0].line, 3 * 16382 - 2);
    EXPECT_EQ(tooMany.errors[0].message,
              "too many sections: at most 16,381 have an id of their own");
}

}  // namespace

// bookc's identity directives: what they declare, the faults they report
// with their lines, and the header generated from them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/book_compiler.h"
#include "tools/book_identity.h"
#include "tools/book_texts.h"

namespace {

const std::string OneArticle = "@section ס\n@article א\nא\n";

// The sample book's identity: the reader built from it is today's reader.
const std::string SampleIdentity =
    "@title Belvane - Volume 1-10\n"
    "@short-title Belvane - 1-10\n"
    "@publisher Quorvale\n"
    "@version 1.84a\n"
    "@copyright © 1995-2026 Quorvale\n";

TEST(BookcIdentity, TheGeneratedHeaderHoldsTheDeclaredTexts) {
    const CompiledBook book = CompileBook(OneArticle + SampleIdentity, AnyArticleCount);
    ASSERT_EQ(book.status, CompiledBook::Status::Compiled);
    EXPECT_EQ(IdentityHeaderFile(book, "my\nbook.txt"),
              "// The book's identity, written by bookc from my?book.txt.\n"
              "// The resource script and the entry point read it.\n"
              "#ifndef BOOK_IDENTITY_GENERATED_H\n"
              "#define BOOK_IDENTITY_GENERATED_H\n"
              "#define BOOK_TITLE \"Belvane - Volume 1-10\"\n"
              "#define BOOK_SHORT_TITLE \"Belvane - 1-10\"\n"
              "#define BOOK_PUBLISHER \"Quorvale\"\n"
              "#define BOOK_VERSION \"1.84a\"\n"
              "#define BOOK_VERSION_LABEL \"Version 1.84a\"\n"
              "#define BOOK_COPYRIGHT \"© 1995-2026 Quorvale\"\n"
              "#define BOOK_FILE_VERSION 1, 84, 0, 0\n"
              "#define BOOK_ARTICLE_COUNT 1\n"
              "#endif\n");
}

// The version resource's four numbers come from the version's dotted numbers.
TEST(BookcIdentity, VersionNumbersOfTheVersionResource) {
    const struct {
        const char* version;
        const char* numbers;
    } cases[] = {
        {"1.84a", "1, 84, 0, 0"},          {"2", "2, 0, 0, 0"},        {"3.1.4.1", "3, 1, 4, 1"},
        {"65535.0.7b2", "65535, 0, 7, 0"}, {"10.2rc1", "10, 2, 0, 0"},
    };
    for (const auto& c : cases) {
        const std::string source = OneArticle +
                                   "@title T\n@short-title S\n@publisher P\n@version " + c.version +
                                   "\n@copyright C\n";
        const CompiledBook book = CompileBook(source, AnyArticleCount);
        ASSERT_EQ(book.status, CompiledBook::Status::Compiled) << c.version;
        const std::string header = IdentityHeaderFile(book, "b");
        EXPECT_NE(header.find(std::string("#define BOOK_FILE_VERSION ") + c.numbers + "\n"),
                  std::string::npos)
            << c.version << "\n"
            << header;
    }
}

struct IdentityFaultCase {
    std::string lines;  // from line 4 on, after the one-article book
    int line;
    const char* says;
};

// The identity lines without the one that a case replaces.
std::string Without(const std::string& directive) {
    std::string out;
    for (const char* line :
         {"@title T\n", "@short-title S\n", "@publisher P\n", "@version 1\n", "@copyright C\n"}) {
        if (std::string(line).rfind(directive + " ", 0) != 0)
            out += line;
    }
    return out;
}

const IdentityFaultCase IdentityFaults[] = {
    {"@title\n" + Without("@title"), 4, "@title needs its text (the long title)"},
    {"@short-title Books\\Two\n" + Without("@short-title"), 4,
     "@short-title: character U+005C cannot be in a registry key or a window class"},
    {"@publisher Q \"R\"\n" + Without("@publisher"), 4, "@publisher: character U+0022"},
    {"@copyright a\tb\n" + Without("@copyright"), 4, "@copyright: character U+0009"},
    {"@title a\u0085b\n" + Without("@title"), 4, "@title: character U+0085"},
    {"@title a\U0001F600\n" + Without("@title"), 4, "@title: character U+1F600"},
    {"@title " + std::string(61, 'x') + "\n" + Without("@title"), 4,
     "@title is 61 characters long; at most 60"},
    {"@short-title " + std::string(41, 'x') + "\n" + Without("@short-title"), 4,
     "@short-title is 41 characters long; at most 40"},
    {"@publisher " + std::string(41, 'x') + "\n" + Without("@publisher"), 4,
     "@publisher is 41 characters long; at most 40"},
    {"@version 1.2.3.4.5\n" + Without("@version"), 4, "@version is up to four numbers"},
    {"@version v1\n" + Without("@version"), 4, "@version is up to four numbers"},
    {"@version 1..2\n" + Without("@version"), 4, "@version is up to four numbers"},
    {"@version 1.\n" + Without("@version"), 4, "@version is up to four numbers"},
    {"@version 1 beta\n" + Without("@version"), 4, "@version is up to four numbers"},
    {"@version 65536\n" + Without("@version"), 4, "@version is up to four numbers (0 to 65535)"},
    {"@version 1.0-rc\n" + Without("@version"), 4, "@version is up to four numbers"},
    {"@version 12345678901234567\n" + Without("@version"), 4,
     "@version is 17 characters long; at most 16"},
    {Without("") + "@title Again\n", 9, "@title is declared twice (first at line 4)"},
    {Without("@title"), 1, "the book does not declare @title (the long title)"},
    {Without("@short-title"), 1, "the book does not declare @short-title"},
    {Without("@publisher"), 1, "the book does not declare @publisher"},
    {Without("@version"), 1, "the book does not declare @version"},
    {Without("@copyright"), 1, "the book does not declare @copyright"},
};

TEST(BookcIdentity, FaultsAreReportedWithTheirLines) {
    for (const IdentityFaultCase& f : IdentityFaults) {
        const CompiledBook book = CompileBook(OneArticle + f.lines, AnyArticleCount);
        EXPECT_EQ(book.status, CompiledBook::Status::SourceFaults) << f.says;
        ASSERT_EQ(book.errors.size(), 1u) << f.says;
        EXPECT_EQ(book.errors[0].line, f.line) << f.says;
        EXPECT_NE(book.errors[0].message.find(f.says), std::string::npos) << book.errors[0].message;
        EXPECT_TRUE(book.resources.empty()) << f.says;
    }
}

// What a key and a class can hold: letters of any script, signs, spaces
// inside; the directives may stand anywhere in the source.
TEST(BookcIdentity, AcceptsWhatAKeyAndAClassCanHold) {
    const std::string source = "@title ספר הדוגמה: כרך 1-10 (מהדורה ב')\n" + OneArticle +
                               "@short-title Nordvik Atlas 3000\n@publisher Harrowgate Press\n"
                               "@article ב\nב\n@version 2.1b\n@copyright © 2026 Harrowgate "
                               "Press / All rights reserved\n";
    const CompiledBook book = CompileBook(source, AnyArticleCount);
    ASSERT_EQ(book.status, CompiledBook::Status::Compiled)
        << (book.errors.empty() ? "" : book.errors[0].message);
    EXPECT_EQ(book.articleCount, 2);
    EXPECT_EQ(book.identity.Text(IdentityField::Title), U"ספר הדוגמה: כרך 1-10 (מהדורה ב')");
    EXPECT_EQ(book.identity.Text(IdentityField::Publisher), U"Harrowgate Press");
    EXPECT_EQ(book.identity.lines[static_cast<std::size_t>(IdentityField::Version)], 9);
}

}  // namespace

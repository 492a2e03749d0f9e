// bookc's choice between the two record forms, the logical form's bytes and
// the characters no record holds.
#include "tools/logical_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/logical_record.h"
#include "tools/book_compiler.h"
#include "tools/book_source.h"
#include "tools/book_texts.h"
#include "tools/utf8.h"

namespace {

using namespace std::string_literals;

std::u32string Decoded(const std::string& utf8) {
    std::u32string out;
    std::size_t bad = 0;
    EXPECT_TRUE(DecodeUtf8(utf8, out, bad)) << utf8;
    return out;
}

struct Exactness {
    const char* reading;
    bool exact;  // the visual-order form shows it as the bidi algorithm does
};

// Hebrew paragraphs (TextOrder::Visual).
const Exactness Paragraphs[] = {
    {"שלום עולם", true},
    {"ספר 12", true},
    {"12. דבר", true},          // the label's full stop sits left of the number
    {"שנת 1948 ו-1950", true},  // numbers apart, each its own run
    {"1948 1950", true},        // two numbers split by a space read right to left
    {"פרק 1 (ראשון)", true},    // brackets mirrored like the algorithm's
    {"עם ABC ו-X1.", true},     // a Latin word, then Hebrew
    {"מקש F3", true},           // letters and digits: one run
    {"א\"ב, ג: ד; ה!", true},   // neutrals between Hebrew letters
    {"ו-1948", true},           // a hyphen before a number stays on the Hebrew side
    {"{א}", true},
    {"3A.ב", true},
    {"3.14", false},       // a number with a point is one run
    {"1948-1950", false},  // and with a dash
    {"שנת 1,000", false},
    {"בשעה 10:30", false},
    {"50% מהם", false},  // a percent sign joins its number
    {"מחיר $5", false},
    {"ALT+F3", false},  // Latin on both sides of a neutral
    {"ABC DEF ו", false},
    {"ABC 12 ו", false},  // a number after a Latin word reads with it
    {"אבג <ז>", false},   // angle brackets are mirrored too
    {"בְּרֵאשִׁית", false},    // marks
    {"iPhone", false},    // small letters
    {"א~ב", false},
    {"ד״ר", false},     // gershayim
    {"עַל־פְּנֵי", false},  // maqaf
};

TEST(BookcLogicalText, VisualOrderIsKeptOnlyWhereItIsExact) {
    for (const Exactness& e : Paragraphs) {
        EXPECT_EQ(HoldsExactly(Decoded(e.reading), TextOrder::Visual), e.exact) << e.reading;
    }
    EXPECT_TRUE(HoldsExactly(Decoded("*  -+-  *"), TextOrder::Logical));
    EXPECT_FALSE(HoldsExactly(Decoded("★ ★"), TextOrder::Logical));
    EXPECT_FALSE(HoldsExactly(Decoded("* ש *"), TextOrder::Logical));
}

struct Unholdable {
    std::u32string reading;
    std::size_t index;
    const char* says;
};

const Unholdable Unholdables[] = {
    {U"א\u0007", 1, "control character U+0007"},
    {U"א\tב", 1, "control character U+0009"},
    {U"\u0085", 0, "control character U+0085"},
    {U"אב\uFFFE", 2, "noncharacter U+FFFE"},
    {U"\uFDD0", 0, "noncharacter U+FDD0"},
    {U"a\U0001F600", 1, "character U+1F600 is beyond U+FFFF"},
    {U"a\u2028b", 1, "line or paragraph separator U+2028"},
    {std::u32string(U"a") + char32_t{0xD800}, 1, "lone surrogate U+D800"},
};

TEST(BookcLogicalText, RefusesWhatNoRecordHolds) {
    for (const Unholdable& u : Unholdables) {
        const auto problem = FindUnholdable(u.reading);
        ASSERT_TRUE(problem) << u.says;
        EXPECT_EQ(problem->index, u.index) << u.says;
        EXPECT_NE(problem->message.find(u.says), std::string::npos) << problem->message;
    }
    for (const char* fine : {"בְּרֵאשִׁית בָּרָא", "Привет", "iPhone 3.14 ~", "\u200F\u200D\u00A0"})
        EXPECT_FALSE(FindUnholdable(Decoded(fine))) << fine;
}

const std::string Identity =
    "@title A Book\n@short-title Book\n@publisher Press\n@version 1.0\n@copyright (c) Press\n";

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
    std::string text;
};

// Mark 0x1F with the paragraph's alignment and gap; its style byte; 1 +
// indent; 1 + label columns; the reading order in UTF-8.
const Compiles Records[] = {
    {"שָׁ\n",
     "\xBF\xB1\x01\x01"
     "\xD7\xA9\xD6\xB8\xD7\x81\0"
     "\0\0\0"s},
    {"@heading 3.14\n",
     "\xDF\xD1\x01\x01"
     "3.14\0"
     "\0\0\0"s},
    {"@indent 9\n@numbered 1.5 iPhone\n@continued ד״ר\n",
     "\xBF\xB2\x0A\x02"
     "1.5 iPhone\0"
     "\xBF\xB2\x0A\x02"
     " \xD7\x93\xD7\xB4\xD7\xA8\0"
     "\0\0\0"s},
    {"@line ★\n",
     "\x9F\x81\x01\x01"
     "\xE2\x98\x85\0"
     "\0\0\0"s},
    // The visual-order form where it is exact, in the same article.
    {"אב\n\n1948-1950\n",
     "\xB1\x00"
     "ba\0"
     "\xBF\xB1\x01\x01"
     "1948-1950\0"
     "\0\0\0"s},
};

TEST(BookcLogicalText, RecordsTheVisualFormCannotHoldAreStoredInReadingOrder) {
    for (const Compiles& c : Records) {
        EXPECT_EQ(CompiledText(OneArticle(c.body)), c.text) << c.body;
    }
}

// What bookc writes, the reader's record reader takes back.
TEST(BookcLogicalText, TheReaderReadsBackWhatBookcWrites) {
    const std::string text = CompiledText(OneArticle("@indent 9\n@numbered 12. בְּרֵאשִׁית\n"));
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    const auto length = static_cast<std::uint16_t>(text.size());
    const auto record = ReadParagraphRecord(bytes, length, 0);
    ASSERT_TRUE(record);
    const auto logical = ReadLogicalRecord(bytes, *record);
    ASSERT_TRUE(logical);
    EXPECT_EQ(logical->style, 0xB2);
    EXPECT_EQ(logical->layout, 0x40 | 9);
    EXPECT_TRUE(IsRightToLeft(*logical));
    EXPECT_EQ(std::string(text, logical->textOffset, logical->textLength), "12. בְּרֵאשִׁית");
    EXPECT_FALSE(NextParagraph(bytes, length, *record));
}

struct SourceFault {
    std::string source;
    int line;
    const char* says;
};

const SourceFault Faults[] = {
    {OneArticle("א\n\xED\xA0\x80\n"), 4,
     "invalid UTF-8 at byte 1 of the line (ED A0 80): lone surrogate U+D800"},
    {OneArticle("אב \xEF\xBF\xBE\n"), 3, "noncharacter U+FFFE"},
    {OneArticle("\xF0\x9F\x98\x80\n"), 3, "character U+1F600 is beyond U+FFFF"},
    {OneArticle("א\x01\n"), 3, "control character U+0001"},
    {OneArticle("@line \xC2\x9B\n"), 3, "control character U+009B"},
    {OneArticle("אב\n\xC3\x28\n"), 4, "invalid UTF-8 at byte 1 of the line (C3)"},
    {"@section מדור\n@article בְּרֵאשִׁית\xEF\xBF\xBE\nא\n" + Identity, 2,
     "noncharacter U+FFFE cannot be stored in a title of the table of contents"},
    {OneArticle("@body " + std::string(32767, 'a') + "\n@body " + std::string(32767, 'b') + "\n"),
     2, "article 1 is 65,547 bytes decompressed; at most 65,535 fit"},
};

TEST(BookcLogicalText, FaultsNameTheCharacterAndWriteNothing) {
    for (const SourceFault& f : Faults) {
        const CompiledBook book = CompileBook(f.source, 1);
        EXPECT_EQ(book.status, CompiledBook::Status::SourceFaults) << f.says;
        ASSERT_FALSE(book.errors.empty()) << f.says;
        EXPECT_EQ(book.errors[0].line, f.line) << book.errors[0].message;
        EXPECT_NE(book.errors[0].message.find(f.says), std::string::npos) << book.errors[0].message;
        EXPECT_TRUE(book.resources.empty()) << f.says;
    }
}

}  // namespace

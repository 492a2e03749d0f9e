#include "output/rtf_document.h"

#include <gtest/gtest.h>

#include <string>

#include "output/rtf_append.h"

namespace {

// What PutRtf puts on the clipboard after `previous` (empty: a Copy).
std::string Document(const std::string& previous, const std::string& body) {
    const std::size_t kept = KeptDocumentLength(previous.data(), previous.size());
    std::string out(RtfDocumentSize(previous.data(), kept, body.size()), '#');
    const std::size_t written =
        WriteRtfDocument(previous.data(), kept, body.data(), body.size(), out.data());
    EXPECT_LT(written, out.size());
    EXPECT_EQ(out[written], '\0');
    return out.substr(0, written);
}

const std::string Header =
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fcharset177\\cpg1255 David;}}{\\colortbl\\red0\\green0"
    "\\blue0;\\red255\\green255\\blue255;\\red255\\green0\\blue0;}\\rtldoc\\pard\\rtlpar\\qr"
    "\\lang1033\\f0\\fs20\\uc0\r\n";
const std::string Separator = "\\qc\\cf2\\fs72\\b*  *  *  *  *\\b0\\par\\par\\qr\\fs20\\cf0\r\n";
// The separator appended to our own document: a fresh paragraph, plain
// characters, then our header's state after it.
const std::string OwnSeparator =
    "\\pard\\plain\\rtlpar\\uc0\\f0" + Separator +
    "\\pard\\plain\\rtlpar\\qr\\rtlch\\af0\\afs20\\ltrch\\lang1033\\f0\\fs20\\uc0\r\n";

TEST(RtfDocumentTest, OwnSeparatorIsTheSeparatorLineInOurState) {
    EXPECT_EQ(AppendSeparator(0, 0, 2), OwnSeparator);
    EXPECT_EQ(Separator, RtfSeparator);
}

TEST(RtfDocumentTest, CopyThenAppendsGiveOneDocument) {
    const std::string copied = Document("", "one");
    EXPECT_EQ(copied, Header + "one}\r\n");
    const std::string appended = Document(copied, "two");
    EXPECT_EQ(appended, Header + "one" + OwnSeparator + "two}\r\n");
    EXPECT_EQ(Document(appended, "three"),
              Header + "one" + OwnSeparator + "two" + OwnSeparator + "three}\r\n");
}

TEST(RtfDocumentTest, ThePreviousDocumentLosesItsEndOnly) {
    const struct {
        std::string previous;
        std::size_t kept;
    } cases[] = {
        {"{x}", 2},   {"{x}\r\n \t\r\n", 2},
        {"{x}}", 3},   // one brace only
        {"{x} }", 4},  // the blank before the brace stays
        {"{x", 2},    {"}", 0},
        {"   ", 0},   {"", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(KeptDocumentLength(c.previous.data(), c.previous.size()), c.kept) << c.previous;
    }
    EXPECT_EQ(KeptDocumentLength(nullptr, 5), 0u);
}

// A previous document that trims to nothing is nothing to append to.
TEST(RtfDocumentTest, NothingLeftToAppendToGivesACopy) {
    for (const std::string previous : {"}", " \r\n\t", "\r\n}\r\n"}) {
        EXPECT_EQ(Document(previous, "body"), Header + "body}\r\n") << previous;
    }
}

// Another program's document: our font and colours join its tables (or
// tables of ours are added), groups still open are closed, and the separator
// names the numbers they got.
TEST(RtfDocumentTest, AnotherProgramsDocumentGetsOurFontAndColours) {
    const struct {
        const char* name;
        std::string previous;
        std::string expected;  // the document up to the body
    } cases[] = {
        {"a word processor's tables",
         "{\\rtf1\\ansi\\deff3{\\fonttbl{\\f0\\froman Times;}{\\f3 DejaVu;}}\r\n"
         "{\\colortbl;\\red0\\green0\\blue0;\\red0\\green0\\blue255;}\r\n"
         "\\pard\\plain\\ltrpar\\uc1 x\\u1488?\\par }",
         "{\\rtf1\\ansi\\deff3{\\fonttbl{\\f0\\froman Times;}{\\f3 DejaVu;}"
         "{\\f4\\fcharset177\\cpg1255 David;}}\r\n"
         "{\\colortbl;\\red0\\green0\\blue0;\\red0\\green0\\blue255;"
         "\\red0\\green0\\blue0;\\red255\\green0\\blue0;}\r\n"
         "\\pard\\plain\\ltrpar\\uc1 x\\u1488?\\par " +
             AppendSeparator(4, 3, 4)},
        {"no tables at all", "{\\rtf1 other}",
         "{\\rtf1 {\\fonttbl{\\f0\\fcharset177\\cpg1255 David;}}"
         "{\\colortbl\\red0\\green0\\blue0;\\red255\\green0\\blue0;}other" +
             AppendSeparator(0, 0, 1)},
        {"a colour table without its last ';', a font table without fonts",
         "{\\rtf1{\\fonttbl}{\\colortbl;\\red1\\green2\\blue3}x}",
         "{\\rtf1{\\fonttbl{\\f0\\fcharset177\\cpg1255 David;}}{\\colortbl;\\red1\\green2\\blue3;"
         "\\red0\\green0\\blue0;\\red255\\green0\\blue0;}x" +
             AppendSeparator(0, 2, 3)},
        {"only a font table: the colours follow it", "{\\rtf1{\\fonttbl{\\f12 A;}}x}",
         "{\\rtf1{\\fonttbl{\\f12 A;}{\\f13\\fcharset177\\cpg1255 David;}}"
         "{\\colortbl\\red0\\green0\\blue0;\\red255\\green0\\blue0;}x" +
             AppendSeparator(13, 0, 1)},
        {"tables only at the top: not in a group, not escaped, not binary data",
         "{\\rtf1{\\fonttbl{\\f1 A;}}{\\*\\x{\\fonttbl{\\f8 B;}}}\\{\\fonttbl\\f9 "
         "\\bin12 {\\colortbl;}x}",
         "{\\rtf1{\\fonttbl{\\f1 A;}{\\f2\\fcharset177\\cpg1255 David;}}"
         "{\\colortbl\\red0\\green0\\blue0;\\red255\\green0\\blue0;}"
         "{\\*\\x{\\fonttbl{\\f8 B;}}}\\{\\fonttbl\\f9 \\bin12 {\\colortbl;}x" +
             AppendSeparator(2, 0, 1)},
        {"groups left open are closed", "{\\rtf1{\\fonttbl{\\f0 A;}}{\\b{\\i bold",
         "{\\rtf1{\\fonttbl{\\f0 A;}{\\f1\\fcharset177\\cpg1255 David;}}"
         "{\\colortbl\\red0\\green0\\blue0;\\red255\\green0\\blue0;}{\\b{\\i bold}}" +
             AppendSeparator(1, 0, 1)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Document(c.previous, "body"), c.expected + "body}\r\n") << c.name;
    }
}

// Our own document already holds our font and colours: its tables stay.
TEST(RtfDocumentTest, OurOwnDocumentKeepsItsTables) {
    const std::string copied = Document("", "one\\par\\par\r\n");
    const RtfAppendPlan plan = PlanRtfAppend(copied.data(), copied.size() - 3);
    EXPECT_TRUE(plan.font.text.empty());
    EXPECT_TRUE(plan.colours.text.empty());
    EXPECT_EQ(plan.openGroups, 0u);
    EXPECT_EQ(plan.separator, OwnSeparator);
}

}  // namespace

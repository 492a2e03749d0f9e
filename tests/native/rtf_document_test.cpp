#include "output/rtf_document.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// What PutRtf puts on the clipboard after `previous` (empty: a Copy).
std::string Document(const std::string& previous, const std::string& body) {
    const std::size_t kept = KeptDocumentLength(previous.data(), previous.size());
    std::string out(RtfDocumentSize(kept, body.size()), '#');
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

TEST(RtfDocumentTest, CopyThenAppendsGiveOneDocument) {
    const std::string copied = Document("", "one");
    EXPECT_EQ(copied, Header + "one}\r\n");
    const std::string appended = Document(copied, "two");
    EXPECT_EQ(appended, Header + "one" + Separator + "two}\r\n");
    EXPECT_EQ(Document(appended, "three"),
              Header + "one" + Separator + "two" + Separator + "three}\r\n");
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

}  // namespace

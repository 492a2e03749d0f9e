#include "output/rtf_body.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Body(const std::u16string& text) {
    const std::size_t bound = WriteRtfBody(text.c_str(), nullptr);
    std::string out(bound + 1, '#');
    const std::size_t written = WriteRtfBody(text.c_str(), out.data());
    EXPECT_LE(written, bound) << "the measure is too small";
    EXPECT_EQ(out[written], '\0');
    return out.substr(0, written);
}

const std::string End = "\\par\\par\r\n";

TEST(RtfBodyTest, WritesEachUnitAndRun) {
    const struct {
        std::u16string text;
        std::string body;
    } cases[] = {
        {u"", End},
        {u"a b", "a  b" + End},
        {u"a   b", "a    b" + End},
        {u" ", "  " + End},
        {u"C:\\x", "C:\\\\x" + End},
        {u"{}", "\\{\\}" + End},
        {u"a\r\nb", "a" + End + "b" + End},
        {u"a\r\n\r\n\n\rb\r\n", "a" + End + "b" + End + End},
        {u"\u05D0\u05EA", "\\u1488\\u1514" + End},
        {u"\u00E0", "\\u224" + End},
        {u"\t\u007F", "\\u9\\u127" + End},
        {u"\uFB2C", "\\u1513\\u1468\\u1473" + End},
        {u"\uFB31", "\\u1489\\u1468" + End},
        {u"\uFB4B", "\\u1493\\u1465" + End},
        {u"\uFB2E\uFFFF", "\\u64302\\u65535" + End},
        {u"\u05D012\uFB31"
         u"3",
         "\\u1488 12\\u1489\\u1468 3" + End},  // ends the number
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Body(c.text), c.body);
    }
}

TEST(RtfBodyTest, DecompositionsAreLookedUpOnlyForTheirForms) {
    EXPECT_EQ(FindDecomposition(0x05D0), nullptr);
    EXPECT_EQ(FindDecomposition(0xFB2E), nullptr);
    EXPECT_EQ(FindDecomposition(0xFB2F), nullptr);
    EXPECT_EQ(FindDecomposition(0xFB37), nullptr);
    EXPECT_EQ(FindDecomposition(0), nullptr);
    const HebrewDecomposition* entry = FindDecomposition(0xFB2A);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->replacement[0], 0x05E9);
    EXPECT_EQ(entry->replacement[1], 0x05C1);
    EXPECT_EQ(entry->replacement[2], 0);
    int entries = 0;
    for (const HebrewDecomposition* e = HebrewDecompositions; e->key != 0; ++e) {
        EXPECT_EQ(FindDecomposition(e->key), e);
        ++entries;
    }
    EXPECT_EQ(entries, 27);
}

TEST(RtfBodyTest, TheMeasureCoversTheWidestUnits) {
    // Every unit at its costliest: six-byte escapes, lone line breaks, braces.
    std::u16string text;
    for (int i = 0; i < 50; ++i) {
        text += u"\uFB2C\r}\u2000 ";
    }
    const std::string body = Body(text);
    EXPECT_EQ(body.substr(body.size() - End.size()), End);
}

}  // namespace

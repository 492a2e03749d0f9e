#include "content/paragraph_records.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

struct Walked {
    std::uint8_t style;
    std::uint8_t layout;
    std::string text;
};

std::vector<Walked> Walk(const Bytes& bytes) {
    std::vector<Walked> records;
    const auto length = static_cast<std::uint16_t>(bytes.size());
    for (auto r = ReadParagraphRecord(bytes.data(), length, 0); r;
         r = NextParagraph(bytes.data(), length, *r)) {
        records.push_back({r->style, r->layout,
                           std::string(reinterpret_cast<const char*>(bytes.data()) + r->textOffset,
                                       r->textLength)});
    }
    return records;
}

TEST(ParagraphRecords, WalksRecordsUpToTheEndMark) {
    const Bytes article = {0xD1, 0x00, 'k',  'b', 0,  // heading
                           0xB2, 0x40, '.',  '2', 0,  // labelled paragraph
                           0xC7, 0xAC, 0,             // rule, empty text
                           0x81, 0x00, 0,             // empty logical-order line
                           0x00, 0x00, 0x00,          // end mark and tail
                           0xB1, 0x00, 'x',  0};      // never reached
    const std::vector<Walked> records = Walk(article);
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[0].style, 0xD1);
    EXPECT_EQ(records[0].text, "kb");
    EXPECT_EQ(records[1].layout, 0x40);
    EXPECT_EQ(LabelColumns(records[1].layout), 1);
    EXPECT_EQ(records[1].text, ".2");
    EXPECT_TRUE(IsRuleStyle(records[2].style));
    EXPECT_EQ(records[2].text, "");
    EXPECT_EQ(records[3].text, "");
}

TEST(ParagraphRecords, StaysInsideTruncatedData) {
    const struct {
        const char* name;
        Bytes bytes;
        size_t records;
        std::string lastText;
    } cases[] = {
        {"Empty", {}, 0, ""},
        {"StyleByteOnly", {0xB1}, 0, ""},
        {"HeaderOnly", {0xB1, 0x00}, 1, ""},
        {"TextWithoutTerminator", {0xB1, 0x00, 'a', 'b'}, 1, "ab"},
        {"SecondRecordCut", {0xB1, 0x00, 'a', 0, 0xB1}, 1, "a"},
    };
    for (const auto& c : cases) {
        const std::vector<Walked> records = Walk(c.bytes);
        ASSERT_EQ(records.size(), c.records) << c.name;
        if (!records.empty()) {
            EXPECT_EQ(records.back().text, c.lastText) << c.name;
        }
    }
}

TEST(ParagraphRecords, WellFormedStart) {
    const struct {
        const char* name;
        Bytes bytes;
        bool accepted;
    } cases[] = {
        {"HeadingFirst", {0xD1, 0x00, 'a', 0, 0}, true},
        {"OnlyRules", {0xC7, 0xAC, 0, 0xC7, 0xD2, 0, 0}, true},
        {"RuleOfLengthZeroFirst", {0x87, 0x00, 0, 0xB1, 0, 'a', 0, 0}, true},
        {"ZeroFirstByte", {0x00, 0xD1, 'a', 0}, false},
        {"EmptyFirstText", {0xB1, 0x00, 0, 0xB1, 0x00, 'a', 0, 0}, false},
        {"NoData", {}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HasWellFormedStart(c.bytes.data(), static_cast<std::uint16_t>(c.bytes.size())),
                  c.accepted)
            << c.name;
    }
}

TEST(ParagraphRecords, StyleAndLayoutFields) {
    EXPECT_TRUE(IsRuleStyle(0xC7));
    EXPECT_TRUE(IsRuleStyle(0x87));
    EXPECT_FALSE(IsRuleStyle(0xD6));
    EXPECT_EQ(0xD2 & AlignMask, AlignCenter);
    EXPECT_EQ(0xB1 & AlignMask, AlignRight);
    EXPECT_EQ(IndentPixels(0x7F), 0x3F);
    EXPECT_EQ(LabelColumns(0xC0), 3);
}

TEST(ParagraphRecords, AnEmptyRuleAtTheSixteenBitLimitEndsTheWalk) {
    // 65,535 bytes: one paragraph, then an empty rule whose style byte is at
    // 65,533, so the offset after its first text byte is 65,536.
    Bytes bytes(0xFFFF, 'a');
    bytes[0] = 0xB1;
    bytes[1] = 0x00;
    bytes[65532] = 0;
    bytes[65533] = 0xC7;
    bytes[65534] = 0x00;
    const auto first = ReadParagraphRecord(bytes.data(), 0xFFFF, 0);
    ASSERT_TRUE(first);
    const auto rule = NextParagraph(bytes.data(), 0xFFFF, *first);
    ASSERT_TRUE(rule);
    EXPECT_EQ(rule->offset, 65533);
    EXPECT_EQ(rule->textOffset, 65535);
    EXPECT_EQ(rule->textLength, 0);
    EXPECT_FALSE(AfterEmptyRule(bytes.data(), 0xFFFF, *rule));
    EXPECT_FALSE(ReadParagraphRecord(bytes.data(), 0xFFFF, 0x10000));
}

}  // namespace

// The reader of the logical form's records: what it takes, and the damaged
// records it refuses.
#include "content/logical_record.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace std::string_literals;

// The record is a std::string, not a char pointer, because it holds zero bytes of its own: read as
// a C string, the described text record B1 00 would end after its first byte.
struct Case {
    const char* what;
    std::string record;  // one record, without the end mark
    bool accepted;
};

// The s suffix keeps the zeros inside a literal and the closing zero of the record. Some literals
// are split after the header because a hex escape takes in every hex digit that follows: \x01 run
// together with 3.14 would be read as \x013.
const Case Cases[] = {
    {"a body paragraph", "\xBF\xB1\x01\x01\xD7\x90\xD6\xB0\0"s, true},
    {"a heading",
     "\xDF\xD1\x01\x01"
     "3.14\0"s,
     true},
    {"a labelled, indented paragraph",
     "\xBF\xB2\x40\x02"
     "1.5 x\0"s,
     true},
    {"largest header values",
     "\xBF\xB2\x40\x04"
     "x\0"s,
     true},
    {"an empty text", "\xBF\xB1\x01\x01\0"s, true},
    {"a three-byte character", "\x9F\x81\x01\x01\xE2\x98\x85\0"s, true},
    {"a described rule", "\xC7\xAC\0"s, false},
    {"a described text record",
     "\xB1\x00"
     "ab\0"s,
     false},
    {"no header", "\xBF\xB1\0"s, false},
    {"half a header", "\xBF\xB1\x01\0"s, false},
    {"indent above 63",
     "\xBF\xB1\x41\x01"
     "a\0"s,
     false},
    {"label columns above 3",
     "\xBF\xB1\x01\x05"
     "a\0"s,
     false},
    {"alignment that disagrees",
     "\xDF\xB1\x01\x01"
     "a\0"s,
     false},
    {"gap that disagrees",
     "\x3F\xB1\x01\x01"
     "a\0"s,
     false},
    {"a rule as the paragraph's style",
     "\xBF\xA7\x01\x01"
     "a\0"s,
     false},
    {"a marked paragraph style",
     "\xBF\xBF\x01\x01"
     "a\0"s,
     false},
    {"a lone continuation byte", "\xBF\xB1\x01\x01\x90\0"s, false},
    {"a cut sequence", "\xBF\xB1\x01\x01\xD7\0"s, false},
    {"an overlong form", "\xBF\xB1\x01\x01\xC1\x81\0"s, false},
    {"an overlong three-byte form", "\xBF\xB1\x01\x01\xE0\x81\x81\0"s, false},
    {"a surrogate", "\xBF\xB1\x01\x01\xED\xA0\x80\0"s, false},
    {"beyond U+FFFF", "\xBF\xB1\x01\x01\xF0\x9F\x98\x80\0"s, false},
    {"a control", "\xBF\xB1\x01\x01\x09\0"s, false},
    {"a C1 control", "\xBF\xB1\x01\x01\xC2\x85\0"s, false},
    {"a noncharacter", "\xBF\xB1\x01\x01\xEF\xBF\xBE\0"s, false},
    {"a paragraph separator", "\xBF\xB1\x01\x01\xE2\x80\xA9\0"s, false},
};

TEST(LogicalRecord, TakesWellFormedRecordsAndRefusesDamagedOnes) {
    for (const Case& c : Cases) {
        // The three zeros stand after the record as the end mark. The size handed to the reader
        // below leaves them out.
        const std::string text = c.record + "\0\0\0"s;
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
        const auto record =
            ReadParagraphRecord(bytes, static_cast<std::uint16_t>(c.record.size()), 0);
        // Damaged records must get through this first step too: it is ReadLogicalRecord that
        // refuses them, so a failure here would mean the case never reached the code under test.
        ASSERT_TRUE(record) << c.what;
        const auto logical = ReadLogicalRecord(bytes, *record);
        EXPECT_EQ(logical.has_value(), c.accepted) << c.what;
        if (logical) {
            EXPECT_EQ(logical->textOffset, 4u) << c.what;
            // Four bytes lie before the text and one zero after it: the nine bytes of the body
            // paragraph give a length of 4, and the five of the empty text give 0.
            EXPECT_EQ(logical->textLength, c.record.size() - 5) << c.what;
            // The style is the second byte. The cast matters where char is signed, since 0xB1
            // would otherwise compare as a negative number.
            EXPECT_EQ(logical->style, static_cast<std::uint8_t>(c.record[1])) << c.what;
        }
    }
}

// Long texts are looked at sixteen bytes at a time while they are plain
// (printable ASCII, two-byte forms): a fault at any place of such a text is
// found all the same, and what is holdable anywhere is taken.
TEST(LogicalRecord, EveryPlaceOfALongTextIsChecked) {
    const std::string base =
        "\xD7\x91\xD6\xBC\xD6\xB0\xD7\xA8\xD6\xB5 abc \xD7\x90\xD7\xA9\xD7\x81\xD6\xB4\xD7\x99"
        "\xD7\xAA 3.14 \xD7\x91\xD6\xBC\xD6\xB8\xD7\xA8\xD6\xB8\xD7\x90 xyz \xC3\xA9\xD7\x90";
    // The base must be accepted as it stands, or the refusals below would prove nothing about the
    // inserted faults.
    ASSERT_TRUE(IsLogicalText(reinterpret_cast<const std::uint8_t*>(base.data()), base.size()));
    // Each of these breaks the text wherever it is put. The lead byte D7 brings its own space, so
    // that a continuation byte of the base can't complete it.
    const std::string faults[] = {
        "\x01"s, "\x7F"s,         "\xC2\x85"s,     "\xC0\x80"s, "\xD7 "s,
        "\x90"s, "\xEF\xBF\xBE"s, "\xED\xA0\x80"s, "\0"s,
    };
    const std::string holdable[] = {"\xC2\xA0"s, "\xE2\x80\x8F"s, "\xD6\xBE"s, "~"s, " "s};
    // The loop runs up to and including the size, so the last round appends after the final
    // character.
    for (std::size_t at = 0; at <= base.size(); ++at) {
        // Continuation bytes have the form 10xxxxxx. Place 0 holds D7 and is a boundary; place 1
        // holds 0x91, which masks to 0x80, so an insertion there would cut a character in two.
        const bool boundary =
            at == base.size() || (static_cast<unsigned char>(base[at]) & 0xC0) != 0x80;
        for (const std::string& fault : faults) {
            const std::string text = base.substr(0, at) + fault + base.substr(at);
            EXPECT_FALSE(
                IsLogicalText(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()))
                << at << " " << static_cast<int>(static_cast<unsigned char>(fault[0]));
        }
        // Even a good character is refused when it splits a two-byte form, so the expected answer
        // is the boundary itself.
        for (const std::string& good : holdable) {
            const std::string text = base.substr(0, at) + good + base.substr(at);
            EXPECT_EQ(
                IsLogicalText(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()),
                boundary)
                << at;
        }
    }
}

// Both header bytes are stored one higher than their value: 0x0A is indent 9 and 0x02 is one label
// column. The layout byte packs them as columns times 64 plus indent, here 0x40 + 0x09 = 0x49,
// which is why 63 and 3 are the limits.
TEST(LogicalRecord, HeaderBytesGiveTheLayoutByte) {
    const std::string text =
        "\xBF\xB2\x0A\x02"
        "x\0\0\0\0"s;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    const auto logical = ReadLogicalRecord(bytes, *ReadParagraphRecord(bytes, 6, 0));
    ASSERT_TRUE(logical);
    EXPECT_EQ(logical->layout, 0x49);  // indent 9, one label column
    EXPECT_EQ(IndentPixels(logical->layout), 9);
    EXPECT_EQ(LabelColumns(logical->layout), 1);
}

TEST(LogicalRecord, DecodesToUtf16WithEachUnitsByte) {
    const std::string utf8 = "a\xD7\x90\xD6\xB0\xE2\x98\x85z";
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(utf8.data());
    ASSERT_TRUE(IsLogicalText(bytes, utf8.size()));
    // One unit per byte is room enough, as no UTF-8 sequence decodes to more UTF-16 units than it
    // has bytes. Here nine bytes give five units.
    std::vector<char16_t> units(utf8.size());
    std::vector<std::uint16_t> offsets(utf8.size());
    const std::size_t count = DecodeLogicalText(bytes, utf8.size(), units.data(), offsets.data());
    EXPECT_EQ(std::u16string(units.data(), count), u"a\u05D0\u05B0\u2605z");
    // Only the first five offsets are compared, one for each decoded unit. The star starts at byte
    // 5 and takes three bytes, so z is at 8.
    EXPECT_EQ(std::vector<std::uint16_t>(offsets.begin(), offsets.begin() + 5),
              (std::vector<std::uint16_t>{0, 1, 3, 5, 8}));
}

// The described walk passes over a logical-form record whole, whatever
// bytes 0x80 and above its text holds.
TEST(LogicalRecord, TheRecordWalkStepsOverIt) {
    // The first record takes seven bytes and the second, B1 00 a 00, four, which makes the 11
    // passed as the size. The end mark follows them.
    const std::string text =
        "\xBF\xB1\x01\x01\xD7\x90\0\xB1\x00"
        "a\0\0\0\0"s;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    const auto first = ReadParagraphRecord(bytes, 11, 0);
    ASSERT_TRUE(first);
    const auto second = NextParagraph(bytes, 11, *first);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->style, 0xB1);
    // Both records have style 0xB1, so the style alone can't tell them apart. The refusal here
    // shows that the walk really moved on to the described one.
    EXPECT_FALSE(ReadLogicalRecord(bytes, *second));
}

}  // namespace

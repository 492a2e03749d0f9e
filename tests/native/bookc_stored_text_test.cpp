// bookc's conversion of reading-order text to the stored single-byte text,
// and back (the dump).
#include "tools/stored_text.h"

#include <gtest/gtest.h>

#include <string>

#include "tools/utf8.h"

namespace {

std::u32string Decoded(const std::string& utf8) {
    std::u32string out;
    std::size_t bad = 0;
    EXPECT_TRUE(DecodeUtf8(utf8, out, bad)) << utf8;
    return out;
}

struct Conversion {
    const char* reading;  // UTF-8
    TextOrder order;
    const char* stored;
};

// Letter codes: א a, ב b, ג c, ד d, ה e, ו f, ז g, ח h, ט i, י j, ך k, כ l,
// ל m, ם n, מ o, ן p, נ q, ס r, ע s, ף t, פ u, ץ v, צ w, ק x, ר y, ש z, ת {.
const Conversion Conversions[] = {
    {"שלום", TextOrder::Visual, "nfmz"},
    {"מלך", TextOrder::Visual, "kmo"},          // final kaf
    {"ארץ ים", TextOrder::Visual, "nj vya"},    // final tsadi, final mem
    {"ספר 12", TextOrder::Visual, "12 yur"},    // a digit run keeps its order
    {"12. דבר", TextOrder::Visual, "ybd .12"},  // the label ends the record
    {"שנת 1948", TextOrder::Visual, "1948 {qz"},
    {"(אב)", TextOrder::Visual, "(ba)"},        // brackets mirrored
    {"[א] <ב>", TextOrder::Visual, ">b< [a]"},  // the reader mirrors only ()[]{}
    {"{א}", TextOrder::Visual, "~a}"},          // '{' as 0x7E
    {"א}", TextOrder::Visual, "~a"},            // shown as '{' on screen
    {"ו-1948", TextOrder::Visual, "1948-f"},    // hyphen
    {"בית-ספר", TextOrder::Visual, "yur-{jb"},
    {"עם ABC", TextOrder::Visual, "ABC ns"},  // capital Latin run
    {"מקש F3", TextOrder::Visual, "F3 zxo"},  // letters and digits: one run
    {"ALT+F3", TextOrder::Visual, "F3+ALT"},
    {"  א  ב ", TextOrder::Visual, " b  a  "},  // spaces as written
    {"שלום, עולם.", TextOrder::Visual, ".nmfs ,nfmz"},
    {"א\"ב", TextOrder::Visual, "b\"a"},
    {"3.14", TextOrder::Visual, "14.3"},  // runs are digits only
    {"!?:;'`|_=", TextOrder::Visual, "=_|`';:?!"},
    {"* * *", TextOrder::Logical, "* * *"},  // logical order as written
    {"a-b ~{ (x]", TextOrder::Logical, "a-b ~{ (x]"},
    {"", TextOrder::Visual, ""},
};

TEST(BookcStoredText, ConvertsReadingOrderToStoredBytes) {
    for (const Conversion& c : Conversions) {
        const std::u32string reading = Decoded(c.reading);
        EXPECT_FALSE(FindUnstorable(reading, c.order)) << c.reading;
        EXPECT_EQ(ToStoredText(reading, c.order), c.stored) << c.reading;
    }
}

TEST(BookcStoredText, StoredBytesReadBackInReadingOrder) {
    for (const Conversion& c : Conversions) {
        EXPECT_EQ(ToReadingUtf8(c.stored, c.order), c.reading) << c.stored;
    }
}

TEST(BookcStoredText, EveryLetterHasItsCode) {
    for (char32_t letter = FirstHebrewLetter; letter <= LastHebrewLetter; ++letter) {
        const std::string stored = ToStoredText(std::u32string(1, letter), TextOrder::Visual);
        ASSERT_EQ(stored.size(), 1u);
        EXPECT_EQ(static_cast<unsigned char>(stored[0]), 0x61 + (letter - FirstHebrewLetter));
    }
}

TEST(BookcStoredText, UnstorableBytesDumpAsReplacement) {
    EXPECT_EQ(ToReadingUtf8("a\x01\x80", TextOrder::Logical), "a\xEF\xBF\xBD\xEF\xBF\xBD");
    EXPECT_EQ(ToReadingUtf8("\x7E", TextOrder::Logical), "~");
}

struct Refusal {
    const char* reading;
    TextOrder order;
    std::size_t index;
    const char* says;
};

const Refusal Refusals[] = {
    {"שָׁלום", TextOrder::Visual, 1, "niqqud or cantillation mark U+05B8"},
    {"Привет", TextOrder::Visual, 0, "character U+041F cannot be stored"},
    {"א~ב", TextOrder::Visual, 1, "'~' cannot be stored in a Hebrew paragraph"},
    {"א\tב", TextOrder::Visual, 1, "control character U+0009"},
    {"א\x7F", TextOrder::Visual, 1, "control character U+007F"},
    {"אב c", TextOrder::Visual, 3, "Latin small letter 'c'"},
    {"א־ב", TextOrder::Visual, 1, "maqaf U+05BE"},
    {"ש״ס", TextOrder::Visual, 1, "gershayim U+05F4"},
    {"א…", TextOrder::Visual, 1, "character U+2026"},
    {"ab ש", TextOrder::Logical, 3, "Hebrew letter 'ש' cannot be stored in a logical-order line"},
    {"*é", TextOrder::Logical, 1, "character U+00E9"},
    {"*\x1B", TextOrder::Logical, 1, "control character U+001B"},
};

TEST(BookcStoredText, RefusesWhatTheFormatCannotHold) {
    for (const Refusal& r : Refusals) {
        const auto problem = FindUnstorable(Decoded(r.reading), r.order);
        ASSERT_TRUE(problem) << r.reading;
        EXPECT_EQ(problem->index, r.index) << r.reading;
        EXPECT_NE(problem->message.find(r.says), std::string::npos) << problem->message;
    }
}

TEST(BookcUtf8, RefusesMalformedSequences) {
    const struct {
        std::string bytes;
        std::size_t at;
    } cases[] = {{"a\xFF", 1},        {"\xC0\x80", 0},     {"ab\xD7", 2},
                 {"\xED\xA0\x80", 0}, {"\xE0\x80\x80", 0}, {"\xD7\x90\xD7", 2}};
    for (const auto& c : cases) {
        std::u32string out;
        std::size_t bad = 99;
        EXPECT_FALSE(DecodeUtf8(c.bytes, out, bad)) << c.at;
        EXPECT_EQ(bad, c.at);
    }
    std::u32string out;
    std::size_t bad = 0;
    ASSERT_TRUE(DecodeUtf8("\xD7\x90z\xF0\x9F\x98\x80", out, bad));
    EXPECT_EQ(out, U"\u05D0z\U0001F600");
    EXPECT_EQ(EncodeUtf8(out), "\xD7\x90z\xF0\x9F\x98\x80");
}

}  // namespace

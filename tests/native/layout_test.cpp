#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/native/support/view_fixture.h"
#include "view/layout.h"

namespace {

using LayoutTest = ViewFixture;
using Strings = std::vector<std::string>;

std::string Reversed(std::string s) {
    return std::string(s.rbegin(), s.rend());
}

TEST_F(LayoutTest, BreaksLinesWhereTheyFit) {
    const struct {
        const char* name;
        std::uint8_t style;
        std::string stored;
        std::int32_t width;
        Strings lines;
    } cases[] = {
        {"break at the last space", 0x01, "aaaa bbbb cccc", 100, {"aaaa bbbb", "cccc"}},
        {"word longer than the width is cut",
         0x01,
         "abcdefghijklmno",
         100,
         {"abcdefghij", "klmno"}},
        {"hyphen stays at the line end", 0x01, "aaaa-bbbbbbb", 100, {"aaaa-", "bbbbbbb"}},
        {"spaces at a break are dropped", 0x01, "aaaaaaaaaa   bbb", 100, {"aaaaaaaaaa", "bbb"}},
        {"leading spaces are skipped", 0x01, "   aa bb", 100, {"aa bb"}},
        {"only a hyphen at position 0 does not count",
         0x01,
         "-aaaaaaaaaaaa",
         100,
         {"-aaaaaaaaa", "aaa"}},
        {"fits exactly", 0x01, "aaaaaaaaaa", 100, {"aaaaaaaaaa"}},
        // Visual order: the breaks are found in reading order, and each line
        // is the stored stretch that shows it.
        {"visual order", 0x31, Reversed("ab cd ef"), 50, {Reversed("ab cd"), Reversed("ef")}},
        {"visual order cut",
         0x31,
         Reversed("abcdefg hi"),
         50,
         {Reversed("abcde"), Reversed("fg hi")}},
        {"visual hyphen", 0x31, Reversed("ab-cdef"), 50, {Reversed("ab-"), Reversed("cdef")}},
        // Narrow areas: every line takes at least one character.
        {"narrower than a character", 0x01, "abc", 5, {"a", "b", "c"}},
        {"zero width", 0x31, Reversed("ab c"), 0, {"a", "b", "c"}},
    };
    for (const auto& c : cases) {
        MakeView(c.width, 400);
        ASSERT_EQ(Layout({{c.style, 0, c.stored}}), 0) << c.name;
        EXPECT_EQ(Stretches(), c.lines) << c.name;
    }
}

TEST_F(LayoutTest, PlacesLinesByAlignmentAndIndent) {
    const struct {
        std::uint8_t style;
        std::uint8_t layout;
        std::int32_t x;
    } cases[] = {
        {0x01, 0, 0},   {0x21, 0, 30}, {0x41, 0, 15}, {0x61, 0, 0},
        {0x01, 5, 5},   {0x21, 5, 25}, {0x41, 6, 18},  // 6 + (60 - 6 - 30) / 2
        {0x01, 30, 30}, {0x01, 60, 0},  // an indent not less than the width is dropped
        {0x21, 63, 30},
    };
    for (const auto& c : cases) {
        MakeView(60, 100);
        SCOPED_TRACE(testing::Message() << std::hex << int(c.style) << " " << int(c.layout));
        ASSERT_EQ(Layout({{c.style, c.layout, "aaa"}, {0x01, 0, "x"}}), 0);
        const LineEntry line = Lines()[0];
        EXPECT_EQ(line.x, c.x);
        EXPECT_EQ(line.width, 30);
        EXPECT_EQ(line.height, 20);
    }
}

TEST_F(LayoutTest, LabelledParagraphsHangUnderTheirText) {
    // Digits and the full stop are narrow, as in a real font.
    surface.widths = {{u'1', 4}, {u'2', 4}, {u'.', 2}};
    MakeView(60, 200);
    // Small visual-order paragraph, label column 1: reading "12. ab cd ef gh".
    const std::string stored = Reversed("12. ab cd ef gh ij kl");
    ASSERT_EQ(Layout({{0xB2, 0x40, stored}}), 0);
    const std::vector<LineEntry> lines = Lines();
    ASSERT_EQ(lines.size(), 3u);
    // Label column (1 + 2) * 7 / 2 = 10; 50 pixels left for 7-pixel letters.
    EXPECT_EQ(lines[0].labelWidth, 10);
    EXPECT_EQ(Stretch(lines[0]), Reversed("ab cd"));
    EXPECT_EQ(lines[0].x, 60 - 10 - 35);
    EXPECT_EQ(lines[0].style, 0x32);
    for (int i : {1, 2}) {
        EXPECT_EQ(lines[i].labelWidth, 0);
        EXPECT_EQ(lines[i].x + lines[i].width, 50) << "hanging indent on line " << i;
    }
    EXPECT_EQ(Stretch(lines[1]), Reversed("ef gh"));
    EXPECT_EQ(Stretch(lines[2]), Reversed("ij kl"));
    EXPECT_EQ(lines[2].style, 0xB2 & 0x7F);  // the last line of the text loses its gap
}

TEST_F(LayoutTest, LogicalOrderLabelsStartTheLine) {
    surface.widths = {{u'1', 4}, {u'2', 4}, {u'.', 2}};
    MakeView(60, 200);
    ASSERT_EQ(Layout({{0x02, 0x40, "12.  ab cd ef"}}), 0);
    const std::vector<LineEntry> lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].offset, 2);  // the label's start
    EXPECT_EQ(lines[0].length, 5);  // "ab cd", without the label and its spaces
    EXPECT_EQ(lines[0].x, 10);
    EXPECT_EQ(lines[1].x, 10);
    EXPECT_EQ(Stretch(lines[1]), "ef");
}

TEST_F(LayoutTest, ContinuationParagraphsKeepTheHangingIndent) {
    surface.widths = {{u'1', 4}, {u'2', 4}, {u'.', 2}};
    const struct {
        std::uint8_t continuationLayout;
        std::int32_t right;  // right edge of the continuation's lines
    } cases[] = {{0x40, 50}, {0x42, 48}, {0x41, 49}, {0x80, 50}};
    for (const auto& c : cases) {
        MakeView(60, 200);
        ASSERT_EQ(Layout({{0xB2, 0x40, Reversed("12. ab")},
                          {0xB2, c.continuationLayout, " dc"},  // reading "cd "
                          {0xB2, 0x40, Reversed("3. ef")}}),
                  0);
        const std::vector<LineEntry> lines = Lines();
        ASSERT_EQ(lines.size(), 3u);
        EXPECT_EQ(lines[1].labelWidth, 0) << std::hex << int(c.continuationLayout);
        EXPECT_EQ(lines[1].x + lines[1].width, c.right) << std::hex << int(c.continuationLayout);
        EXPECT_EQ(Stretch(lines[1]), " dc");  // the trailing space fits
        EXPECT_EQ(lines[2].labelWidth, 10);   // a labelled paragraph starts afresh
        EXPECT_EQ(lines[2].x + lines[2].width, 50);
    }
}

TEST_F(LayoutTest, FirstRecordStartingWithASpaceIsNotAContinuation) {
    MakeView(60, 200);
    ASSERT_EQ(Layout({{0xB2, 0x40, Reversed(" 1. ab")}}), 0);
    EXPECT_EQ(Lines()[0].labelWidth, 10);
}

// On the screen a length in pixels is a length at 96 DPI; a share of the
// width stays a share, and the view's width still caps it.
TEST_F(LayoutTest, RuleLengthsInPixelsFollowTheViewsDpi) {
    const struct {
        std::uint8_t layout;
        std::int32_t dpi;
        std::int32_t length;
    } cases[] = {
        {100, 0, 100},   {100, 96, 100}, {100, 144, 150}, {100, 192, 200}, {1, 144, 2},
        {160, 192, 300}, {172, 192, 72}, {210, 144, 300}, {0, 192, 0},
    };
    for (const auto& c : cases) {
        MakeView(300, 100);
        view->dpi = c.dpi;
        EXPECT_EQ(RuleLength(c.layout, 300, c.dpi), c.length) << int(c.layout) << " " << c.dpi;
        ASSERT_EQ(Layout({{0x47, c.layout, ""}, {0x01, 0, "a"}}), 0);
        if (c.layout != 0) {
            EXPECT_EQ(Lines()[0].width, c.length) << int(c.layout) << " at " << c.dpi;
            EXPECT_EQ(Lines()[0].x, (300 - c.length) / 2) << int(c.layout) << " at " << c.dpi;
        }
    }
}

TEST_F(LayoutTest, RuleLengthsAndPlaces) {
    const struct {
        std::uint8_t style;
        std::uint8_t layout;
        std::int32_t width;
        std::int32_t length;
        std::int32_t x;
    } cases[] = {
        {0x07, 100, 300, 100, 0},  {0x27, 100, 300, 100, 200}, {0x47, 100, 300, 100, 100},
        {0xC7, 172, 300, 72, 114}, {0xC7, 210, 300, 300, 0},   {0x07, 160, 300, 160, 0},
        {0x07, 161, 300, 6, 0},    {0x07, 150, 100, 100, 0},   {0x47, 255, 300, 300, 0},
    };
    for (const auto& c : cases) {
        MakeView(c.width, 100);
        EXPECT_EQ(RuleLength(c.layout, c.width), c.length);
        ASSERT_EQ(Layout({{c.style, c.layout, ""}, {0x01, 0, "a"}}), 0);
        const LineEntry rule = Lines()[0];
        EXPECT_EQ(rule.width, c.length) << int(c.layout);
        EXPECT_EQ(rule.x, c.x) << int(c.layout);
        EXPECT_EQ(rule.length, 0);
        EXPECT_EQ(rule.offset, 2);
        EXPECT_EQ(rule.height, 20);  // the regular font's line height at the start
    }
}

TEST_F(LayoutTest, RuleOfLengthZeroProducesNothingAndRulesTakeTheCurrentHeight) {
    MakeView(300, 100);
    ASSERT_EQ(Layout({{0x07, 0, ""}, {0x02, 0, "a"}, {0x87, 100, ""}, {0x01, 0, "b"}}), 0);
    const std::vector<LineEntry> lines = Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].style, 0x02);
    EXPECT_EQ(lines[1].style, 0x87);
    EXPECT_EQ(lines[1].height, 15);  // after a small paragraph
    EXPECT_EQ(view->rowCount, 4);    // the rule's gap row
}

TEST_F(LayoutTest, GapsAddRowsAndTheLastIsDropped) {
    const struct {
        std::vector<RecordSpec> records;
        std::uint16_t lines;
        std::uint16_t rows;
    } cases[] = {
        {{{0x81, 0, "a"}}, 1, 1},
        {{{0x81, 0, "a"}, {0x81, 0, "b"}}, 2, 3},
        {{{0x81, 0, "a"}, {0x01, 0, "b"}}, 2, 3},
        {{{0x01, 0, "a"}, {0x81, 0, "b"}}, 2, 2},
        {{{0x81, 0, "aaaaaaaaaaa bb"}, {0x81, 0, "c"}}, 3, 4},
        {{{0x81, 0, "ab   "}, {0x81, 0, "c"}}, 2, 3},  // trailing spaces end the paragraph
    };
    for (const auto& c : cases) {
        MakeView(100, 400);
        ASSERT_EQ(Layout(c.records), 0);
        EXPECT_EQ(view->lineCount, c.lines);
        EXPECT_EQ(view->rowCount, c.rows);
        const std::vector<LineEntry> lines = Lines();
        ASSERT_EQ(lines.size(), c.lines);
        EXPECT_EQ(lines.back().style & StyleParagraphGap, 0);
    }
}

TEST_F(LayoutTest, OnlyAParagraphsLastLineKeepsTheGapBit) {
    MakeView(50, 400);
    ASSERT_EQ(Layout({{0xB1, 0, Reversed("aaaa bbbb cccc")}, {0x81, 0, "z"}}), 0);
    const std::vector<LineEntry> lines = Lines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].style, 0x31);
    EXPECT_EQ(lines[1].style, 0x31);
    EXPECT_EQ(lines[2].style, 0xB1);
}

TEST_F(LayoutTest, MaxTopRowPutsTheLastLineAtTheBottom) {
    const struct {
        int paragraphs;
        std::uint8_t style;
        std::int32_t height;
        std::uint16_t rows;
        std::uint16_t maxTopRow;
    } cases[] = {
        {5, 0x81, 50, 9, 7},  {5, 0x81, 60, 9, 6}, {5, 0x01, 60, 5, 2}, {5, 0x01, 100, 5, 0},
        {5, 0x01, 500, 5, 0}, {5, 0x01, 10, 5, 5}, {3, 0x81, 45, 5, 3},
    };
    for (const auto& c : cases) {
        MakeView(100, c.height);
        std::vector<RecordSpec> records(c.paragraphs, RecordSpec{c.style, 0, "a"});
        ASSERT_EQ(Layout(records), 0);
        EXPECT_EQ(view->rowCount, c.rows);
        EXPECT_EQ(view->maxTopRow, c.maxTopRow)
            << c.paragraphs << " x " << int(c.style) << " in " << c.height;
    }
}

TEST_F(LayoutTest, TableGrowsInStepsOf128) {
    const struct {
        int capacity;
        int lines;
        int grownCapacity;
    } cases[] = {{100, 100, 100}, {100, 101, 228}, {100, 229, 356}, {0, 5, 128}, {0, 129, 256}};
    for (const auto& c : cases) {
        MakeView(100, 100, c.capacity);
        std::vector<RecordSpec> records(c.lines, RecordSpec{0x01, 0, "a"});
        ASSERT_EQ(Layout(records), 0);
        EXPECT_EQ(view->lineCount, c.lines);
        EXPECT_EQ(view->lineCapacity, c.grownCapacity);
        EXPECT_EQ(Stretches(), Strings(c.lines, "a"));
    }
}

TEST_F(LayoutTest, RejectedTextsAndTheirCodes) {
    MakeView(100, 100);
    ASSERT_EQ(Layout({{0x01, 0, "kept"}}), 0);
    view->topRow = 1;
    view->highlightEnd = 3;
    const struct {
        const char* name;
        std::string bytes;
        int code;
    } cases[] = {
        {"first style byte zero", std::string("\0\0\0\0", 4), LayoutRejected},
        {"first record empty", std::string("\x01\0\0\x01\0a\0\0", 8), LayoutRejected},
        {"only a header", std::string("\x01", 1), LayoutRejected},
    };
    for (const auto& c : cases) {
        view->rowCount = 9;
        ArticleText text = MakeRawArticle(c.bytes);
        EXPECT_EQ(LayoutArticle(view, &text, true), c.code) << c.name;
        EXPECT_TRUE(text) << c.name << ": the caller keeps a rejected text";
        EXPECT_EQ(Stretches(), Strings{"kept"}) << c.name;
        EXPECT_EQ(view->rowCount, 0);
        EXPECT_EQ(view->highlightEnd, 0);
        EXPECT_EQ(view->topRow, 1);
    }
    ArticleText none;
    EXPECT_EQ(LayoutArticle(view, &none, false), LayoutNoText);
    EXPECT_TRUE(view->text);
    EXPECT_EQ(LayoutArticle(view, nullptr, true), LayoutNoText);
    EXPECT_FALSE(view->text);
    EXPECT_EQ(LayoutArticle(nullptr, &none, true), -1);
}

TEST_F(LayoutTest, ATextOfRulesOnlyIsAccepted) {
    MakeView(100, 100);
    EXPECT_EQ(Layout({{0x07, 0, ""}}), 0);
    EXPECT_EQ(view->lineCount, 0);
    EXPECT_EQ(Layout({{0x87, 50, ""}, {0x87, 60, ""}}), 0);
    EXPECT_EQ(view->lineCount, 2);
    EXPECT_EQ(view->rowCount, 3);
}

TEST_F(LayoutTest, ATableThatCannotGrowGivesNoMemoryAndKeepsItsEnd) {
    // One character a line: more lines than a 16-bit capacity can hold.
    MakeView(1, 400);
    ASSERT_EQ(Layout({{0x01, 0, "old"}}), 0);
    ArticleText text = MakeArticle({{0x01, 0, std::string(65520, 'a')}});
    EXPECT_EQ(LayoutArticle(view, &text, false), LayoutNoMemory);
    EXPECT_TRUE(text) << "the view does not take the new text";
    EXPECT_EQ(view->text.length, 9);
    EXPECT_EQ(view->lineCapacity, 65508);
    EXPECT_EQ(view->lines[65508].style, 0);
    EXPECT_EQ(view->lines[65507].style, 0x01);
    EXPECT_EQ(view->rowCount, 0);
    EXPECT_EQ(view->maxTopRow, 0);
    // Painting what is left draws only the lines that lie inside the view's
    // text: 20 rows fit, the lines at offsets 2 to 8 are inside its 9 bytes.
    EXPECT_EQ(DrawView(view, true), 0);
    EXPECT_EQ(CellTexts().size(), 7u);
}

TEST_F(LayoutTest, RelayoutClearsTheHighlightAndKeepsTopRow) {
    MakeView(100, 100);
    ASSERT_EQ(Layout({{0x01, 0, "aaaa bbbb cccc dddd eeee ffff"}}), 0);
    EXPECT_EQ(view->lineCount, 3);
    view->topRow = 2;
    view->highlightStart = 2;
    view->highlightEnd = 9;
    EXPECT_EQ(ResizeTextView(view, 50, 100), 0);
    EXPECT_EQ(view->lineCount, 6);
    EXPECT_EQ(view->topRow, 2);
    EXPECT_EQ(view->highlightStart, 0);
    EXPECT_EQ(view->highlightEnd, 0);
    EXPECT_EQ(view->width, 50);
}

TEST_F(LayoutTest, ResizeRefusesNonPositiveSizes) {
    MakeView(100, 100);
    ASSERT_EQ(Layout({{0x01, 0, "aaaa bbbb cccc"}}), 0);
    const struct {
        std::int32_t width;
        std::int32_t height;
        int code;
    } cases[] = {{0, 100, -5}, {100, 0, -5}, {-1, 10, -5}};
    for (const auto& c : cases) {
        EXPECT_EQ(ResizeTextView(view, c.width, c.height), c.code);
        EXPECT_EQ(view->width, 100);
        EXPECT_EQ(view->lineCount, 2);
    }
    EXPECT_EQ(ResizeTextView(nullptr, 10, 10), -1);
}

TEST_F(LayoutTest, LayoutRestoresTheSelectedFontAndTheConverterMode) {
    MakeView(100, 100);
    const FontHandle before = surface.selected;
    ASSERT_EQ(Layout({{0xB2, 0x40, Reversed("1. ab")}, {0x0C, 0, "x"}}), 0);
    EXPECT_EQ(surface.selected, before);
    EXPECT_EQ(displayConverter.mode, LetterBaseStored);
    EXPECT_EQ(Lines()[1].height, 25);
}

TEST_F(LayoutTest, AStyleOfOnlyTheGapBitNeverEndsTheTable) {
    MakeView(50, 100);
    ASSERT_EQ(Layout({{0x80, 0, "aaaa bbbb"}, {0x80, 0, "cc"}, {0x01, 0, "d"}}), 0);
    EXPECT_EQ(Stretches(), (std::vector<std::string>{"aaaa", "bbbb", "cc", "d"}));
    EXPECT_EQ(view->rowCount, 6);
    ASSERT_EQ(Layout({{0x80, 0, "aaaa bbbb"}}), 0);
    EXPECT_EQ(Lines().size(), 2u);
    EXPECT_EQ(Lines()[1].style, 0x60);  // left aligned, font key 0, like 0x00
}

TEST_F(LayoutTest, TextsOfTheFullSixteenBitLengthEndTheirWalk) {
    // Both texts are 65,535 bytes long and end on an empty rule or on a
    // paragraph that reaches the end; the walk must stop there, not restart
    // at the first record.
    std::string tailRule(0xFFFF, 'a');
    tailRule[0] = '\xB1';
    tailRule[1] = 0;
    for (std::size_t i = 10; i < 65532; i += 10) {
        tailRule[i] = ' ';
    }
    tailRule[65532] = 0;
    tailRule[65533] = '\xC7';
    tailRule[65534] = 0;
    std::string ruleThenSpaces(0xFFFF, ' ');
    ruleThenSpaces[0] = '\xC7';
    ruleThenSpaces[1] = 0;
    ruleThenSpaces[2] = 0;
    ruleThenSpaces[3] = '\xB1';
    ruleThenSpaces[4] = 0;
    MakeView(100, 100, 0);
    const struct {
        const char* name;
        std::string bytes;
        int lines;
    } cases[] = {
        // A word a line: 6,553 spaces between the letters make 6,554 words.
        {"paragraph, then an empty rule at 65,533", tailRule, 6554},
        {"empty rule, then a paragraph of spaces", ruleThenSpaces, 0},
    };
    for (const auto& c : cases) {
        ArticleText text = MakeRawArticle(c.bytes);
        ASSERT_EQ(text.length, 0xFFFF);
        EXPECT_EQ(LayoutArticle(view, &text, true), 0) << c.name;
        EXPECT_EQ(view->lineCount, c.lines) << c.name;
        EXPECT_EQ(view->rowCount, c.lines) << c.name;
    }
}

}  // namespace

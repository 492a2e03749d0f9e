// Selecting with the mouse on the test surface: the hit test against what
// the view really drew, the selection drawn over the letters as drawn, and a
// selected range's export.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/text_drag.h"
#include "output/export_text.h"
#include "tests/native/support/view_fixture.h"
#include "view/hit_test.h"
#include "view/text_selection.h"

namespace {

// Every character but the space stands once in the whole article, so a
// character names its stored offset.
//   0 heading, centred, reads "abc"
//   1 body, right-aligned, indent 5, reads "def ghi jkl 12 no" (two lines)
//   2 small numbered body, a label column of 10 pixels: reads ".3 rst", the
//     label ".3" of which "3" fits
//   3 a rule of 32 pixels, 4 an empty rule (no line)
//   5 logical order "AB CD"; 6 logical order with a label: "9: EF GH"
//   7 body, reads "uvw"
const std::vector<RecordSpec> Article = {
    {0xD1, 0x00, "cba"},      {0xB1, 0x05, "on 12 lkj ihg fed"},
    {0xB2, 0x40, "tsr 3."},   {0xC7, 0x20, ""},
    {0xC7, 0x00, ""},         {0x81, 0x00, "AB CD"},
    {0x81, 0x40, "9: EF GH"}, {0xB1, 0x00, "wvu"},
};

class SelectionTest : public ViewFixture {
  protected:
    void LayOut(std::int32_t width = 100) {
        MakeView(width, 400);
        ASSERT_EQ(Layout(Article), 0);
    }

    std::uint16_t OffsetOf(char c) const {
        for (auto record = FirstParagraph(view->text); record;
             record = NextParagraph(view->text.data(), view->text.length, *record)) {
            for (std::uint16_t i = 0; i < record->textLength; ++i) {
                if (view->text.data()[record->textOffset + i] == static_cast<std::uint8_t>(c)) {
                    return static_cast<std::uint16_t>(record->textOffset + i);
                }
            }
        }
        ADD_FAILURE() << "no '" << c << "' in the article";
        return 0;
    }

    std::uint16_t PlaceOf(char c) const {
        const std::uint16_t offset = OffsetOf(c);
        return RecordPlace(*RecordHolding(view->text, offset), offset);
    }

    // The stored byte at a place (0 for an empty text's place).
    char CharAt(std::uint16_t place) const {
        const auto record = RecordHolding(view->text, place);
        if (!record) {
            return '?';
        }
        return static_cast<char>(view->text.data()[RecordPlace(*record, place)]);
    }

    char Hit(std::int32_t x, std::int32_t y) {
        const ViewHit hit = HitTestView(view, x, y);
        return hit.found ? CharAt(hit.place) : '!';
    }

    std::int32_t Width(char16_t c, const TestFont& font) const {
        const auto it = surface.widths.find(c);
        return it != surface.widths.end() ? it->second : font.advance;
    }

    void Select(char from, char to) {
        view->selection.active = true;
        view->selection.anchor = PlaceOf(from);
        view->selection.focus = PlaceOf(to);
    }
};

// A stored character as the Unicode letter base draws it in a visual-order
// record; other characters stay as they are.
char16_t Drawn(char c, bool visual) {
    return visual ? Hebrew(std::string(1, c))[0] : static_cast<char16_t>(c);
}

TEST_F(SelectionTest, EveryDrawnCharacterIsHitWhereItStands) {
    const struct {
        const char* name;
        bool reverse;
        bool unevenWidths;
        std::uint16_t topRow;
    } cases[] = {
        {"as stored, 10-pixel letters", false, false, 0}, {"Reverse on", true, false, 0},
        {"letters of their own widths", false, true, 0},  {"Reverse on, own widths", true, true, 0},
        {"scrolled past the heading", false, true, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        appState.settings.flags = DefaultFlags | (c.reverse ? FlagReverse : 0);
        surface.widths.clear();
        if (c.unevenWidths) {
            surface.widths = {{Drawn('d', true), 4},
                              {Drawn('k', true), 17},
                              {u'1', 3},
                              {Drawn('r', true), 13},
                              {u'B', 21},
                              {u':', 2}};
        }
        LayOut();
        view->topRow = c.topRow;
        surface.calls.clear();
        ASSERT_EQ(DrawView(view, true), 0);
        const std::vector<DrawCall> cells = surface.CallsOf(DrawKind::Cell);
        ASSERT_GE(cells.size(), 7u);
        int checked = 0;
        for (const DrawCall& cell : cells) {
            std::int32_t total = 0;
            for (char16_t unit : cell.text) {
                total += Width(unit, *cell.font);
            }
            std::int32_t left = (cell.box.left + cell.box.right - total) / 2;
            for (char16_t unit : cell.text) {
                const std::int32_t right = left + Width(unit, *cell.font);
                if (unit != u' ') {
                    for (std::int32_t x : {left, right - 1}) {
                        for (std::int32_t y : {cell.box.top, cell.box.bottom - 1}) {
                            const char stored = Hit(x, y);
                            const bool visual = unit >= 0x5D0;
                            EXPECT_EQ(Drawn(stored, visual), unit)
                                << "at (" << x << ", " << y << ") in '"
                                << std::string(cell.text.begin(), cell.text.end()) << "'";
                            ++checked;
                        }
                    }
                }
                left = right;
            }
        }
        EXPECT_GT(checked, 100);
    }
}

TEST_F(SelectionTest, PointsBesideTheLettersTakeTheNearestCharacter) {
    // Regular lines are 20 pixels high and their letters 10 wide, small ones
    // 15 and 7. Rows: the heading (0-19) and its blank row, body lines at 40
    // and 60 and a blank row, the numbered line at 100 ("tsr" from 69 to 90,
    // its label "3" from 93) and a blank row, the rule at 130 and a blank
    // row, "AB CD" at 160.
    LayOut();
    const std::vector<LineEntry> lines = Lines();
    ASSERT_EQ(lines[1].x, 100 - 5 - 70);  // "ihg fed" right-aligned, indent 5
    const struct {
        const char* name;
        std::int32_t x;
        std::int32_t y;
        char expected;
    } cases[] = {
        {"above the first line: its first character", 50, -5, 'a'},
        {"blank row after the heading: its last character", 50, 25, 'c'},
        {"left of a body line: its leftmost letter", 0, 45, 'i'},
        {"in the indent right of it: its rightmost letter", 99, 45, 'd'},
        {"between the text and the label, nearer the label", 92, 105, '3'},
        {"left of the numbered line", 0, 105, 't'},
        {"second line, far left", 0, 65, 'o'},
        {"below every line: the last character", 50, 399, 'w'},
        {"left of a logical line: its first letter", 0, 165, 'A'},
        {"blank row after it: its last letter", 0, 185, 'D'},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Hit(c.x, c.y), c.expected);
    }
    // The rule: its own place, the empty text of the record.
    const ViewHit rule = HitTestView(view, 50, 135);
    ASSERT_TRUE(rule.found);
    EXPECT_EQ(view->text.data()[rule.place], 0);
    EXPECT_TRUE(IsRuleStyle(view->text.data()[rule.place - 2]));
}

TEST_F(SelectionTest, NothingToHitWithoutAText) {
    MakeView(100, 100);
    EXPECT_FALSE(HitTestView(view, 10, 10).found);
    EXPECT_FALSE(HitTestView(nullptr, 10, 10).found);
}

TEST_F(SelectionTest, RecordPartsOfARange) {
    LayOut();
    const auto body = RecordHolding(view->text, OffsetOf('e'));
    ASSERT_TRUE(body);
    const struct {
        const char* name;
        char first;
        char last;
        char start;  // stored bytes [start, end]
        char end;
        bool fromStart;
        bool toEnd;
    } cases[] = {
        {"inside one word", 'e', 'f', 'f', 'e', false, false},
        {"from the paragraph's first character", 'd', 'g', 'g', 'd', true, false},
        {"to its last character", 'n', 'o', 'o', 'n', false, true},
        {"from the record before to the one after", 'b', 's', 'o', 'd', true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PlaceRange range{std::min(PlaceOf(c.first), PlaceOf(c.last)),
                               std::max(PlaceOf(c.first), PlaceOf(c.last))};
        const auto part = PartInRange(*body, range);
        ASSERT_TRUE(part);
        EXPECT_EQ(part->start, OffsetOf(c.start));
        EXPECT_EQ(part->end, OffsetOf(c.end) + 1);
        EXPECT_EQ(part->fromStart, c.fromStart);
        EXPECT_EQ(part->toEnd, c.toEnd);
    }
    EXPECT_FALSE(PartInRange(*body, {PlaceOf('r'), PlaceOf('t')}));
    const auto empty = RecordHolding(view->text, OffsetOf('A') - 6);  // the empty rule
    ASSERT_TRUE(empty);
    EXPECT_TRUE(IsRuleStyle(empty->style));
    EXPECT_EQ(empty->textLength, 0);
    const auto whole = PartInRange(*empty, {PlaceOf('t'), PlaceOf('A')});
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->start, whole->end);
    EXPECT_TRUE(whole->fromStart && whole->toEnd);
}

TEST_F(SelectionTest, WordAroundAPlace) {
    LayOut();
    const struct {
        char at;
        char first;  // the word's ends, in reading order
        char last;
    } cases[] = {{'h', 'g', 'i'}, {'g', 'g', 'i'}, {'d', 'd', 'f'}, {'2', '2', '1'},
                 {'E', 'E', 'F'}, {'9', '9', ':'}, {'b', 'a', 'c'}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(1, c.at));
        const PlaceRange word = WordAround(view->text, PlaceOf(c.at));
        EXPECT_EQ(CharAt(word.first), c.first);
        EXPECT_EQ(CharAt(word.last), c.last);
    }
    const std::uint16_t space = static_cast<std::uint16_t>(PlaceOf('g') - 1);
    ASSERT_EQ(CharAt(space), ' ');
    const PlaceRange alone = WordAround(view->text, space);
    EXPECT_EQ(alone.first, space);
    EXPECT_EQ(alone.last, space);
}

TEST_F(SelectionTest, ARangeExportsJustThePassage) {
    const std::u16string crlf = u"\r\n";
    const std::u16string rule(32, u'-');
    const struct {
        const char* name;
        std::int32_t letterBase;
        bool reverse;
        char first;
        char last;
        std::u16string expected;
    } cases[] = {
        {"inside one word and over a space", LetterBaseUnicode, false, 'e', 'g',
         Hebrew("ef g") + crlf},
        {"first paragraph cut, the middle whole with its indent, the last cut", LetterBaseUnicode,
         false, 'b', 's',
         Hebrew("bc") + crlf + crlf + Hebrew("def ghi jkl 12 no") + u"     " + crlf + crlf +
             Hebrew(".3 rs") + crlf},
        {"over a rule and an empty rule into a logical line", LetterBaseUnicode, false, 't', 'B',
         Hebrew("t") + crlf + crlf + rule + crlf + crlf + crlf + crlf + u"AB" + crlf},
        {"a logical line with a label, inside", LetterBaseUnicode, false, 'F', 'G', u"F G" + crlf},
        {"the label itself", LetterBaseUnicode, false, '9', ':', u"9:" + crlf},
        {"a single character", LetterBaseUnicode, false, 'v', 'v', Hebrew("v") + crlf},
        {"Reverse on: stored order", LetterBaseUnicode, true, 'e', 'g', Hebrew("g fe") + crlf},
        {"code page letters: as on the screen", 224, false, 'e', 'g',
         u"\u00E6 \u00E5\u00E4" + crlf},
        {"anchor after the focus", LetterBaseUnicode, false, 'g', 'e', Hebrew("ef g") + crlf},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        appState.settings.fontSettings.letterBase = c.letterBase;
        appState.settings.flags = DefaultFlags | (c.reverse ? FlagReverse : 0);
        LayOut();
        Select(c.first, c.last);
        const PlaceRange range = SelectedPlaces(view->selection);
        const auto exported = MakeArticleExport(view->text, &range);
        ASSERT_TRUE(exported);
        EXPECT_EQ(std::u16string(exported.get()), c.expected);
        EXPECT_EQ(appState.settings.flags, DefaultFlags | (c.reverse ? FlagReverse : 0));
    }
}

TEST_F(SelectionTest, SelectionIsDrawnOverTheLettersAsDrawn) {
    const Colour text = Rgb(1, 2, 3);
    const Colour background = Rgb(4, 5, 6);
    const struct {
        const char* name;
        bool reverse;
        char first;
        char last;
        std::vector<std::u16string> cells;
        std::vector<std::int32_t> lefts;
    } cases[] = {
        // "ihg fed" drawn from x = 25, 10 pixels a letter.
        {"as stored", false, 'e', 'g', {Hebrew("g fe")}, {45}},
        {"Reverse on: the same letters where they are shown",
         true,
         'e',
         'g',
         {Hebrew("ef g")},
         {35}},
        // Stored "on 12 lkj" is shown "jkl 12 no" from x = 5: the number
        // keeps its order, so the places l, ' ', 2 stand apart.
        {"Reverse on, a number kept in its order", true, 'l', '2', {Hebrew("l "), u"2"}, {25, 55}},
        {"over two lines", false, 'h', 'k', {Hebrew("ih"), Hebrew("kj")}, {25, 75}},
        {"the label and the text", false, '3', 'r', {u"3", Hebrew("r")}, {93, 83}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        appState.settings.flags = DefaultFlags | (c.reverse ? FlagReverse : 0);
        LayOut();
        Select(c.first, c.last);
        view->selection.text = text;
        view->selection.background = background;
        surface.calls.clear();
        ASSERT_EQ(DrawView(view, true), 0);
        std::vector<std::u16string> cells;
        std::vector<std::int32_t> lefts;
        for (const DrawCall& call : surface.CallsOf(DrawKind::Cell)) {
            if (call.background == background) {
                EXPECT_EQ(call.textColour, text);
                cells.push_back(call.text);
                lefts.push_back(call.box.left);
            }
        }
        EXPECT_EQ(cells, c.cells);
        EXPECT_EQ(lefts, c.lefts);
        EXPECT_EQ(surface.textColour, 0x00112233u) << "colours restored";
    }
}

TEST_F(SelectionTest, SelectedRuleIsFilledUnderItsBar) {
    LayOut();
    Select('t', 'A');
    surface.calls.clear();
    ASSERT_EQ(DrawView(view, true), 0);
    int filled = 0;
    for (const DrawCall& call : surface.CallsOf(DrawKind::Fill)) {
        filled += call.textColour == view->selection.background ? 1 : 0;
    }
    EXPECT_EQ(filled, 1);
    EXPECT_EQ(surface.CallsOf(DrawKind::Bar).size(), 2u);  // drawn, and again on the fill
}

TEST_F(SelectionTest, AnotherTextClearsTheSelectionARelayoutKeepsIt) {
    LayOut();
    Select('e', 'g');
    ASSERT_EQ(ResizeTextView(view, 80, 400), 0);
    EXPECT_TRUE(view->selection.active);
    ASSERT_EQ(Layout(Article), 0);
    EXPECT_FALSE(view->selection.active);
}

TEST(MirrorReverseSourcesTest, NamesWhereEachShownCharacterCameFrom) {
    for (const std::u16string& text :
         {std::u16string(u"abc"), std::u16string(u"ab 12 c(d)"), std::u16string(u"12"),
          std::u16string(u"x"), std::u16string(u"AB cd 3.14 ef")}) {
        std::u16string shown = text;
        MirrorReverse(shown.data(), static_cast<std::int32_t>(shown.size()));
        std::vector<std::int32_t> source(shown.size());
        MirrorReverseSources(shown.data(), static_cast<std::int32_t>(shown.size()), source.data());
        std::vector<bool> used(shown.size(), false);
        for (std::size_t j = 0; j < shown.size(); ++j) {
            const char16_t original = text[static_cast<std::size_t>(source[j])];
            const char16_t mirrored = original == u'(' ? u')' : original == u')' ? u'(' : original;
            EXPECT_EQ(shown[j], mirrored) << j;
            EXPECT_FALSE(used[static_cast<std::size_t>(source[j])]);
            used[static_cast<std::size_t>(source[j])] = true;
        }
    }
}

TEST(TextDragTest, DragRectangleAndAutoScroll) {
    const struct {
        std::int32_t x;
        std::int32_t y;
        bool leaves;
    } moves[] = {{100, 100, false}, {102, 98, false}, {103, 100, true},
                 {100, 97, true},   {98, 102, false}, {96, 100, true}};
    for (const auto& m : moves) {
        EXPECT_EQ(LeavesDragRect(100, 100, m.x, m.y, 4, 4), m.leaves) << m.x << "," << m.y;
    }
    const ViewArea area{10, 30, 200, 100};
    EXPECT_EQ(AutoScrollDelta(area, 29), -1);
    EXPECT_EQ(AutoScrollDelta(area, 30), 0);
    EXPECT_EQ(AutoScrollDelta(area, 129), 0);
    EXPECT_EQ(AutoScrollDelta(area, 130), 1);
    EXPECT_TRUE(InsideTextArea(area, 5, 5, 25));
    EXPECT_FALSE(InsideTextArea(area, 5, 4, 25));
    EXPECT_FALSE(InsideTextArea(area, 5, 100, 136));
}

}  // namespace

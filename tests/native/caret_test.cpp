// The keyboard's caret on the test surface: its moves over the lines as
// drawn (labels, rules, blank rows, Reverse), the selection it extends, where
// it is drawn and the scrolling that keeps it on the screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/native/support/view_fixture.h"
#include "view/hit_test.h"
#include "view/text_caret.h"
#include "view/text_selection.h"

namespace {

// Every character but the space stands once, so a character names its place.
//   0 heading, reads "abc"
//   1 body, reads "def ghi jkl 12 no" (two lines: "def ghi", "jkl 12 no")
//   2 numbered: label ".3" (of which "3" fits) before "rst"
//   3 a rule, 4 an empty rule
//   5 logical order "AB CD"; 6 logical order, label "9:" before "EF GH"
//   7 body, reads "uvw"
const std::vector<RecordSpec> Article = {
    {0xD1, 0x00, "cba"},      {0xB1, 0x05, "on 12 lkj ihg fed"},
    {0xB2, 0x40, "tsr 3."},   {0xC7, 0x20, ""},
    {0xC7, 0x00, ""},         {0x81, 0x00, "AB CD"},
    {0x81, 0x40, "9: EF GH"}, {0xB1, 0x00, "wvu"},
};

class CaretTest : public ViewFixture {
  protected:
    void LayOut(std::int32_t width = 100, std::int32_t height = 400) {
        MakeView(width, height);
        ASSERT_EQ(Layout(Article), 0);
        ASSERT_EQ(DrawView(view, true), 0);
    }

    bool AtLineEnd(const TextCaret& c) {
        return c.index == GlyphsInReadingOrder(view, view->lines[c.line]).size();
    }

    char At(const TextCaret& c) {
        if (AtLineEnd(c)) {
            return '|';
        }
        const auto record = RecordHolding(view->text, c.gap);
        return static_cast<char>(view->text.data()[RecordPlace(*record, c.gap)]);
    }

    // The stops passed by repeating a move from the caret, until it stops.
    std::string Walk(TextCaret* c, CaretMove move) {
        std::string seen(1, At(*c));
        for (int i = 0; i < 200 && MoveCaret(view, c, move, false); ++i) {
            seen += At(*c);
        }
        return seen;
    }

    TextCaret Start() {
        TextCaret c;
        EXPECT_TRUE(PlaceCaretAtTop(view, &c));
        return c;
    }

    std::uint16_t PlaceOf(char ch) const {
        for (auto record = FirstParagraph(view->text); record;
             record = NextParagraph(view->text.data(), view->text.length, *record)) {
            for (std::uint16_t i = 0; i < record->textLength; ++i) {
                if (view->text.data()[record->textOffset + i] == static_cast<std::uint8_t>(ch)) {
                    return RecordPlace(*record, static_cast<std::uint16_t>(record->textOffset + i));
                }
            }
        }
        ADD_FAILURE() << "no '" << ch << "' in the article";
        return 0;
    }

    // The caret moved forward until the character after it is `ch`.
    TextCaret Before(char ch) {
        TextCaret c = Start();
        while (At(c) != ch && MoveCaret(view, &c, CaretMove::Forward, false)) {
        }
        EXPECT_EQ(At(c), ch);
        return c;
    }
};

TEST_F(CaretTest, ByCharacterInReadingOrderOverLabelsAndRules) {
    const struct {
        const char* name;
        bool reverse;
    } cases[] = {{"as stored", false}, {"Reverse on", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        appState.settings.flags = DefaultFlags | (c.reverse ? FlagReverse : 0);
        LayOut();
        TextCaret caret = Start();
        // Each text line's characters, label first (as much of it as is
        // drawn), then its end; the rules are passed over; the spaces at a
        // line break are on neither line. Places run backwards through the
        // number of a visual-order record, as the mouse's selection does.
        const std::string forward = Walk(&caret, CaretMove::Forward);
        EXPECT_EQ(forward, "abc|def ghi|jkl 21 no|3rst|AB CD|9EF GH|uvw|");
        std::string backward = Walk(&caret, CaretMove::Backward);
        EXPECT_EQ(std::string(backward.rbegin(), backward.rend()), forward);
        // The first and the last stop: nothing to move to.
        EXPECT_FALSE(MoveCaret(view, &caret, CaretMove::Backward, false));
        EXPECT_EQ(At(caret), 'a');
        caret = Start();
        ASSERT_TRUE(MoveCaret(view, &caret, CaretMove::ArticleEnd, false));
        EXPECT_FALSE(MoveCaret(view, &caret, CaretMove::Forward, false));
        EXPECT_EQ(caret.gap, PlaceOf('w') + 1);
    }
    appState.settings.flags = DefaultFlags;
}

TEST_F(CaretTest, LeftMovesForwardOnLinesThatRunLeft) {
    LayOut();
    const struct {
        char at;
        bool runsLeft;
    } cases[] = {{'d', true}, {'3', true}, {'A', false}, {'E', false}, {'u', true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(1, c.at));
        TextCaret caret = Before(c.at);
        EXPECT_EQ(CaretLineRunsLeft(view, caret), c.runsLeft);
        const CaretMove forward = c.runsLeft ? CaretMove::Forward : CaretMove::Backward;
        const CaretMove backward = c.runsLeft ? CaretMove::Backward : CaretMove::Forward;
        const CaretMove byWord = c.runsLeft ? CaretMove::WordForward : CaretMove::WordBackward;
        EXPECT_EQ(ArrowMove(true, false, c.runsLeft), forward);
        EXPECT_EQ(ArrowMove(false, false, c.runsLeft), backward);
        EXPECT_EQ(ArrowMove(true, true, c.runsLeft), byWord);
        // On the screen the stop after the character is on the line's
        // forward side.
        const CaretBox here = CaretBoxOf(view, caret);
        ASSERT_TRUE(MoveCaret(view, &caret, CaretMove::Forward, false));
        const CaretBox next = CaretBoxOf(view, caret);
        ASSERT_TRUE(here.visible && next.visible);
        EXPECT_EQ(next.x < here.x, c.runsLeft);
    }
}

TEST_F(CaretTest, ByWordAcrossLinesAndParagraphs) {
    LayOut();
    TextCaret caret = Start();
    // A label and its text are words apart.
    const std::string forward = Walk(&caret, CaretMove::WordForward);
    EXPECT_EQ(forward, "adgj2n3rAC9EGu|");
    std::string backward = Walk(&caret, CaretMove::WordBackward);
    EXPECT_EQ(std::string(backward.rbegin(), backward.rend()), "adgj2n3rAC9EGu|");
}

TEST_F(CaretTest, ByLineKeepsTheColumnAndPassesRules) {
    LayOut();
    // "AB CD" stands at the left, the numbered line's text ends at 69.
    TextCaret caret = Before('A');
    ASSERT_TRUE(MoveCaret(view, &caret, CaretMove::LineUp, false));
    EXPECT_EQ(caret.gap, PlaceOf('t') + 1) << "the rules above are passed over";
    ASSERT_TRUE(MoveCaret(view, &caret, CaretMove::LineUp, false));
    EXPECT_EQ(At(caret), '|') << "the leftmost stop of \"jkl 21 no\", after 'o'";
    ASSERT_TRUE(MoveCaret(view, &caret, CaretMove::LineDown, false));
    ASSERT_TRUE(MoveCaret(view, &caret, CaretMove::LineDown, false));
    EXPECT_EQ(At(caret), 'A') << "the column is kept";
    caret = Start();
    EXPECT_FALSE(MoveCaret(view, &caret, CaretMove::LineUp, false)) << "the first line";
    ASSERT_TRUE(MoveCaret(view, &caret, CaretMove::ArticleEnd, false));
    EXPECT_FALSE(MoveCaret(view, &caret, CaretMove::LineDown, false)) << "the last line";
}

TEST_F(CaretTest, LineEndsIncludeTheLabel) {
    LayOut();
    TextCaret caret = Before('s');
    ASSERT_TRUE(MoveCaret(view, &caret, CaretMove::LineStart, false));
    EXPECT_EQ(At(caret), '3');
    ASSERT_TRUE(MoveCaret(view, &caret, CaretMove::LineEnd, false));
    EXPECT_EQ(caret.gap, PlaceOf('t') + 1);
    caret = Before('F');
    ASSERT_TRUE(MoveCaret(view, &caret, CaretMove::LineStart, false));
    EXPECT_EQ(At(caret), '9');
}

TEST_F(CaretTest, ShiftExtendsTheSelectionBetweenStops) {
    LayOut();
    const struct {
        const char* name;
        char from;
        CaretMove move;
        int times;
        char first;  // selected, in reading order; 0: no selection
        char last;
        int past;  // places after `last`: the spaces of a line break
    } cases[] = {
        {"a word forward", 'd', CaretMove::Forward, 3, 'd', 'f', 0},
        {"back over a line break", 'j', CaretMove::Backward, 3, 'h', 'i', 1},
        {"up over the rules", 'A', CaretMove::LineUp, 1, 0, 0, 0},
        {"forward and back again", 'g', CaretMove::Forward, 0, 0, 0, 0},
        {"to the line's end", 'A', CaretMove::LineEnd, 1, 'A', 'D', 0},
        {"two words on", 'd', CaretMove::WordForward, 2, 'd', 'i', 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TextCaret caret = Before(c.from);
        for (int i = 0; i < c.times; ++i) {
            ASSERT_TRUE(MoveCaret(view, &caret, c.move, true));
        }
        if (c.times == 0) {
            ASSERT_TRUE(MoveCaret(view, &caret, CaretMove::Forward, true));
            EXPECT_TRUE(view->selection.active);
            ASSERT_TRUE(MoveCaret(view, &caret, CaretMove::Backward, true));
        }
        if (c.move == CaretMove::LineUp) {
            // From 'A' up to the end of "3rst": the numbered record's last
            // place up to the one before 'A', the rules inside.
            ASSERT_TRUE(view->selection.active);
            const PlaceRange range = SelectedPlaces(view->selection);
            EXPECT_EQ(range.first, PlaceOf('t') + 1);
            EXPECT_EQ(range.last, PlaceOf('A') - 1);
            const auto rule = RecordHolding(view->text, range.first + 3);
            ASSERT_TRUE(rule);
            EXPECT_TRUE(PartInRange(*rule, range).has_value());
            EXPECT_FALSE(PartInRange(*RecordHolding(view->text, PlaceOf('t')), range));
            continue;
        }
        if (c.first == 0) {
            EXPECT_FALSE(view->selection.active);
            continue;
        }
        ASSERT_TRUE(view->selection.active);
        const PlaceRange range = SelectedPlaces(view->selection);
        EXPECT_EQ(range.first, PlaceOf(c.first));
        EXPECT_EQ(range.last, PlaceOf(c.last) + c.past);
        // A move without Shift drops it.
        MoveCaret(view, &caret, CaretMove::Forward, false);
        EXPECT_FALSE(view->selection.active);
    }
}

TEST_F(CaretTest, ShiftExtendsASelectionMadeWithTheMouse) {
    LayOut();
    const struct {
        const char* name;
        char anchor, focus;  // as the mouse left them
        CaretMove move;
        std::uint16_t first, last;
    } cases[] = {
        {"forward from its end", 'd', 'f', CaretMove::Forward, PlaceOf('d'),
         static_cast<std::uint16_t>(PlaceOf('f') + 1)},
        {"dragged backwards, on backwards", 'f', 'd', CaretMove::Backward,
         static_cast<std::uint16_t>(PlaceOf('c') + 1), PlaceOf('f')},
        {"shrunk from its end", 'd', 'f', CaretMove::Backward, PlaceOf('d'), PlaceOf('e')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TextCaret caret = Before('u');  // somewhere else
        view->selection.active = true;
        view->selection.anchor = PlaceOf(c.anchor);
        view->selection.focus = PlaceOf(c.focus);
        ASSERT_TRUE(MoveCaret(view, &caret, c.move, true));
        ASSERT_TRUE(view->selection.active);
        const PlaceRange range = SelectedPlaces(view->selection);
        EXPECT_EQ(range.first, c.first);
        EXPECT_EQ(range.last, c.last);
        // The caret's own selection goes on from there.
        const PlaceRange before = range;
        ASSERT_TRUE(MoveCaret(view, &caret, c.move, true));
        const PlaceRange after = SelectedPlaces(view->selection);
        EXPECT_TRUE(after.first != before.first || after.last != before.last);
        EXPECT_TRUE(after.first == before.first || after.last == before.last);
    }
}

TEST_F(CaretTest, TheViewScrollsToKeepTheCaretPainted) {
    // 80 pixels: four rows of 20.
    LayOut(100, 80);
    TextCaret caret = Start();
    std::uint16_t lastTop = 0;
    int scrolledDown = 0;
    while (MoveCaret(view, &caret, CaretMove::LineDown, false)) {
        const CaretBox box = CaretBoxOf(view, caret);
        ASSERT_TRUE(box.visible) << "line " << caret.line << " topRow " << view->topRow;
        EXPECT_GE(box.y, view->top);
        EXPECT_LE(box.y + box.height, view->top + view->height);
        EXPECT_GE(view->topRow, lastTop);
        scrolledDown += view->topRow != lastTop;
        lastTop = view->topRow;
    }
    EXPECT_GT(scrolledDown, 1);
    while (MoveCaret(view, &caret, CaretMove::LineUp, false)) {
        ASSERT_TRUE(CaretBoxOf(view, caret).visible) << "line " << caret.line;
    }
    EXPECT_EQ(view->topRow, 0);
    EXPECT_EQ(At(caret), 'a');
}

TEST_F(CaretTest, PagesByAScreen) {
    LayOut(100, 80);
    TextCaret caret = Start();
    const int rows = view->rowsDrawn;
    ASSERT_GE(rows, 3);
    ASSERT_TRUE(MoveCaret(view, &caret, CaretMove::PageDown, false));
    // A screen on, less the row that a blank row at the top gives back.
    EXPECT_GE(view->topRow, rows - 2);
    EXPECT_TRUE(CaretBoxOf(view, caret).visible);
    EXPECT_GT(caret.line, 1);
    ASSERT_TRUE(MoveCaret(view, &caret, CaretMove::PageUp, false));
    EXPECT_EQ(view->topRow, 0);
    EXPECT_EQ(caret.line, 0);
}

TEST_F(CaretTest, ShownAtTheTopLineAndBesideItsCharacter) {
    LayOut();
    const struct {
        const char* name;
        std::uint16_t topRow;
        char first;
    } cases[] = {
        {"the first line", 0, 'a'},
        {"a blank row: the line below it", 1, 'd'},
        {"the rule: the text line after it", 7, 'A'},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        view->topRow = c.topRow;
        ASSERT_EQ(DrawView(view, true), 0);
        TextCaret caret = Start();
        EXPECT_EQ(At(caret), c.first);
        const CaretBox box = CaretBoxOf(view, caret);
        ASSERT_TRUE(box.visible);
        // Just inside the caret on the line's forward side is the character
        // after it.
        const int inside = CaretLineRunsLeft(view, caret) ? box.x - 1 : box.x;
        const ViewHit hit = HitTestView(view, inside, box.y + box.height / 2);
        ASSERT_TRUE(hit.found);
        EXPECT_EQ(hit.place, PlaceOf(c.first));
    }
}

TEST_F(CaretTest, KeptAtItsPlaceOverANewLayout) {
    LayOut();
    TextCaret caret = Before('k');
    ASSERT_EQ(ResizeTextView(view, 60, 400), 0);
    ASSERT_TRUE(FitCaret(view, &caret));
    EXPECT_EQ(At(caret), 'k');
    EXPECT_EQ(caret.gap, PlaceOf('k'));
}

}  // namespace

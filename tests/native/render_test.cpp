#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/native/support/view_fixture.h"
#include "view/render.h"

namespace {

using RenderTest = ViewFixture;

bool SameBox(const SurfaceRect& a, const SurfaceRect& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

std::string Describe(const SurfaceRect& r) {
    std::ostringstream out;
    out << '(' << r.left << ',' << r.top << ',' << r.right << ',' << r.bottom << ')';
    return out.str();
}

struct ExpectedCell {
    std::u16string text;
    SurfaceRect box;
    Colour colour;
};

void ExpectCells(const std::vector<DrawCall>& cells, const std::vector<ExpectedCell>& expected) {
    ASSERT_EQ(cells.size(), expected.size());
    for (std::size_t i = 0; i < cells.size(); ++i) {
        EXPECT_EQ(cells[i].text, expected[i].text) << "cell " << i;
        EXPECT_TRUE(SameBox(cells[i].box, expected[i].box))
            << "cell " << i << " at " << Describe(cells[i].box) << ", expected "
            << Describe(expected[i].box);
        EXPECT_EQ(cells[i].textColour, expected[i].colour) << "cell " << i;
    }
}

const std::vector<RecordSpec> ThreeStyles = {
    {0xD1, 0, "ba"},  // centred heading, reading alef bet
    {0xB2, 0, "dc"},  // right-aligned small
    {0x81, 0, "xy"},  // left-aligned logical order
};

TEST_F(RenderTest, PaintsEveryLineInItsBoxAndColour) {
    MakeView(100, 200);
    ASSERT_EQ(Layout(ThreeStyles), 0);
    const FontHandle fontBefore = surface.selected;
    EXPECT_EQ(DrawView(view, true), 0);
    ASSERT_FALSE(surface.calls.empty());
    EXPECT_EQ(surface.calls[0].kind, DrawKind::Fill);
    EXPECT_TRUE(SameBox(surface.calls[0].box, SurfaceRect{0, 0, 100, 200}));
    EXPECT_EQ(surface.calls[0].textColour, ColourWhite);
    ExpectCells(surface.CallsOf(DrawKind::Cell), {{Hebrew("ba"), {40, 0, 60, 20}, ColourBlack},
                                                  {Hebrew("dc"), {86, 40, 100, 55}, ColourNavy},
                                                  {u"xy", {0, 70, 20, 90}, ColourBlack}});
    EXPECT_EQ(view->rowsDrawn, 5);
    EXPECT_EQ(view->nextLine, view->lines + 3);
    EXPECT_EQ(surface.selected, fontBefore);
    EXPECT_EQ(surface.textColour, 0x00112233u);
}

TEST_F(RenderTest, WithoutClearNothingIsFilled) {
    MakeView(100, 200);
    ASSERT_EQ(Layout(ThreeStyles), 0);
    EXPECT_EQ(DrawView(view, false), 0);
    EXPECT_TRUE(surface.CallsOf(DrawKind::Fill).empty());
    EXPECT_EQ(surface.CallsOf(DrawKind::Cell).size(), 3u);
}

TEST_F(RenderTest, StartsAtTopRow) {
    const struct {
        std::uint16_t topRow;
        std::vector<std::u16string> cells;
        std::int32_t firstY;
        std::int32_t rowsDrawn;
        std::uint16_t topRowAfter;
    } cases[] = {
        {0, {Hebrew("ba"), Hebrew("dc"), u"xy"}, 0, 5, 0},
        {1, {Hebrew("dc"), u"xy"}, 20, 3, 1},  // a blank row: one row lower
        {2, {Hebrew("dc"), u"xy"}, 0, 3, 2},
        {3, {u"xy"}, 15, 1, 3},
        {4, {u"xy"}, 0, 1, 4},
        {5, {u"xy"}, 0, 1, 5},                              // at rowCount: the last line
        {6, {Hebrew("ba"), Hebrew("dc"), u"xy"}, 0, 5, 0},  // past rowCount: maxTopRow
    };
    for (const auto& c : cases) {
        MakeView(100, 200);
        ASSERT_EQ(Layout(ThreeStyles), 0);
        view->topRow = c.topRow;
        surface.calls.clear();
        EXPECT_EQ(DrawView(view, true), 0);
        EXPECT_EQ(CellTexts(), c.cells) << "topRow " << c.topRow;
        EXPECT_EQ(surface.CallsOf(DrawKind::Cell)[0].box.top, c.firstY) << "topRow " << c.topRow;
        EXPECT_EQ(view->rowsDrawn, c.rowsDrawn) << "topRow " << c.topRow;
        EXPECT_EQ(view->topRow, c.topRowAfter);
    }
}

TEST_F(RenderTest, ALineTallerThanWhatIsLeftIsNotPainted) {
    MakeView(100, 50);
    ASSERT_EQ(Layout({{0x01, 0, "a"}, {0x01, 0, "b"}, {0x01, 0, "c"}}), 0);
    EXPECT_EQ(DrawView(view, true), 0);
    EXPECT_EQ(CellTexts(), (std::vector<std::u16string>{u"a", u"b"}));
    EXPECT_EQ(view->rowsDrawn, 2);
    EXPECT_EQ(view->nextLine, view->lines + 2);
}

TEST_F(RenderTest, PagesFromFirstLineToNextLine) {
    MakeView(100, 50);
    ASSERT_EQ(
        Layout({{0x01, 0, "a"}, {0x01, 0, "b"}, {0x01, 0, "c"}, {0x01, 0, "d"}, {0x01, 0, "e"}}),
        0);
    view->topRow = 3;  // ignored while firstLine is set
    const std::vector<std::vector<std::u16string>> pages = {{u"a", u"b"}, {u"c", u"d"}, {u"e"}};
    view->firstLine = view->lines;
    for (const auto& page : pages) {
        surface.calls.clear();
        EXPECT_EQ(DrawView(view, false), 0);
        EXPECT_EQ(CellTexts(), page);
        view->firstLine = view->nextLine;
    }
    EXPECT_EQ(view->nextLine, view->lines + 5);
    EXPECT_EQ(view->nextLine->style, 0);
}

TEST_F(RenderTest, RulesAreOnePixelBarsAcrossTheMiddleOfTheirRow) {
    MakeView(300, 100);
    ASSERT_EQ(Layout({{0x47, 100, ""}, {0x01, 0, "a"}}), 0);
    EXPECT_EQ(DrawView(view, true), 0);
    const std::vector<DrawCall> bars = surface.CallsOf(DrawKind::Bar);
    ASSERT_EQ(bars.size(), 1u);
    EXPECT_TRUE(SameBox(bars[0].box, SurfaceRect{100, 10, 200, 11})) << Describe(bars[0].box);
    ExpectCells(surface.CallsOf(DrawKind::Cell), {{u"a", {0, 20, 10, 40}, ColourBlack}});
}

TEST_F(RenderTest, LabelsStandInTheirColumn) {
    surface.widths = {{u'1', 4}, {u'2', 4}, {u'.', 2}};
    MakeView(60, 200);
    // Visual order: the label ".12" (read "12.") is stored at the end.
    ASSERT_EQ(Layout({{0x32, 0x40, "dc ba .12"}}), 0);
    EXPECT_EQ(DrawView(view, true), 0);
    ExpectCells(surface.CallsOf(DrawKind::Cell), {{u".12", {50, 0, 60, 15}, ColourNavy},
                                                  {Hebrew("dc ba"), {15, 0, 50, 15}, ColourNavy}});

    surface.calls.clear();
    ASSERT_EQ(Layout({{0x02, 0x40, "12.  ab cd"}}), 0);
    EXPECT_EQ(DrawView(view, true), 0);
    ExpectCells(surface.CallsOf(DrawKind::Cell),
                {{u"12.", {0, 0, 10, 15}, ColourNavy}, {u"ab cd", {10, 0, 45, 15}, ColourNavy}});
}

TEST_F(RenderTest, ALabelIsCutToItsColumn) {
    MakeView(60, 200);  // digits as wide as letters: 7 pixels, column 10
    ASSERT_EQ(Layout({{0x32, 0x40, "ba .12"}}), 0);
    EXPECT_EQ(DrawView(view, true), 0);
    ExpectCells(surface.CallsOf(DrawKind::Cell),
                {{u".", {53, 0, 60, 15}, ColourNavy}, {Hebrew("ba"), {36, 0, 50, 15}, ColourNavy}});
}

TEST_F(RenderTest, ReverseHandsVisualLinesOverInReadingOrder) {
    appState.settings.flags = DefaultFlags | FlagReverse;
    MakeView(200, 200);
    ASSERT_EQ(Layout({{0x11, 0, "(ba .12"}, {0x01, 0, "(xy)"}}), 0);
    EXPECT_EQ(Lines()[0].width, 70);  // measured in stored order all the same
    EXPECT_EQ(DrawView(view, true), 0);
    EXPECT_EQ(CellTexts(), (std::vector<std::u16string>{u"12. \u05D0\u05D1)", u"(xy)"}));
    EXPECT_EQ(appState.settings.flags, DefaultFlags | FlagReverse);
}

TEST_F(RenderTest, HighlightCoversTheRangeOnEachLine) {
    const struct {
        const char* name;
        std::uint16_t start;
        std::uint16_t end;
        std::vector<ExpectedCell> cells;
    } cases[] = {
        {"across two lines",
         4,
         9,
         {{u"aa", {20, 0, 40, 20}, ColourBlue}, {u"bb", {0, 20, 20, 40}, ColourBlue}}},
        {"inside one line", 3, 5, {{u"aa", {10, 0, 30, 20}, ColourBlue}}},
        {"the whole text",
         2,
         11,
         {{u"aaaa", {0, 0, 40, 20}, ColourBlue}, {u"bbbb", {0, 20, 40, 40}, ColourBlue}}},
        {"after every line", 12, 20, {}},
        {"before the second line, after the first", 6, 6, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MakeView(50, 100);
        ASSERT_EQ(Layout({{0x01, 0, "aaaa bbbb"}}), 0);
        ASSERT_EQ(Stretches(), (std::vector<std::string>{"aaaa", "bbbb"}));
        view->highlightStart = c.start;
        view->highlightEnd = c.end;
        surface.calls.clear();
        EXPECT_EQ(DrawView(view, true), 0);
        std::vector<DrawCall> highlighted;
        for (const DrawCall& call : surface.CallsOf(DrawKind::Cell)) {
            if (call.background == ColourYellow) {
                highlighted.push_back(call);
            }
        }
        ExpectCells(highlighted, c.cells);
        EXPECT_EQ(surface.background, 0x00FFFFFFu);
        EXPECT_EQ(surface.CallsOf(DrawKind::Cell).size(), 2 + c.cells.size());
    }
}

TEST_F(RenderTest, HighlightOfAVisualOrderLineCountsStoredOffsets) {
    MakeView(50, 100);
    ASSERT_EQ(Layout({{0x11, 0, "bbbb aaaa"}}), 0);  // reading "aaaa bbbb"
    view->highlightStart = 5;
    view->highlightEnd = 9;
    EXPECT_EQ(DrawView(view, true), 0);
    std::vector<DrawCall> highlighted;
    for (const DrawCall& call : surface.CallsOf(DrawKind::Cell)) {
        if (call.background == ColourYellow) {
            highlighted.push_back(call);
        }
    }
    ExpectCells(highlighted, {{Hebrew("aa"), {0, 0, 20, 20}, ColourBlue},
                              {Hebrew("b"), {30, 20, 40, 40}, ColourBlue}});
}

TEST_F(RenderTest, NothingToPaintWithoutAViewTextOrTable) {
    EXPECT_EQ(DrawView(nullptr, true), -1);
    MakeView(50, 100);
    EXPECT_EQ(DrawView(view, true), -1);
    MakeView(50, 100, 0);
    ArticleText text = MakeArticle({{0x01, 0, "a"}});
    view->text = std::move(text);
    EXPECT_EQ(DrawView(view, true), -1);
    EXPECT_TRUE(surface.calls.empty());
}

TEST_F(RenderTest, ScrollViewMovesTopRowWithinItsLimits) {
    const struct {
        const char* name;
        std::uint16_t topRow;
        int delta;
        int redraw;
        int result;
        std::uint16_t topRowAfter;
        bool painted;
    } cases[] = {
        {"at the end", 8, 1, 1, 1, 8, false},
        {"past the end already", 9, 1, 1, 1, 9, false},
        {"below 0", 2, -5, 1, 0, 0, true},
        {"down", 0, 3, 1, 0, 3, true},
        {"far down", 0, 100, 1, 0, 8, true},
        {"between maxTopRow and rowCount", 5, 4, 1, 0, 9, true},
        {"no change", 0, 0, 1, 1, 0, false},
        {"no change, forced", 0, 0, 2, 0, 0, true},
        {"without painting", 1, 2, 0, 3, 3, false},
        {"without painting, no change", 0, -1, 0, 1, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MakeView(100, 50);
        ASSERT_EQ(Layout(std::vector<RecordSpec>(10, RecordSpec{0x01, 0, "a"})), 0);
        ASSERT_EQ(view->maxTopRow, 8);
        view->topRow = c.topRow;
        surface.calls.clear();
        EXPECT_EQ(ScrollView(view, c.delta, c.redraw, true), c.result);
        EXPECT_EQ(view->topRow, c.topRowAfter);
        EXPECT_EQ(!surface.calls.empty(), c.painted);
    }
    EXPECT_EQ(ScrollView(nullptr, 1, 1, true), -1);
}

TEST_F(RenderTest, TitleBoxSitsAtTheBottomOfTheView) {
    const struct {
        const char* name;
        std::vector<RecordSpec> records;
        std::int32_t top;
        std::vector<std::u16string> texts;
    } cases[] = {
        {"heading alone", {{0xD1, 0, "ba"}, {0xB1, 0, "x"}}, 173, {Hebrew("ba")}},
        {"upper heading and heading",
         {{0xDC, 0, "dc"}, {0xD1, 0, "ba"}},
         158,
         {Hebrew("dc"), Hebrew("ba")}},
        {"upper heading alone, logical order", {{0xCC, 0, "dc"}, {0xB1, 0, "x"}}, 173, {u"dc"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MakeView(300, 200);
        ASSERT_EQ(Layout(c.records), 0);
        const FontHandle fontBefore = surface.selected;
        surface.calls.clear();
        DrawTitleBox(view);
        // Small font: 15 pixels high, 7 wide; both texts are 14 wide.
        const SurfaceRect box{124, c.top, 176, 198};
        const std::vector<DrawCall> frames = surface.CallsOf(DrawKind::Frame);
        ASSERT_EQ(frames.size(), 5u);
        const Colour colours[] = {ColourRed, ColourRed, ColourWhite, ColourBlue, ColourBlue};
        for (int i = 0; i < 5; ++i) {
            EXPECT_TRUE(SameBox(frames[i].box, SurfaceRect{box.left + i, box.top + i, box.right - i,
                                                           box.bottom - i}))
                << Describe(frames[i].box);
            EXPECT_EQ(frames[i].textColour, colours[i]);
        }
        const std::vector<DrawCall> fills = surface.CallsOf(DrawKind::Fill);
        ASSERT_EQ(fills.size(), 1u);
        EXPECT_TRUE(SameBox(fills[0].box, SurfaceRect{129, c.top + 5, 171, 193}));
        EXPECT_EQ(fills[0].textColour, ColourYellow);
        const std::vector<DrawCall> cells = surface.CallsOf(DrawKind::Cell);
        ASSERT_EQ(cells.size(), c.texts.size());
        for (std::size_t i = 0; i < cells.size(); ++i) {
            EXPECT_EQ(cells[i].text, c.texts[i]);
            const std::int32_t y = c.top + 5 + 15 * static_cast<std::int32_t>(i);
            EXPECT_TRUE(SameBox(cells[i].box, SurfaceRect{143, y, 157, y + 15}))
                << Describe(cells[i].box);
            EXPECT_EQ(cells[i].textColour, ColourRed);
            EXPECT_EQ(cells[i].background, ColourYellow);
        }
        EXPECT_EQ(surface.selected, fontBefore);
    }
}

TEST_F(RenderTest, NoTitleBoxWithoutAHeading) {
    MakeView(300, 200);
    ASSERT_EQ(Layout({{0xB1, 0, "ba"}, {0xD1, 0, "dc"}}), 0);
    DrawTitleBox(view);
    DrawTitleBox(nullptr);
    EXPECT_TRUE(surface.calls.empty());
}

TEST_F(RenderTest, TitleBoxIsNoWiderThanTheView) {
    MakeView(40, 200);
    ASSERT_EQ(Layout({{0xD1, 0, "ba"}}), 0);
    DrawTitleBox(view);
    const std::vector<DrawCall> frames = surface.CallsOf(DrawKind::Frame);
    ASSERT_FALSE(frames.empty());
    EXPECT_TRUE(SameBox(frames[0].box, SurfaceRect{0, 173, 40, 198})) << Describe(frames[0].box);
}

TEST_F(RenderTest, DrawCellColouredRestoresBothColours) {
    MakeView(40, 200);
    const std::uint8_t bytes[] = {'a', 'b'};
    displayConverter.mode = LetterBaseUnicode;
    DrawCellColoured(&surface, bytes, 2, 1, 2, 30, 40, ColourRed, ColourYellow);
    displayConverter.mode = LetterBaseStored;
    ExpectCells(surface.CallsOf(DrawKind::Cell), {{Hebrew("ab"), {1, 2, 31, 42}, ColourRed}});
    EXPECT_EQ(surface.CallsOf(DrawKind::Cell)[0].background, ColourYellow);
    EXPECT_EQ(surface.textColour, 0x00112233u);
    EXPECT_EQ(surface.background, 0x00FFFFFFu);
    FillArea(&surface, 5, 6, 10, 20, ColourBlack);
    EXPECT_TRUE(SameBox(surface.CallsOf(DrawKind::Fill)[0].box, SurfaceRect{5, 6, 15, 26}));
}

}  // namespace

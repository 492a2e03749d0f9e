#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/native/support/chooser_fixture.h"
#include "tests/native/support/view_fixture.h"

namespace {

using ChooserViewTest = ChooserFixture;

struct LayoutCase {
    const char* name;
    std::string title;              // one article entry, level 2 (indent 26)
    std::int32_t width;             // of the area
    std::int32_t size;              // the size number
    std::vector<std::string> rows;  // reading order
};

class LayoutTocTest : public ChooserFixture, public testing::WithParamInterface<LayoutCase> {};

TEST_P(LayoutTocTest, BreaksTitlesIntoRightAlignedRows) {
    const LayoutCase& c = GetParam();
    MakeView(c.width, 300, c.size);
    ASSERT_EQ(Layout(TocBytes({{0x4001, 0x81, 2, c.title}})), 0);
    std::vector<std::string> rows;
    const std::int32_t indent = 2 * 13 < c.width ? 26 : 0;
    for (const TocRow& row : Rows()) {
        rows.push_back(Reading(row));
        // Right-aligned at the indent; a row wider than the area starts at its left.
        EXPECT_EQ(row.x, std::max(c.width - indent - row.width, 0));
        EXPECT_EQ(row.id, 0x4001);
    }
    EXPECT_EQ(rows, c.rows);
    EXPECT_EQ(view->visibleRows, rows.size());
}

INSTANTIATE_TEST_SUITE_P(
    Titles, LayoutTocTest,
    testing::Values(
        // 10-pixel characters: 7 fit in 100 - 26 pixels.
        LayoutCase{"Fits", "abc def", 100, 20, {"abc def"}},
        LayoutCase{"BrokenAtASpace", "abcd efgh ij", 100, 20, {"abcd", "efgh ij"}},
        LayoutCase{"WordCut", "abcdefghijkl", 100, 20, {"abcdefg", "hijkl"}},
        LayoutCase{"LeadingSpacesSkipped", "abcdefg   hi", 100, 20, {"abcdefg", "hi"}},
        // Narrower than the indent: no indent; narrower than a character:
        // one character a row, and the layout ends.
        LayoutCase{"BelowOneCharacter", "abc", 5, 20, {"a", "b", "c"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChooserViewTest, SizeZeroGivesSectionsTwentyPixels) {
    MakeView(300, 300, 0);
    ASSERT_EQ(Layout(TocBytes({{0xBFFE, SectionStyle, 1, "ab"}, {0x4001, 0x81, 2, "cd"}})), 0);
    ASSERT_EQ(view->tableRows, 2);
    EXPECT_EQ(view->rows[0].height, 20);
    EXPECT_EQ(view->rows[1].height, TestSurface::DefaultHeight);
    ASSERT_EQ(surface.live.size(), 2u);
    for (const auto& font : surface.live) {
        EXPECT_GE(font->requestedHeight, 0) << "a cell height, never a character height";
    }
}

TEST_F(ChooserViewTest, RejectsAndRefusesTextsWithoutAUsableStart) {
    MakeView(300, 300);
    ASSERT_EQ(Layout(TocBytes({{0xBFFE, SectionStyle, 1, "ab"}})), 0);
    EXPECT_EQ(Layout(TocBytes({{0xBFFE, SectionStyle, 1, ""}})), 0xFFFC);
    EXPECT_EQ(Layout(std::string(5, '\0')), 0xFFFC);
    EXPECT_EQ(view->visibleRows, 1) << "rows and counts as they were";
    EXPECT_EQ(LayoutToc(view, nullptr, true), 2);
    EXPECT_FALSE(view->text);
    EXPECT_EQ(DrawToc(view, true), -1);
    EXPECT_EQ(HitTestToc(view, 290, 10), 0);
    EXPECT_EQ(LayoutToc(nullptr, nullptr, true), -1);
}

TEST_F(ChooserViewTest, RowTableGrowsBy128) {
    std::vector<TocSpec> entries;
    for (int i = 1; i <= 300; ++i) {
        entries.push_back({static_cast<std::uint16_t>(0x4000 + i), 0x81, 2, "ab"});
    }
    MakeView(300, 300, SizeNumber, 100);
    ASSERT_EQ(Layout(TocBytes(entries)), 0);
    EXPECT_EQ(view->tableRows, 300);
    EXPECT_EQ(view->rowCapacity, 100 + 2 * 128);
    EXPECT_EQ(view->rows[300].style, 0);
}

// A section (25-pixel rows, 12-pixel characters) and two articles (20, 10)
// in a 200 x 100 area.
class HitTestTocTest : public ChooserFixture {
  protected:
    void SetUp() override {
        ChooserFixture::SetUp();
        MakeView(200, 100);
        ASSERT_EQ(Layout(TocBytes({{0xBFFE, 0xCC, 1, "abcd"},
                                   {0x4007, 0x81, 2, "efg"},
                                   {0x4008, 0x81, 2, "hij"},
                                   {0x4009, 0x81, 2, "klm"},
                                   {0x400A, 0x81, 2, "nop"}})),
                  0);
    }
};

TEST_F(HitTestTocTest, PicksArticlesTogglesSectionsAndMisses) {
    // Section row: x 200 - 13 - 48 = 139 .. 187; first article 174 .. 204 - 30.
    const TocRow section = view->rows[0];
    const TocRow article = view->rows[1];
    ASSERT_EQ(section.x, 139);
    ASSERT_EQ(article.x, 144);
    struct Click {
        const char* what;
        std::int32_t x, y;
        std::int32_t result;  // 1: a toggle (negative, section id's low bits)
    } clicks[] = {
        {"article text", 150, 30, 7},
        {"article icon", 144 + 30 + 13, 30, 7},
        {"article indent", 144 + 30 + 14, 30, 0},
        {"left of the article", 143, 30, 0},
        {"second article", 150, 46, 8},
        {"bottom edge of the first", 150, 45, 7},
        {"section text", 140, 10, -(0xBFFE & 0x3FFF)},
        {"section indent", 199, 10, -(0xBFFE & 0x3FFF)},
        {"left of the section", 100, 10, 0},
        {"outside the area", 201, 10, 0},
        {"above the area", 150, -1, 0},
    };
    for (const Click& click : clicks) {
        EXPECT_EQ(HitTestToc(view, click.x, click.y), click.result) << click.what;
    }
}

TEST_F(HitTestTocTest, BelowTheLastRowIsAMiss) {
    ToggleSection(view, 0);  // closed: only the section row
    EXPECT_EQ(view->visibleRows, 1);
    EXPECT_EQ(HitTestToc(view, 150, 60), TocMiss);
    ToggleSection(view, 0);
    // The fifth row does not fit entirely (25 + 4 * 20 > 100).
    EXPECT_EQ(HitTestToc(view, 150, 99), TocMiss);
}

TEST_F(HitTestTocTest, ScrollStaysWithinBounds) {
    ASSERT_EQ(view->maxTopRow, 1);  // the four articles fill 80 of 100 pixels
    struct Step {
        std::int32_t rows;
        std::uint16_t topRow;
        bool painted;
    } steps[] = {{+5, 1, true}, {+1, 1, false}, {-9, 0, true}, {-1, 0, false}};
    for (const Step& step : steps) {
        surface.calls.clear();
        ScrollToc(view, step.rows);
        EXPECT_EQ(view->topRow, step.topRow);
        EXPECT_EQ(!surface.calls.empty(), step.painted);
    }
    ScrollToc(view, 1);
    EXPECT_EQ(HitTestToc(view, 150, 10), 7) << "the first row shown is now the first article";
}

TEST_F(HitTestTocTest, DrawsRowsIconsAndReverse) {
    BitmapHandle plus = reinterpret_cast<BitmapHandle>(0x201);
    BitmapHandle minus = reinterpret_cast<BitmapHandle>(0x202);
    BitmapHandle page = reinterpret_cast<BitmapHandle>(0x203);
    appState.plusBitmap = plus;
    appState.minusBitmap = minus;
    appState.pageBitmap = page;
    const Colour before = surface.textColour;
    ASSERT_EQ(DrawToc(view, true), 0);
    EXPECT_EQ(view->rowsDrawn, 4);
    const std::vector<DrawCall> cells = surface.CallsOf(DrawKind::Cell);
    ASSERT_EQ(cells.size(), 4u);
    EXPECT_EQ(cells[0].text, Hebrew("dcba")) << "stored order";
    EXPECT_EQ(cells[0].textColour, ColourBlue);
    EXPECT_EQ(cells[1].textColour, ColourBlack);
    EXPECT_EQ(cells[1].box.top, 25);
    EXPECT_EQ(surface.textColour, before);
    const std::vector<DrawCall> icons = surface.CallsOf(DrawKind::Bitmap);
    ASSERT_EQ(icons.size(), 4u);
    EXPECT_EQ(icons[0].bitmap, minus);
    EXPECT_EQ(icons[0].box.left, 139 + 48 + 4);
    EXPECT_EQ(icons[0].box.top, (25 - 9) / 2);
    EXPECT_EQ(icons[1].bitmap, page);
    ToggleSection(view, 0);
    EXPECT_EQ(surface.CallsOf(DrawKind::Bitmap).back().bitmap, plus);

    ToggleSection(view, 0);
    surface.calls.clear();
    appState.settings.flags |= FlagReverse;
    ASSERT_EQ(DrawToc(view, true), 0);
    const std::vector<DrawCall> reversed = surface.CallsOf(DrawKind::Cell);
    ASSERT_EQ(reversed.size(), cells.size());
    for (std::size_t i = 0; i < cells.size(); ++i) {
        std::u16string back = reversed[i].text;
        std::reverse(back.begin(), back.end());
        EXPECT_EQ(back, cells[i].text);
        EXPECT_EQ(reversed[i].box.left, cells[i].box.left) << "the same breaks and places";
    }
}

TEST_F(HitTestTocTest, DestroyReleasesEveryFont) {
    DrawToc(view, true);
    EXPECT_EQ(surface.live.size(), 2u);
    DestroyChooserView(view, true);
    view = nullptr;
    EXPECT_TRUE(surface.live.empty());
}

}  // namespace

namespace {

// A section at level 2 has an indent wider than the icon's reach: a click
// there toggles it, while the same place beside an article does nothing.
TEST_F(ChooserViewTest, IndentBesideTheIconTogglesOnlySections) {
    MakeView(200, 100);
    ASSERT_EQ(Layout(TocBytes({{0x8003, 0x81, 2, "ab"}, {0x4001, 0x81, 2, "cd"}})), 0);
    const std::int32_t right = view->rows[0].x + view->rows[0].width;  // 174
    ASSERT_EQ(right, 200 - 26);
    EXPECT_EQ(HitTestToc(view, right + 20, 30), 0) << "beside the article";
    EXPECT_EQ(HitTestToc(view, right + 20, 10), -3) << "beside the section";
    EXPECT_EQ(view->rows[0].style & TocOpen, TocOpen);
}

}  // namespace

namespace {

// At 144 DPI every size given at 96 DPI is half as large again: the cell
// heights of the fonts, the indents, the icon, its gap and the click reach.
TEST_F(ChooserViewTest, SizesFollowTheViewsDpi) {
    const struct {
        std::int32_t dpi;
        std::int32_t sectionHeight, articleHeight;  // 25 and 20 at 96 DPI
        std::int32_t sectionIndent, articleIndent;  // 13 and 26
        std::int32_t icon, gap, reach;              // 9, 4 and 13
    } cases[] = {
        {0, 25, 20, 13, 26, 9, 4, 13},
        {96, 25, 20, 13, 26, 9, 4, 13},
        {144, 38, 30, 20, 39, 14, 6, 20},
        {192, 50, 40, 26, 52, 18, 8, 26},
    };
    appState.pageBitmap = reinterpret_cast<BitmapHandle>(0x203);
    appState.minusBitmap = reinterpret_cast<BitmapHandle>(0x202);
    for (const auto& c : cases) {
        MakeView(400, 400);
        view->dpi = c.dpi;
        ASSERT_EQ(Layout(TocBytes({{0xBFFE, 0xCC, 1, "abcd"}, {0x4007, 0x81, 2, "efg"}})), 0);
        const TocRow section = view->rows[0];
        const TocRow article = view->rows[1];
        EXPECT_EQ(section.height, c.sectionHeight) << c.dpi;
        EXPECT_EQ(article.height, c.articleHeight) << c.dpi;
        EXPECT_EQ(RowIndent(view, section), c.sectionIndent) << c.dpi;
        EXPECT_EQ(RowIndent(view, article), c.articleIndent) << c.dpi;

        surface.calls.clear();
        ASSERT_EQ(DrawToc(view, true), 0);
        const std::vector<DrawCall> icons = surface.CallsOf(DrawKind::Bitmap);
        ASSERT_EQ(icons.size(), 2u) << c.dpi;
        const SurfaceRect box = icons[0].box;
        EXPECT_EQ(box.left, section.x + section.width + c.gap) << c.dpi;
        EXPECT_EQ(box.right - box.left, c.icon) << c.dpi;
        EXPECT_EQ(box.bottom - box.top, c.icon) << c.dpi;
        EXPECT_EQ(box.top, (c.sectionHeight - c.icon) / 2) << c.dpi;
        EXPECT_EQ(icons[0].source.cx, 9) << "the whole 9 x 9 icon is stretched";
        EXPECT_EQ(icons[0].source.cy, 9);

        const std::int32_t y = section.height + 1;
        const std::int32_t right = article.x + article.width;
        EXPECT_EQ(HitTestToc(view, right + c.reach, y), 7) << "the icon's reach at " << c.dpi;
        EXPECT_EQ(HitTestToc(view, right + c.reach + 1, y), 0) << "beyond it at " << c.dpi;
    }
}

}  // namespace

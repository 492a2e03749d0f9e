// The reading place kept across a new layout with other fonts (a new DPI).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/native/support/view_fixture.h"
#include "view/font_cache.h"
#include "view/layout.h"
#include "view/reading_place.h"

namespace {

// Visual-order records are stored reversed.
std::string Reversed(std::string s) {
    return std::string(s.rbegin(), s.rend());
}

class ReadingPlaceTest : public ViewFixture {
  protected:
    // Paragraphs in both orders, with and without a gap row after them.
    void LayOutSample() {
        MakeView(100, 120);
        ASSERT_EQ(Layout({{0xB1, 0, Reversed("ab cde fg hij kl mnop qr st uvw xy")},
                          {0x81, 0, "abc de fghi jk lmn op qrs"},
                          {0x31, 0, Reversed("abcd efg hi jklm nop qrst uv wx")},
                          {0xC7, 100, ""},
                          {0xB1, 0, Reversed("ab cd ef gh ij kl mn op qr st uv wx yz")}}),
                  0);
        ASSERT_GT(view->maxTopRow, 4);
    }

    void LayOutAgainAt(std::int32_t dpi) {
        surface.dpi = dpi;
        RecreateCachedFonts(view);
        ASSERT_EQ(LayoutArticle(view, &view->text, false), 0);
    }

    // The line drawn first from `row`.
    LineEntry LineAtRow(std::uint16_t row) const {
        std::int32_t passed = 0;
        int i = 0;
        while (i + 1 < view->lineCount && passed < row) {
            passed += RowsOfLine(view->lines[i]);
            ++i;
        }
        return view->lines[i];
    }
};

bool Holds(const LineEntry& line, std::uint16_t offset) {
    return offset >= line.offset && offset < line.offset + std::max<int>(line.length, 1);
}

// From every top row, twice the font size and back: the top line at the
// larger size holds the byte read first before, and the way back returns
// to the same line.
TEST_F(ReadingPlaceTest, EveryTopRowSurvivesTwoLayouts) {
    LayOutSample();
    const std::uint16_t maxTop = view->maxTopRow;
    for (std::uint16_t top = 0; top <= maxTop; ++top) {
        LayOutAgainAt(72);
        view->topRow = top;
        const LineEntry before = LineAtRow(top);
        const ReadingPlace place = PlaceOfTopRow(*view);
        ASSERT_TRUE(place.known);
        EXPECT_TRUE(Holds(before, place.offset)) << top;

        LayOutAgainAt(144);
        view->topRow = RowOfPlace(*view, place);
        const LineEntry larger = LineAtRow(view->topRow);
        if (view->topRow < view->maxTopRow) {
            EXPECT_TRUE(Holds(larger, place.offset)) << "from row " << top;
        }

        const ReadingPlace kept = PlaceOfTopRow(*view);
        LayOutAgainAt(72);
        view->topRow = RowOfPlace(*view, kept);
        EXPECT_TRUE(Holds(LineAtRow(view->topRow), kept.offset)) << "back from row " << top;
    }
}

TEST_F(ReadingPlaceTest, TheRuleAndTheEndOfTheText) {
    LayOutSample();
    // The rule's row: its place is its own offset.
    std::uint16_t row = 0;
    int i = 0;
    while (!IsRuleStyle(view->lines[i].style)) {
        row = static_cast<std::uint16_t>(row + RowsOfLine(view->lines[i]));
        ++i;
    }
    view->topRow = row;
    const ReadingPlace rule = PlaceOfTopRow(*view);
    EXPECT_EQ(rule.offset, view->lines[i].offset);
    EXPECT_EQ(RowOfPlace(*view, rule), std::min<std::uint16_t>(row, view->maxTopRow));
    // A place in the last line goes no further than maxTopRow.
    const ReadingPlace last{true, view->lines[view->lineCount - 1].offset};
    EXPECT_EQ(RowOfPlace(*view, last), view->maxTopRow);
    EXPECT_EQ(RowOfPlace(*view, ReadingPlace{false, 5}), 0);
}

TEST_F(ReadingPlaceTest, WithoutLinesThePlaceIsUnknown) {
    MakeView(100, 120);
    EXPECT_FALSE(PlaceOfTopRow(*view).known);
    EXPECT_EQ(RowOfPlace(*view, ReadingPlace{true, 3}), 0);
}

}  // namespace

namespace {

// A new size keeps the text of the top line at the top, from every row.
TEST_F(ReadingPlaceTest, ANewFontSizeKeepsTheTopLinesText) {
    LayOutSample();
    const std::uint16_t maxTop = view->maxTopRow;
    for (std::uint16_t top = 0; top <= maxTop; ++top) {
        FontSettings font = view->font;
        font.pointSize = PointSize;
        ASSERT_EQ(ApplyFontKeepingPlace(view, font), 0);
        view->topRow = top;
        const ReadingPlace place = PlaceOfTopRow(*view);
        font.pointSize = PointSize * 2;
        ASSERT_EQ(ApplyFontKeepingPlace(view, font), 0);
        EXPECT_EQ(view->font.pointSize, PointSize * 2);
        if (view->topRow < view->maxTopRow) {
            EXPECT_TRUE(Holds(LineAtRow(view->topRow), place.offset)) << "from row " << top;
        }
    }
    EXPECT_EQ(ApplyFontKeepingPlace(nullptr, view->font), -1);
}

}  // namespace

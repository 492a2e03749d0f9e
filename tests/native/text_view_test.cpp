/*
 * Checks the text view from creation to destruction, with its layout, font change and text
 * measuring, against a surface that records drawing calls and live objects. Most tests make a view
 * through the fixture, lay out short records and compare the line table or the drawn cells with
 * sizes worked out from the fixture's fixed letter widths. The creation test manages its own
 * views, and the measuring test calls the measuring function directly on the surface. Global
 * settings flags and a scoped converter mode also steer the measuring.
 */
#include "view/text_view.h"

#include <gtest/gtest.h>

#include "tests/native/support/view_fixture.h"
#include "view/font_cache.h"
#include "view/measure.h"

namespace {

using TextViewTest = ViewFixture;

TEST_F(TextViewTest, CreateTakesTheAreaTheFontAndTheCapacity) {
    FontSettings font{};
    font.pointSize = 11;
    const SurfaceRect rect{5, 7, 105, 57};
    // A null rectangle gives an empty area at the origin. A capacity of zero or less is stored as
    // 0 and gives no line table.
    const struct {
        const SurfaceRect* rect;
        int capacity;
        std::int32_t left, top, width, height;
        std::uint16_t lineCapacity;
        bool table;
    } cases[] = {
        {&rect, 100, 5, 7, 100, 50, 100, true},
        {nullptr, 100, 0, 0, 0, 0, 100, true},
        {&rect, 0, 5, 7, 100, 50, 0, false},
        {&rect, -3, 5, 7, 100, 50, 0, false},
    };
    for (const auto& c : cases) {
        TextView* created = CreateTextView(&surface, c.rect, font, c.capacity);
        ASSERT_NE(created, nullptr);
        EXPECT_EQ(created->dc, &surface);
        EXPECT_EQ(created->font.pointSize, 11);
        EXPECT_EQ(created->left, c.left);
        EXPECT_EQ(created->top, c.top);
        EXPECT_EQ(created->width, c.width);
        EXPECT_EQ(created->height, c.height);
        EXPECT_EQ(created->lineCapacity, c.lineCapacity);
        EXPECT_EQ(created->lines != nullptr, c.table);
        // A new table already starts with its end mark, so walking it before any layout finds no
        // lines.
        if (c.table) {
            EXPECT_EQ(created->lines[0].style, 0);
        }
        EXPECT_FALSE(created->text);
        EXPECT_EQ(created->topRow, 0);
        EXPECT_EQ(created->fontCache, nullptr);
        DestroyTextView(created, true);
    }
    EXPECT_EQ(CreateTextView(nullptr, &rect, font, 100), nullptr);
}

TEST_F(TextViewTest, DestroyWithoutReleasingTheRecordEmptiesIt) {
    MakeView(100, 100);
    ASSERT_EQ(Layout({{0x01, 0, "a"}, {0x02, 0, "b"}}), 0);
    EXPECT_EQ(surface.live.size(), 2u);
    // With false the record itself stays allocated, so its fields can be read below, and TearDown
    // then releases it.
    DestroyTextView(view, false);
    EXPECT_TRUE(surface.live.empty());
    EXPECT_FALSE(view->text);
    EXPECT_EQ(view->lines, nullptr);
    EXPECT_EQ(view->fontCache, nullptr);
    DestroyTextView(nullptr, true);
}

TEST_F(TextViewTest, ApplyFontLaysOutAgainAndPaints) {
    MakeView(100, 300);
    ASSERT_EQ(Layout({{0x81, 0, "aaaa bbbb"}, {0x02, 0, "c"}}), 0);
    EXPECT_EQ(view->lineCount, 2);
    // Set to a nonzero value so that the reset by ApplyFont shows.
    view->highlightEnd = 4;
    FontSettings larger = view->font;
    larger.pointSize = 40;
    EXPECT_EQ(ApplyFont(view, &larger), 0);
    EXPECT_EQ(view->font.pointSize, 40);
    // At 20 points the nine characters take 90 of the 100 pixels and stay on one line; at 40
    // points they need 180 and break at the space.
    EXPECT_EQ(view->lineCount, 3);  // 20-pixel letters: five to a line
    EXPECT_EQ(view->lines[0].height, 40);
    EXPECT_EQ(view->lines[2].height, 30);
    EXPECT_EQ(view->highlightEnd, 0);
    ASSERT_FALSE(surface.calls.empty());
    EXPECT_EQ(surface.calls[0].kind, DrawKind::Fill);
    EXPECT_EQ(CellTexts(), (std::vector<std::u16string>{u"aaaa", u"bbbb", u"c"}));
}

TEST_F(TextViewTest, LayoutWithoutReleaseHandsThePreviousTextBack) {
    MakeView(100, 100);
    ASSERT_EQ(Layout({{0x01, 0, "first"}}), 0);
    ArticleText second = MakeArticle({{0x01, 0, "second"}});
    EXPECT_EQ(LayoutArticle(view, &second, false), 0);
    EXPECT_EQ(Stretches(), (std::vector<std::string>{"second"}));
    ASSERT_TRUE(second);
    // The old text has moved into the caller's object. Its letters start after two bytes, the
    // first of them the style.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(second.data()) + 2, 5), "first");
}

TEST_F(TextViewTest, MeasureFitCountsInStoredOrderWithReverseOn) {
    MakeView(100, 100);
    surface.widths = {{u'(', 30}, {u')', 30}};
    appState.settings.flags = DefaultFlags | FlagReverse;
    // Stored order adds up to 30, 38 and 46 pixels. A limit of 35 therefore fits one character;
    // counting from the other end would fit two, in 16 pixels. A limit equal to the extent still
    // fits, as 38 shows.
    const std::uint8_t stored[] = {'(', 'a', 'b'};
    const struct {
        std::int32_t limit;
        std::int32_t count;
        std::int32_t fit;
        std::int32_t extent;
    } cases[] = {
        // The system font: 8-pixel letters.
        {35, 3, 1, 30}, {38, 3, 2, 38}, {100, 3, 3, 46}, {100, 2, 2, 38},
        {29, 3, 0, 0},  {-5, 3, 0, 0},  {100, 0, 0, 0},
    };
    for (const auto& c : cases) {
        ConverterModeScope mode(StyleVisualOrder);
        // Both variables go in as limits and come back as results: the pixels used and the
        // characters that fit.
        std::int32_t width = c.limit;
        std::int32_t count = c.count;
        MeasureFit(&surface, stored, &width, &count);
        EXPECT_EQ(count, c.fit) << c.limit << " " << c.count;
        EXPECT_EQ(width, c.extent) << c.limit << " " << c.count;
        // Measuring must leave the reverse flag as it found it, since the flags are shared by the
        // whole program.
        EXPECT_EQ(appState.settings.flags, DefaultFlags | FlagReverse);
    }
}

}  // namespace

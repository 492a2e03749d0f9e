/*
 * Checks the step from a text style to the font it is drawn with, first as plain rules and then
 * through the cache of a text view. StylePointSize, StyleWeight and StyleColour are called
 * directly on tables of style keys. SelectStyleFont and ApplyFont run on a TextView over a
 * TestSurface, which records the font selected, the fonts created and deleted, and the text
 * colour. The surface gets its dpi before the view is created and outlives it, so that the fonts
 * can be counted again once the view is gone.
 */
#include "view/font_cache.h"

#include <gtest/gtest.h>

#include "base/app_state.h"
#include "tests/native/support/test_surface.h"
#include "view/text_view.h"

namespace {

// The braces zero the whole struct, and copy() writes no terminator, so the zero after the 15
// units of the name comes from there.
FontSettings Font(std::int32_t pointSize) {
    FontSettings font{};
    const std::u16string face = u"Frank Ruehl CLM";
    face.copy(font.faceName, face.size());
    font.pointSize = pointSize;
    font.letterBase = LetterBaseUnicode;
    return font;
}

// With a size stored, small takes 6/8 of it and large 10/8, both truncated: 13 gives 78 / 8 = 9
// and 130 / 8 = 16. With none stored, fixed sizes apply instead. Where size bits are combined,
// large wins over small and small over tiny. The last row needs a product wider than 32 bits:
// 0x7FFFFFFF times 6 is 12884901882 before the division.
TEST(StyleFontTest, PointSizesFollowTheStyle) {
    const struct {
        std::uint32_t key;
        std::int32_t pointSize;
        std::int32_t points;
    } cases[] = {
        {StyleRegular, 0, 16},  // none stored: the size the font dialog opens on
        {StyleBold, 0, 16},
        {StyleVisualOrder, 0, 16},
        {StyleSmall, 0, 14},
        {StyleLarge, 0, 20},
        {StyleSmall | StyleLarge, 0, 20},
        {StyleRegular, 12, 12},
        {StyleSmall, 12, 9},
        {StyleLarge, 12, 15},
        {StyleLarge | StyleSmall, 12, 15},
        {StyleTiny, 12, 8},
        {StyleTiny | StyleSmall, 12, 9},
        {StyleTiny | StyleLarge, 0, 20},
        {StyleSmall, 13, 9},  // 78 / 8 truncates
        {StyleLarge, 13, 16},
        {StyleSmall, 0x7FFFFFFF, 1610612735},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StylePointSize(c.key, c.pointSize), c.points)
            << std::hex << c.key << std::dec << " at " << c.pointSize;
    }
}

// Bit 0x08 alone decides the weight. Blue needs 0x04 and 0x08 together, while 0x02 gives navy
// whatever else is set, as 0x0E shows.
TEST(StyleFontTest, WeightAndColourFollowTheStyle) {
    const struct {
        std::uint32_t key;
        std::int32_t weight;
        Colour colour;
    } cases[] = {
        {0x01, 400, ColourBlack}, {0x02, 400, ColourNavy},  {0x0C, 700, ColourBlue},
        {0x04, 400, ColourBlack}, {0x08, 700, ColourBlack}, {0x0E, 700, ColourNavy},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StyleWeight(c.key), c.weight) << c.key;
        EXPECT_EQ(StyleColour(c.key), c.colour) << c.key;
    }
}

class FontCacheTest : public testing::Test {
  protected:
    void SetUp() override {
        surface.dpi = 96;
        view = CreateTextView(&surface, nullptr, Font(12), 0);
        // A fatal failure here skips the test body, but gtest still runs TearDown.
        ASSERT_NE(view, nullptr);
    }
    // The checks come after the destruction because the view holds its cached fonts until then; a
    // font left in live is one the cache forgot.
    void TearDown() override {
        DestroyTextView(view, true);
        EXPECT_TRUE(surface.live.empty());
        EXPECT_EQ(surface.badDeletes, 0);
    }
    // The cast is unchecked, so this holds only while the selected handle points to a TestFont.
    const TestFont& Selected() const { return *static_cast<const TestFont*>(surface.selected); }

    TestSurface surface;
    TextView* view = nullptr;
};

// A negative height asks GDI for the character height without internal leading. Its amount is
// points * dpi / 72, rounded to the nearest pixel: 9 * 96 / 72 = 12.
TEST_F(FontCacheTest, AsksForCharacterHeightsInDevicePixels) {
    const struct {
        std::uint32_t flags;
        std::int32_t height;
        std::int32_t weight;
    } cases[] = {
        {StyleRegular, -16, 400},            // 12 pt at 96 dpi
        {StyleSmall, -12, 400},              // 9 pt
        {StyleLarge | StyleBold, -20, 700},  // 15 pt
        {StyleTiny, -11, 400},               // 8 pt: 10.67 rounds to 11
    };
    for (const auto& c : cases) {
        SelectStyleFont(view, c.flags);
        EXPECT_EQ(Selected().requestedHeight, c.height) << c.flags;
        EXPECT_EQ(Selected().weight, c.weight) << c.flags;
        EXPECT_EQ(Selected().faceName, u"Frank Ruehl CLM");
    }
}

// No size stored at 192 DPI: every style is asked for with a character
// height of its own, none with 0 (the font mapper's default at any DPI).
TEST(StyleFontTest, NoStoredSizeStillScalesEveryStyleWithTheDpi) {
    const struct {
        std::uint32_t flags;
        std::int32_t height;
    } cases[] = {
        {StyleRegular, -43},  // 16 pt at 192 dpi: 42.67
        {StyleRegular | StyleVisualOrder, -43},
        {StyleLarge | StyleBold, -53},  // 20 pt
        {StyleSmall, -37},              // 14 pt
        {StyleSmall | StyleVisualOrder, -37},
    };
    // The fixture is fixed at 96 dpi, so this test builds its own surface and view.
    TestSurface surface;
    surface.dpi = 192;
    TextView* view = CreateTextView(&surface, nullptr, Font(0), 0);
    ASSERT_NE(view, nullptr);
    for (const auto& c : cases) {
        SelectStyleFont(view, c.flags);
        EXPECT_EQ(static_cast<const TestFont*>(surface.selected)->requestedHeight, c.height)
            << std::hex << c.flags;
    }
    DestroyTextView(view, true);
}

TEST_F(FontCacheTest, KeysAreCachedAndColourIsSetOnlyWhenAsked) {
    // SelectStyleFont returns the font that was selected before the call, here the system font, so
    // a caller can put it back.
    const FontHandle system = SelectStyleFont(view, StyleRegular);
    EXPECT_EQ(system, &surface.systemFont);
    const FontHandle regular = surface.selected;
    // The paragraph gap and alignment bits are left out of the cache key, so the same handle comes
    // back.
    SelectStyleFont(view, StyleRegular | StyleParagraphGap | AlignRight);  // same key
    EXPECT_EQ(surface.selected, regular);
    SelectStyleFont(view, StyleRegular | StyleVisualOrder);  // a key of its own
    EXPECT_NE(surface.selected, regular);
    EXPECT_EQ(Selected().requestedHeight, -16);
    EXPECT_EQ(surface.created, 2);
    // Neither style bits nor a new font may touch the colour while SelectWithColour is absent.
    EXPECT_EQ(surface.textColour, 0x00112233u);

    SelectStyleFont(view, StyleSmall | SelectWithColour);
    EXPECT_EQ(surface.textColour, ColourNavy);
    SelectStyleFont(view, StyleLarge | StyleBold | SelectWithColour);
    EXPECT_EQ(surface.textColour, ColourBlue);
    SelectStyleFont(view, StyleRegular | SelectWithColour);
    EXPECT_EQ(surface.textColour, ColourBlack);
    // Four keys were used: regular, regular in visual order, small, and large with bold. The last
    // call found the regular font again, so SelectWithColour is no part of the key either.
    EXPECT_EQ(surface.created, 4);
    EXPECT_EQ(SelectStyleFont(nullptr, StyleRegular), nullptr);
}

TEST_F(FontCacheTest, ApplyFontRecreatesEveryCachedFontAndNullReleasesThem) {
    SelectStyleFont(view, StyleRegular);
    SelectStyleFont(view, StyleSmall);
    // GDI does not allow a font to be deleted while it is selected, so the cached one is taken off
    // the surface before ApplyFont replaces it.
    surface.SelectFont(&surface.systemFont);
    FontSettings larger = Font(24);
    EXPECT_EQ(ApplyFont(view, &larger), 1);  // no text to lay out
    EXPECT_EQ(surface.live.size(), 2u);
    EXPECT_EQ(surface.deleted.size(), 2u);
    // The cached key now follows the new settings: 24 * 6 / 8 = 18 points, and 18 * 96 / 72 = 24
    // pixels.
    SelectStyleFont(view, StyleSmall);
    EXPECT_EQ(Selected().requestedHeight, -24);  // 18 pt at 96 dpi
    surface.SelectFont(&surface.systemFont);
    // Null settings only release the fonts and return 0; a null view returns -1.
    EXPECT_EQ(ApplyFont(view, nullptr), 0);
    EXPECT_TRUE(surface.live.empty());
    EXPECT_EQ(ApplyFont(nullptr, &larger), -1);
}

}  // namespace

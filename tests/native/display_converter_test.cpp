#include "view/display_converter.h"

#include <gtest/gtest.h>

#include <string>

#include "base/app_state.h"

namespace {

class DisplayConverterTest : public testing::Test {
  protected:
    void SetUp() override {
        ResetAppState();
        appState.settings.fontSettings.letterBase = LetterBaseUnicode;
        appState.settings.flags = DefaultFlags;
        displayConverter.mode = LetterBaseStored;
    }
    void TearDown() override { displayConverter.mode = LetterBaseStored; }

    std::u16string Convert(const std::string& stored, std::int32_t mode) {
        displayConverter.mode = mode;
        std::int32_t converted = -1;
        const char16_t* text =
            ToDisplayText(reinterpret_cast<const std::uint8_t*>(stored.data()), &displayConverter,
                          static_cast<std::int32_t>(stored.size()), &converted);
        EXPECT_NE(text, nullptr);
        EXPECT_EQ(text[converted], 0);
        return std::u16string(text, text + converted);
    }
};

TEST_F(DisplayConverterTest, ConvertsInEveryMode) {
    const struct {
        std::int32_t mode;
        bool reverse;
        std::string stored;
        std::u16string shown;
    } cases[] = {
        {0x5D0, false, "a{~", u"\u05D0\u05EA{"},
        {0x5D0, false, "bs", u"\u05D1\u05E2"},
        {224, false, "a{~", u"\u00E0\u00FA{"},
        {0x61, false, "a{~", u"a{~"},
        {0x61, true, "a{~", u"a{~"},  // stored bytes are never reversed
        {0x5D0, false, "(ab)", u"(\u05D0\u05D1)"},
        {0x5D0, true, "(ab", u"\u05D1\u05D0)"},
        {224, true, "(ab", u"\u00E1\u00E0)"},
        {0x5D0, true, "ba .12", u"12. \u05D0\u05D1"},  // numbers keep their order
        {0x5D0, true, "[~x", u"\u05E7}]"},             // 0x7E is '{', mirrored to '}'
        {0x5D0, false, "AB 7-", u"AB 7-"},
        {0x5D0, true, "AB 7-", u"-7 AB"},
        {0, false, "a", u"\u05D0"},  // 0 stands for the current LetterBase
    };
    for (const auto& c : cases) {
        appState.settings.flags = c.reverse ? (DefaultFlags | FlagReverse) : DefaultFlags;
        EXPECT_EQ(Convert(c.stored, c.mode), c.shown) << c.stored << " mode " << c.mode;
    }
}

TEST_F(DisplayConverterTest, StopsAtAZeroByteAndReusesItsBuffer) {
    const std::string stored("ab\0cd", 5);
    EXPECT_EQ(Convert(stored, 0x5D0), u"\u05D0\u05D1");
    const char16_t* first = displayConverter.buffer.get();
    Convert("a", 0x5D0);
    EXPECT_EQ(displayConverter.buffer.get(), first);
    EXPECT_GE(displayConverter.capacity, 5);
}

TEST_F(DisplayConverterTest, WithoutAConverterUsesLetterBaseAndGivesItsOwnBuffer) {
    appState.settings.fontSettings.letterBase = LetterBaseCodePage;
    const std::string stored = "ab";
    auto text = ToDisplayText(reinterpret_cast<const std::uint8_t*>(stored.data()), 2);
    ASSERT_TRUE(text);
    EXPECT_EQ(std::u16string(text.get()), u"\u00E0\u00E1");
    EXPECT_NE(text.get(), displayConverter.buffer.get());
}

TEST_F(DisplayConverterTest, MirrorReverseKeepsLeftToRightRunsAndIsItsOwnInverse) {
    const struct {
        std::u16string visual;
        std::u16string reading;
        std::int32_t letterBase = NoHebrewLetters;
    } cases[] = {
        {u".12", u"12."},
        {u"\u05D1\u05D0 (12) ABC", u"ABC (12) \u05D0\u05D1"},
        {u"[\u05D0]", u"[\u05D0]"},
        {u"{\u05D0 \u05D1)", u"(\u05D1 \u05D0}"},
        {u"A4 \u05D0", u"\u05D0 A4"},
        {u"x9y", u"x9y"},
        {u"", u""},
        // Letters of base 0x61 (a to z and the brace as tav) stand alone;
        // capitals and digits keep their runs.
        {u"ba{", u"{ab", LetterBaseStored},
        {u"12 ba AB", u"AB ab 12", LetterBaseStored},
        {u"(ba)", u"(ab)", LetterBaseStored},
        {u"\u00E1\u00E0 {", u"} \u00E0\u00E1", LetterBaseCodePage},
    };
    for (const auto& c : cases) {
        std::u16string text = c.visual;
        const auto length = static_cast<std::int32_t>(text.size());
        EXPECT_EQ(MirrorReverse(text.data(), length, c.letterBase), 0);
        EXPECT_EQ(text, c.reading);
        MirrorReverse(text.data(), length, c.letterBase);
        EXPECT_EQ(text, c.visual);
    }
}

TEST_F(DisplayConverterTest, MirrorReverseTouchesOnlyTheGivenLength) {
    std::u16string text = u"\u05D0\u05D1\u05D2";
    MirrorReverse(text.data(), 2);
    EXPECT_EQ(text, u"\u05D1\u05D0\u05D2");
}

TEST_F(DisplayConverterTest, ModeScopeSetsLetterBaseOnlyForVisualOrder) {
    appState.settings.fontSettings.letterBase = LetterBaseCodePage;
    {
        ConverterModeScope scope(0xB1);
        EXPECT_EQ(displayConverter.mode, LetterBaseCodePage);
    }
    EXPECT_EQ(displayConverter.mode, LetterBaseStored);
    {
        ConverterModeScope scope(0x81);
        EXPECT_EQ(displayConverter.mode, LetterBaseStored);
    }
}

}  // namespace

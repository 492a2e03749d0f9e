// What the search box takes (what the stored string can hold) and which of
// it the box shows in the reading face: everything the key mapping types for
// the Unicode letter base, and nothing that could start a run with a mark
// (Latin letters, braces, combining marks, the 224 letters).
#include "search/box_text.h"

#include <gtest/gtest.h>

#include "base/app_state.h"
#include "search/hebrew_keys.h"

namespace {

TEST(BoxTextTest, TakesTheBasesLettersAndPrintableAsciiOnly) {
    const struct {
        std::int32_t base;
        std::u16string_view text;
        std::u16string_view taken;
    } cases[] = {
        {LetterBaseUnicode, u"\u05D0 z{~\u05EA", u"\u05D0 z{~\u05EA"},
        {LetterBaseUnicode, u"\u05CF\u05EB\u00E0", u""},  // around the letters, base 224's
        {LetterBaseUnicode, u"\u05D5\u05BD\u05BF\u0301a", u"\u05D5\u05BD\u05BFa"},  // Hebrew marks
        {LetterBaseUnicode, u"\u05B0\u05D0 \u05B0?\u05B0", u"\u05D0 ?"},  // marks on no letter
        {LetterBaseUnicode, u"\u05E2\u05BE\u05D3\u05F4\u05E8\u05F3",
         u"\u05E2\u05BE\u05D3\u05F4\u05E8\u05F3"},
        {LetterBaseCodePage, u"\u00E0\u05B0\u05BE", u"\u00E0"},  // no marks on base 224's letters
        {LetterBaseUnicode, u"\t\r\n\u007F", u""},
        {LetterBaseCodePage, u"\u00E0\u00FA\u00FB\u05D0!", u"\u00E0\u00FA!"},
        {LetterBaseStored, u"az{\u007B|", u"az{{|"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TakenText(c.text, c.base), c.taken) << c.base;
    }
    // After what the box holds already: a mark only on a letter or its marks.
    EXPECT_EQ(TakenText(u"\u05BC\u05B8", LetterBaseUnicode, u'\u05D1'), u"\u05BC\u05B8");
    EXPECT_EQ(TakenText(u"\u05B8", LetterBaseUnicode, u'\u05BC'), u"\u05B8");
    EXPECT_EQ(TakenText(u"\u05B8", LetterBaseUnicode, u' '), u"");
    EXPECT_EQ(TakenText(u"\u05B8", LetterBaseUnicode, u'?'), u"");
    for (char16_t key = 0x20; key < 0x7F; ++key) {
        for (const std::int32_t base : {LetterBaseUnicode, LetterBaseCodePage, LetterBaseStored}) {
            const char16_t mapped = MapTypedCharacter(key, base);
            EXPECT_TRUE(mapped == 0 || BoxTakes(mapped, base))
                << static_cast<int>(key) << " " << base;
        }
    }
}

TEST(BoxTextTest, ShowsWhatTheMappingTypesForUnicodeLetters) {
    for (char16_t key = 0x20; key < 0x7F; ++key) {
        const char16_t mapped = MapTypedCharacter(key, LetterBaseUnicode);
        if (mapped >= u'\u05D0' && mapped <= u'\u05EA') {
            EXPECT_TRUE(ReadingFaceShows(mapped)) << static_cast<int>(key);
        }
    }
    for (int key = 1; key < KeyboardKeyCount; ++key) {
        EXPECT_TRUE(ReadingFaceShows(KeyboardKeyCharacter(key, LetterBaseUnicode))) << key;
    }
}

TEST(BoxTextTest, AnythingElseGoesToTheDialogsFont) {
    const struct {
        std::u16string_view text;
        bool shown;
    } cases[] = {
        {u"", true},
        {u"\u05D0\u05EA 12", true},
        {u"f", false},
        {u"\u05D0{", false},
        {u"\u0301", false},                          // a combining mark
        {u"\u05B0\u05D0", false},                    // a Hebrew point
        {u"\u05D0\u05B0\u05BC \u05D1\u0591", true},  // Hebrew marks on letters
        {u"\u05D0 \u05B0", false},                   // a point after a space
        {u"\u00E0\u00FA", false},                    // the letters of base 224
        {u"\u05CF\u05EB", false},                    // just outside the letters
        {u"-", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReadingFaceShowsAll(c.text), c.shown) << c.text.size();
    }
}

}  // namespace

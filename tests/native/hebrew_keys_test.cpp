// Typing Hebrew in the search box: the Israeli layout's key mapping and the
// on-screen keyboard's keys.
#include "search/hebrew_keys.h"

#include <gtest/gtest.h>

#include "base/app_state.h"

namespace {

// A letter key gives the letter base plus the letter's place from alef, so 't' is 0x5D0 with the
// Unicode base and 0xE0 with the code page base. Punctuation displaced by letters moves to other
// keys: 'q' types a slash, and the slash key a full stop. A result of 0 inserts nothing and leaves
// digits, Backspace, Enter and control codes to the box.
TEST(MapTypedCharacter, IsraeliLayout) {
    const struct {
        char16_t typed;
        std::int32_t letterBase;
        char16_t inserted;  // 0: the box handles the key itself
    } cases[] = {
        {u't', LetterBaseUnicode, u'\u05D0'},  // alef
        {u'T', LetterBaseUnicode, u'\u05D0'},  // Shift+T types alef too
        {u'c', LetterBaseUnicode, u'\u05D1'},  // bet
        {u',', LetterBaseUnicode, u'\u05EA'},  // tav
        {u'a', LetterBaseUnicode, u'\u05E9'},  // shin
        {u'i', LetterBaseUnicode, u'\u05DF'},  // final nun
        {u';', LetterBaseUnicode, u'\u05E3'},  // final pe
        {u'.', LetterBaseUnicode, u'\u05E5'},  // final tsadi
        {u't', LetterBaseCodePage, u'\u00E0'},
        {u'q', LetterBaseUnicode, u'/'},
        {u'w', LetterBaseUnicode, u'\''},
        {u'/', LetterBaseUnicode, u'.'},
        {u'\'', LetterBaseUnicode, u','},
        {u' ', LetterBaseUnicode, u' '},
        {u'?', LetterBaseUnicode, u'?'},
        {u'*', LetterBaseUnicode, u'*'},
        {u'\u05D0', LetterBaseUnicode, u'\u05D0'},  // above 0xFF: unchanged
        {u'7', LetterBaseUnicode, 0},
        {u'\b', LetterBaseUnicode, 0},
        {u'\r', LetterBaseUnicode, 0},
        {0x16, LetterBaseUnicode, 0},  // Ctrl+V
    };
    for (const auto& c : cases) {
        // The cast makes a failure print the code, which also works for unprintable keys.
        EXPECT_EQ(MapTypedCharacter(c.typed, c.letterBase), c.inserted)
            << "typed " << static_cast<int>(c.typed);
    }
}

// Keys count from 1 at the top right, nine to a row, so the second row begins at 10 and the third
// ends at 27 on the left. The space bar fills only the middle of the strip below; its two ends hit
// nothing.
TEST(KeyboardKeyAt, KeysRunRightToLeftWithTheSpaceBarBelow) {
    const struct {
        const char* name;
        std::int32_t x;
        std::int32_t y;
        int key;
    } cases[] = {
        {"top right: alef", 150, 3, 1},
        {"top left: tet", 8, 5, 9},
        {"bottom left of the letters: tav", 2, 60, 27},
        {"second row, right: yod", 140, 30, 10},
        {"space bar, column 2", 34, 80, KeyboardSpaceBar},
        {"space bar, column 6", 118, 90, KeyboardSpaceBar},
        {"strip's left end", 20, 80, NoKeyboardKey},
        {"strip's right end", 130, 80, NoKeyboardKey},
        {"left of the picture", -1, 10, NoKeyboardKey},
        {"right of the picture", 154, 10, NoKeyboardKey},
        {"below the picture", 60, 95, NoKeyboardKey},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(KeyboardKeyAt(c.x, c.y), c.key) << c.name;
    }
}

// In Unicode a final form comes before its regular letter, but on this keyboard it comes after:
// key 11 is kaf, 0x5DB, and key 12 final kaf, 0x5DA. The key number therefore cannot simply be
// added to the base. Key 0 is the space, and numbers outside 0 to 27 give 0.
TEST(KeyboardKeyCharacter, FinalFormsFollowTheirRegularForms) {
    const struct {
        int key;
        std::int32_t letterBase;
        char16_t character;
    } cases[] = {
        {1, LetterBaseUnicode, u'\u05D0'},   // alef
        {9, LetterBaseUnicode, u'\u05D8'},   // tet
        {11, LetterBaseUnicode, u'\u05DB'},  // kaf
        {12, LetterBaseUnicode, u'\u05DA'},  // final kaf
        {17, LetterBaseUnicode, u'\u05DF'},  // final nun
        {27, LetterBaseUnicode, u'\u05EA'},  // tav
        {27, LetterBaseCodePage, u'\u00FA'}, {0, LetterBaseUnicode, u' '},
        {28, LetterBaseUnicode, 0},          {-1, LetterBaseUnicode, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(KeyboardKeyCharacter(c.key, c.letterBase), c.character) << c.key;
    }
}

}  // namespace

#include "search/hebrew_keys.h"

#include "base/dpi_scale.h"

namespace {

// The mapped keys, and 32 bytes after the start of that string one code per
// key: 0xE0..0xFA are letters 0..26, anything else is inserted as it is.
constexpr char KeyTable[] =
    "abcdefghijklmnopqrstuvwxyz;.,/'\0"
    "\xF9\xF0\xE1\xE2\xF7\xEB\xF2\xE9\xEF\xE7\xEC\xEA\xF6\xEE\xED\xF4"
    "\x2F\xF8\xE3\xE0\xE5\xE4\x27\xF1\xE8\xE6\xF3\xF5\xFA\x2E\x2C";
constexpr int KeyCount = 31;
constexpr int CodeOffset = 32;
constexpr std::uint8_t FirstLetterCode = 0xE0;
constexpr std::uint8_t LastLetterCode = 0xFA;

// Stored letter code (0x61 = alef) of keys 1 to 27 of the picture.
constexpr char PictureKeys[] = "abcdefghijlkmonqprsutwvxyz{";

constexpr std::int32_t CellWidth = 17;
constexpr std::int32_t CellHeight = 25;
constexpr int Columns = 9;
constexpr int LetterRows = 3;
constexpr int SpaceBarFirstColumn = 2;
constexpr int SpaceBarLastColumn = 6;

}  // namespace

char16_t MapTypedCharacter(char16_t c, std::int32_t letterBase) {
    if (c < 0x20 || (c >= u'0' && c <= u'9')) {
        return 0;
    }
    const char16_t lower = (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c - u'A' + u'a') : c;
    for (int i = 0; i < KeyCount; ++i) {
        if (lower == static_cast<unsigned char>(KeyTable[i])) {
            const auto code = static_cast<std::uint8_t>(KeyTable[CodeOffset + i]);
            if (code >= FirstLetterCode && code <= LastLetterCode) {
                return static_cast<char16_t>(letterBase + code - FirstLetterCode);
            }
            return static_cast<char16_t>(code);
        }
    }
    return c;
}

int KeyboardKeyAt(std::int32_t x, std::int32_t y) {
    if (x < 0 || y < 0 || x >= KeyboardWidth || y >= KeyboardHeight) {
        return NoKeyboardKey;
    }
    const int row = y / CellHeight;
    const int column = x / CellWidth;
    if (row < LetterRows) {
        return (row + 1) * Columns - column;
    }
    if (column >= SpaceBarFirstColumn && column <= SpaceBarLastColumn) {
        return KeyboardSpaceBar;
    }
    return NoKeyboardKey;
}

int ShownKeyboardKeyAt(std::int32_t x, std::int32_t y, std::int32_t shownWidth,
                       std::int32_t shownHeight) {
    return KeyboardKeyAt(MapToPicture(x, shownWidth, KeyboardWidth),
                         MapToPicture(y, shownHeight, KeyboardHeight));
}

char16_t KeyboardKeyCharacter(int key, std::int32_t letterBase) {
    if (key < 0 || key >= KeyboardKeyCount) {
        return 0;
    }
    if (key == KeyboardSpaceBar) {
        return u' ';
    }
    return static_cast<char16_t>(letterBase + (PictureKeys[key - 1] - 0x61));
}

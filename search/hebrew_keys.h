// The two ways of typing Hebrew in the search box without a Hebrew keyboard
// layout: ordinary keys mapped by the Israeli layout, and the on-screen
// keyboard picture (bitmap 119).
#pragma once

#include <cstdint>

// The character that typing `c` inserts with the key mapping on, or 0 when
// the box handles the key itself (control characters and digits). Letters
// of the layout become LetterBase + letter number; other characters stay.
char16_t MapTypedCharacter(char16_t c, std::int32_t letterBase);

// The on-screen keyboard: 154 x 95 pixels, keys 1 to 27 in three rows of
// nine 17 x 25 cells from right to left (alef at the top right), key 0 the
// space bar in columns 2 to 6 of the strip below.
inline constexpr std::int32_t KeyboardWidth = 154;
inline constexpr std::int32_t KeyboardHeight = 95;
inline constexpr int KeyboardSpaceBar = 0;
inline constexpr int KeyboardKeyCount = 28;
inline constexpr int NoKeyboardKey = -1;

// The key under (x, y), relative to the picture's top left corner, or
// NoKeyboardKey.
int KeyboardKeyAt(std::int32_t x, std::int32_t y);

// The key under (x, y) of the picture shown stretched to shownWidth x
// shownHeight pixels (its size at the window's DPI): the position is taken
// back to the picture's own pixels the way the stretch took them, so a click
// on a letter gives the letter drawn there.
int ShownKeyboardKeyAt(std::int32_t x, std::int32_t y, std::int32_t shownWidth,
                       std::int32_t shownHeight);

// The character key `key` inserts: a space for the space bar, otherwise
// LetterBase + its letter number; 0 for a key number outside 0 to 27.
char16_t KeyboardKeyCharacter(int key, std::int32_t letterBase);

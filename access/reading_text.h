// Stored text as a screen reader wants it: Unicode Hebrew in reading order,
// whatever the letter base and the Reverse option of the screen.
#pragma once

#include <cstdint>
#include <string>

// `count` stored bytes (stopping at a zero byte) of a record with `style`:
// a visual-order text is converted with Unicode letters and turned into
// reading order (runs of digits and Latin letters keep their order); any
// other text is taken as it is stored.
std::u16string ReadingText(const std::uint8_t* bytes, std::int32_t count, std::uint8_t style);

// `text` without spaces at either end.
std::u16string TrimSpaces(const std::u16string& text);

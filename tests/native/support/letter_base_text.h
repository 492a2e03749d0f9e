// Texts written with Unicode Hebrew letters, as they are shown in another
// letter base.
#pragma once

#include <cstdint>
#include <string>

// `text` with each letter U+05D0..U+05EA moved to `letterBase` + its index.
inline std::u16string InLetterBase(const std::u16string& text, std::int32_t letterBase) {
    std::u16string out = text;
    for (char16_t& c : out) {
        if (c >= 0x5D0 && c <= 0x5EA) {
            c = static_cast<char16_t>(c - 0x5D0 + letterBase);
        }
    }
    return out;
}

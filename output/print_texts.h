// The fixed texts of a printed page: the header mark, the footer and the
// page number, and the page set-up dialog's error messages.
#pragma once

#include <array>
#include <cstdint>
#include <string>

// The header mark's four units for a letter base: Hebrew letters at their
// code-page positions around a quotation mark, raised into the Unicode
// Hebrew block when the base is exactly 0x5D0.
std::array<char16_t, 4> HeaderMarkUnits(std::int32_t letterBase);

// The publisher's address without its scheme, " -- " and the book's title.
std::u16string FooterText();

// " Page n".
std::u16string PageNumberText(std::int32_t page);

// The message for an extended error code of the common dialogs, or null for
// any code without one (0 included).
const char16_t* PrintErrorText(std::uint32_t code);

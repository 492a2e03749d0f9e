// The font dialog's decisions that need no window: the size list, the
// sample text, the radio button of a letter base, reading a size back and
// committing a choice into the font settings.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/app_state.h"

// The sizes the dialog offers, in list order.
inline constexpr std::int32_t StandardSizes[] = {10, 11, 12, 14, 16, 18, 20,
                                                 22, 24, 26, 28, 32, 52, 72};

// Control identifiers of dialog 105.
inline constexpr int FontFaceList = 1001;
inline constexpr int FontSample = 1002;
inline constexpr int FontBase224 = 1004;
inline constexpr int FontBase5D0 = 1005;
inline constexpr int FontSizeList = 1006;
inline constexpr int FontLettersNote = 1007;  // under the sample: a face without the letters

inline constexpr std::uint8_t HebrewCharSet = 177;

// Code units of the sample text: the 27 letters from the last down to the
// first, and a zero unit.
inline constexpr int SampleTextCapacity = 28;

// The size list for a stored size: the standard sizes, with a non-standard
// stored size at its place in ascending order. The stored size is the
// registry's unsigned number, so a "negative" one is a huge one and is not
// listed, like every size above 72.
std::vector<std::int32_t> SizeListEntries(std::int32_t pointSize);

// The size the list selects when the dialog opens: the stored one, or with
// none stored DefaultPointSize, the size the view draws with then, so that
// OK stores it when the list is not touched.
std::int32_t OpeningSize(std::int32_t pointSize);

// The decimal text of a size, as the list shows it and the selection seeks it.
std::u16string SizeText(std::int32_t size);

// A size read back from the list's text: decimal digits, value × 10 +
// digit, wrapping as an unsigned 32-bit number; empty text gives 0.
std::int32_t ParseSizeText(std::u16string_view text);

// base + 26 down to base, then a zero unit.
void FillSampleText(std::int32_t base, char16_t (&text)[SampleTextCapacity]);

// The radio button that is on for a base when the dialog opens; 0 for none.
int RadioForBase(std::int32_t base);

// Opening the dialog: a base of 0 becomes 0x5D0 in the settings themselves.
void OpenFontSettings(FontSettings* font);

// What the dialog holds when OK is pressed.
struct FontChoice {
    const char16_t* faceName;  // the sample's face name (empty: none chosen)
    std::int32_t height;       // the sample's height (0: no size chosen)
    bool base224On;
    bool base5D0On;
};

// OK: a non-zero height becomes the size; the base follows the button that
// is on (neither: unchanged); a non-empty face name is copied, cut to fit.
void CommitFontChoice(FontSettings* font, const FontChoice& choice);

// Whether a notification from list box `list` may switch the letter base:
// only a selection change of the typeface list to another item than the one
// it showed (the user's click or keys). Opening the dialog, focus, a click
// on the item already selected and the size list never do.
bool NoticeMaySwitchBase(int list, bool selectionChange, std::int32_t shownItem,
                         std::int32_t selectedItem);

// Whether choosing a face of this character set switches the buttons from
// "224" (or none) to "5D0".
bool SwitchesToUnicode(std::uint8_t charSet, bool base5D0On);

#include "prefs/font_choice.h"

#include <string>

std::vector<std::int32_t> SizeListEntries(std::int32_t pointSize) {
    const auto stored = static_cast<std::uint32_t>(pointSize);
    std::vector<std::int32_t> entries;
    std::uint32_t previous = 0;
    for (std::int32_t size : StandardSizes) {
        const auto standard = static_cast<std::uint32_t>(size);
        const bool first = previous == 0;
        if (stored != 0 && stored < standard && (first || stored > previous)) {
            entries.push_back(pointSize);
        }
        entries.push_back(size);
        previous = standard;
    }
    return entries;
}

std::int32_t OpeningSize(std::int32_t pointSize) {
    return PointSizeOrDefault(pointSize);
}

std::u16string SizeText(std::int32_t size) {
    const std::string digits = std::to_string(size);
    return std::u16string(digits.begin(), digits.end());
}

std::int32_t ParseSizeText(std::u16string_view text) {
    std::uint32_t value = 0;
    for (char16_t unit : text) {
        if (unit == 0) {
            break;
        }
        value = value * 10U + static_cast<std::uint32_t>(unit - u'0');
    }
    return static_cast<std::int32_t>(value);
}

void FillSampleText(std::int32_t base, char16_t (&text)[SampleTextCapacity]) {
    // The base is stored data: any value, so the sum is taken unsigned.
    const auto first = static_cast<std::uint32_t>(base);
    for (int i = 0; i < SampleTextCapacity - 1; ++i) {
        text[i] =
            static_cast<char16_t>(first + static_cast<std::uint32_t>(SampleTextCapacity - 2 - i));
    }
    text[SampleTextCapacity - 1] = 0;
}

int RadioForBase(std::int32_t base) {
    if (base == LetterBaseCodePage) {
        return FontBase224;
    }
    return base == LetterBaseUnicode ? FontBase5D0 : 0;
}

void OpenFontSettings(FontSettings* font) {
    if (font->letterBase == 0) {
        font->letterBase = LetterBaseUnicode;
    }
}

void CommitFontChoice(FontSettings* font, const FontChoice& choice) {
    if (choice.height != 0) {
        font->pointSize = choice.height;
    }
    if (choice.base224On) {
        font->letterBase = LetterBaseCodePage;
    } else if (choice.base5D0On) {
        font->letterBase = LetterBaseUnicode;
    }
    if (choice.faceName != nullptr && choice.faceName[0] != 0) {
        int i = 0;
        for (; i < FaceNameCapacity - 1 && choice.faceName[i] != 0; ++i) {
            font->faceName[i] = choice.faceName[i];
        }
        font->faceName[i] = 0;
    }
}

bool SwitchesToUnicode(std::uint8_t charSet, bool base5D0On) {
    return charSet == HebrewCharSet && !base5D0On;
}

bool NoticeMaySwitchBase(int list, bool selectionChange, std::int32_t shownItem,
                         std::int32_t selectedItem) {
    return list == FontFaceList && selectionChange && selectedItem != shownItem;
}

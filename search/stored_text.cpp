#include "search/stored_text.h"

#include <cstring>

#include "search/logical_match.h"
#include "search/match_backward.h"
#include "view/clusters.h"
#include "view/display_converter.h"

namespace {

constexpr char16_t Space = u' ';
constexpr std::int32_t LetterCount = 27;

// Clears FlagReverse for one conversion: the box shows the string as typed.
class ReverseOffScope {
  public:
    ReverseOffScope() : flags_(appState.settings.flags) { appState.settings.flags &= ~FlagReverse; }
    ~ReverseOffScope() { appState.settings.flags = flags_; }
    ReverseOffScope(const ReverseOffScope&) = delete;
    ReverseOffScope& operator=(const ReverseOffScope&) = delete;

  private:
    std::uint32_t flags_;
};

}  // namespace

void ToStoredText(const char16_t* text, std::int32_t letterBase,
                  std::uint8_t (&out)[SearchStringCapacity]) {
    std::int32_t written = 0;
    for (const char16_t* c = text; c != nullptr && *c != 0 && written < MaxPatternLength; ++c) {
        const std::int32_t unit = *c;
        if (unit >= letterBase && unit < letterBase + LetterCount) {
            out[written++] = static_cast<std::uint8_t>(unit - letterBase + LetterBaseStored);
        } else if (unit == Space && c[1] == Space) {
            continue;
        } else {
            out[written++] = static_cast<std::uint8_t>(unit & 0xFF);
        }
    }
    out[written] = 0;
}

void ToStoredText(const char16_t* text) {
    ToStoredText(text, appState.settings.fontSettings.letterBase, appState.settings.searchString);
}

namespace {

// The text without its marks, the Hebrew punctuation as typed in ASCII.
std::u16string WithoutMarks(std::u16string_view text) {
    std::u16string plain;
    for (const char16_t c : text) {
        if (IsClusterContinuation(c)) {
            continue;
        }
        switch (c) {
            case 0x05BE:  // maqaf
                plain.push_back(u' ');
                break;
            case 0x05F4:  // gershayim
                plain.push_back(u'"');
                break;
            case 0x05F3:  // geresh
                plain.push_back(u'\'');
                break;
            default:
                plain.push_back(c);
        }
    }
    return plain;
}

bool HoldsMarks(std::u16string_view text) {
    for (const char16_t c : text) {
        if (IsComparedMark(c)) {
            return true;
        }
    }
    return false;
}

void StorePlain(std::u16string visual, std::int32_t letterBase,
                std::uint8_t (&out)[SearchStringCapacity]) {
    // The box's letters are Hebrew for every letter base, also where they
    // are a to z and the brace (base 0x61).
    MirrorReverse(visual.data(), static_cast<std::int32_t>(visual.size()), letterBase);
    ToStoredText(visual.c_str(), letterBase, out);
}

}  // namespace

void MarkFreeStoredText(std::u16string_view marked, std::uint8_t (&out)[SearchStringCapacity]) {
    StorePlain(WithoutMarks(marked), LetterBaseUnicode, out);
}

void StoreSearchBoxText(const char16_t* boxText) {
    Settings& settings = appState.settings;
    const std::u16string_view text = boxText != nullptr ? boxText : u"";
    const std::int32_t letterBase = settings.fontSettings.letterBase;
    StorePlain(WithoutMarks(text), letterBase, settings.searchString);
    std::size_t kept = 0;
    if (letterBase == LetterBaseUnicode && HoldsMarks(text)) {
        for (; kept < text.size() && kept < SearchMarksCapacity - 1; ++kept) {
            settings.searchMarks[kept] = text[kept];
        }
    }
    settings.searchMarks[kept] = 0;
}

std::u16string_view SearchStringMarks() {
    const Settings& settings = appState.settings;
    std::size_t length = 0;
    while (length < SearchMarksCapacity && settings.searchMarks[length] != 0) {
        ++length;
    }
    const std::u16string_view marked(settings.searchMarks, length);
    if (length == 0 || length == SearchMarksCapacity || !HoldsMarks(marked)) {
        return {};
    }
    std::uint8_t stored[SearchStringCapacity];
    MarkFreeStoredText(marked, stored);
    const std::int32_t storedLength = PatternLength(settings.searchString);
    const bool same = PatternLength(stored) == storedLength &&
                      std::memcmp(stored, settings.searchString, storedLength) == 0;
    return same ? marked : std::u16string_view{};
}

std::u16string SearchBoxText() {
    const std::u16string_view marked = SearchStringMarks();
    if (!marked.empty() && appState.settings.fontSettings.letterBase == LetterBaseUnicode) {
        return std::u16string(marked);
    }
    const std::uint8_t* stored = appState.settings.searchString;
    const std::int32_t length = PatternLength(stored);
    std::u16string shown;
    {
        ReverseOffScope plain;
        const auto converted = ToDisplayText(stored, length);
        if (converted) {
            shown = converted.get();
        }
    }
    MirrorReverse(shown.data(), static_cast<std::int32_t>(shown.size()),
                  appState.settings.fontSettings.letterBase);
    return shown;
}

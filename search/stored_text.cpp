#include "search/stored_text.h"

#include "search/find_in_text.h"
#include "search/match_backward.h"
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

void StoreSearchBoxText(const char16_t* boxText) {
    std::u16string visual = boxText != nullptr ? boxText : u"";
    // The box's letters are Hebrew for every letter base, also where they
    // are a to z and the brace (base 0x61).
    MirrorReverse(visual.data(), static_cast<std::int32_t>(visual.size()),
                  appState.settings.fontSettings.letterBase);
    ToStoredText(visual.c_str());
}

std::u16string SearchBoxText() {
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

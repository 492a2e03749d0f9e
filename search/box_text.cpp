#include "search/box_text.h"

#include "base/app_state.h"
#include "view/clusters.h"

namespace {

constexpr std::int32_t LetterCount = 27;

bool IsHebrewLetter(char16_t c) {
    return c >= u'\u05D0' && c <= u'\u05EA';
}

bool IsHebrewPunctuation(char16_t c) {
    return c == u'\u05BE' || c == u'\u05F3' || c == u'\u05F4';  // maqaf, geresh, gershayim
}

}  // namespace

bool IsHebrewMark(char16_t c) {
    return c >= u'\u0591' && c <= u'\u05C7' && IsClusterContinuation(c);
}

bool BoxTakes(char16_t c, std::int32_t letterBase, char16_t before) {
    if (letterBase == LetterBaseUnicode) {
        if (IsHebrewMark(c)) {
            return IsHebrewLetter(before) || IsHebrewMark(before);
        }
        if (IsHebrewPunctuation(c)) {
            return true;
        }
    }
    const bool letter = c >= letterBase && c < letterBase + LetterCount;
    return letter || (c >= u' ' && c <= u'~');
}

std::u16string TakenText(std::u16string_view text, std::int32_t letterBase, char16_t before) {
    std::u16string taken;
    for (char16_t c : text) {
        if (BoxTakes(c, letterBase, before)) {
            taken.push_back(c);
            before = c;
        }
    }
    return taken;
}

bool ReadingFaceShows(char16_t c) {
    const bool digit = c >= u'0' && c <= u'9';
    return IsHebrewLetter(c) || digit || c == u' ';
}

bool ReadingFaceShowsAll(std::u16string_view text) {
    char16_t before = 0;
    for (const char16_t c : text) {
        const bool onLetter = IsHebrewMark(c) && (IsHebrewLetter(before) || IsHebrewMark(before));
        if (!ReadingFaceShows(c) && !onLetter) {
            return false;
        }
        before = c;
    }
    return true;
}

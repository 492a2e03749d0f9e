#include "search/box_text.h"

#include <algorithm>

namespace {

constexpr std::int32_t LetterCount = 27;

}  // namespace

bool BoxTakes(char16_t c, std::int32_t letterBase) {
    const bool letter = c >= letterBase && c < letterBase + LetterCount;
    return letter || (c >= u' ' && c <= u'~');
}

std::u16string TakenText(std::u16string_view text, std::int32_t letterBase) {
    std::u16string taken;
    for (char16_t c : text) {
        if (BoxTakes(c, letterBase)) {
            taken.push_back(c);
        }
    }
    return taken;
}

bool ReadingFaceShows(char16_t c) {
    const bool hebrewLetter = c >= u'\u05D0' && c <= u'\u05EA';
    const bool digit = c >= u'0' && c <= u'9';
    return hebrewLetter || digit || c == u' ';
}

bool ReadingFaceShowsAll(std::u16string_view text) {
    return std::all_of(text.begin(), text.end(), ReadingFaceShows);
}

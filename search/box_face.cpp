#include "search/box_face.h"

#include <algorithm>

bool ReadingFaceShows(char16_t c) {
    const bool hebrewLetter = c >= u'\u05D0' && c <= u'\u05EA';
    const bool digit = c >= u'0' && c <= u'9';
    return hebrewLetter || digit || c == u' ';
}

bool ReadingFaceShowsAll(std::u16string_view text) {
    return std::all_of(text.begin(), text.end(), ReadingFaceShows);
}

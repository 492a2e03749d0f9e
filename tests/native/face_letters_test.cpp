/*
 * Checks the test of a font face's glyph list and the two messages that name the face, including a
 * name that leaves no room for a closing zero.
 */
#include "prefs/face_letters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "base/app_state.h"

namespace {

TEST(FaceLetters, EveryLetterNeedsARealGlyph) {
    // MissingGlyph and 0 each make the face fail, whatever the other glyphs are, while 0xFFFE
    // still counts as a real glyph. An empty list passes, as it has no letter that could fail.
    const struct {
        const char* what;
        std::vector<std::uint16_t> glyphs;
        bool shows;
    } cases[] = {
        {"every letter has a glyph", {3, 4, 5, 600, 0xFFFE}, true},
        {"the first is missing", {MissingGlyph, 4, 5}, false},
        {"one in the middle is missing", {3, MissingGlyph, 5}, false},
        {"the last is missing", {3, 4, MissingGlyph}, false},
        {"glyph 0 is the empty box", {3, 0, 5}, false},
        {"nothing asked", {}, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ShowsEveryLetter(c.glyphs.data(), static_cast<int>(c.glyphs.size())), c.shows)
            << c.what;
    }
}

TEST(FaceLetters, TextsNameTheFaceAndTheWayOut) {
    EXPECT_EQ(KeepFaceQuestion(u"DejaVu Serif"),
              u"The face \"DejaVu Serif\" cannot show the book's letters at this letter base: "
              u"they would show as empty boxes or not at all.\n\nKeep this face?");
    const std::u16string report = StoredFaceReport(u"Nimbus Sans Narrow");
    // rfind from position 0 can match only at the start, so this checks the report's opening
    // words.
    EXPECT_EQ(report.rfind(u"The face \"Nimbus Sans Narrow\" chosen for the text", 0), 0u);
    EXPECT_NE(report.find(u"Font on the File menu (Ctrl+F)"), std::u16string::npos);
    // A name that fills its whole field, with no zero unit, is read to the
    // field's end only.
    char16_t full[FaceNameCapacity];
    std::fill(std::begin(full), std::end(full), u'Z');
    // Quoting exactly FaceNameCapacity letters catches both a lost last letter and a read beyond
    // the field.
    const std::u16string quoted = u"\"" + std::u16string(FaceNameCapacity, u'Z') + u"\"";
    EXPECT_NE(KeepFaceQuestion(full).find(quoted), std::u16string::npos);
    EXPECT_NE(StoredFaceReport(full).find(quoted), std::u16string::npos);
}

}  // namespace

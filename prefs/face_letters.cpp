#include "prefs/face_letters.h"

#include "base/app_state.h"

namespace {

std::u16string Quoted(const char16_t* faceName) {
    std::u16string name;
    for (int i = 0; faceName != nullptr && i < FaceNameCapacity && faceName[i] != 0; ++i) {
        name.push_back(faceName[i]);
    }
    return u"\"" + name + u"\"";
}

}  // namespace

bool ShowsEveryLetter(const std::uint16_t* glyphs, int count) {
    for (int i = 0; i < count; ++i) {
        if (glyphs[i] == MissingGlyph || glyphs[i] == 0) {
            return false;
        }
    }
    return true;
}

std::u16string KeepFaceQuestion(const char16_t* faceName) {
    return u"The face " + Quoted(faceName) +
           u" cannot show the book's letters at this letter base: they would show as empty "
           u"boxes or not at all.\n\nKeep this face?";
}

std::u16string StoredFaceReport(const char16_t* faceName) {
    return u"The face " + Quoted(faceName) +
           u" chosen for the text cannot show the book's letters at the chosen letter base: "
           u"they show as empty boxes or not at all.\n\nTo choose another face, use Font on "
           u"the File menu (Ctrl+F).";
}

// The test of a face against the book's letters on real faces under Wine:
// Culmus faces have them, faces without Hebrew do not, and the letter base
// decides which letters are asked for.
#include <gtest/gtest.h>
#include <windows.h>

#include <cwchar>
#include <string>

#include "base/app_state.h"
#include "prefs/face_letters_win.h"
#include "prefs/font_choice.h"

namespace {

FontSettings Font(const wchar_t* face, std::int32_t base) {
    FontSettings font{};
    std::wcsncpy(reinterpret_cast<wchar_t*>(font.faceName), face, FaceNameCapacity - 1);
    font.pointSize = 16;
    font.letterBase = base;
    return font;
}

// The face the font mapper gives for `face`: the test is about that face,
// not about a stand-in.
std::wstring MappedFace(const wchar_t* face) {
    LOGFONTW request{};
    request.lfHeight = -16;
    request.lfCharSet = DEFAULT_CHARSET;
    std::wcsncpy(request.lfFaceName, face, LF_FACESIZE - 1);
    HFONT font = CreateFontIndirectW(&request);
    HDC screen = GetDC(nullptr);
    HGDIOBJ previous = SelectObject(screen, font);
    wchar_t mapped[LF_FACESIZE] = {};
    GetTextFaceW(screen, LF_FACESIZE, mapped);
    SelectObject(screen, previous);
    ReleaseDC(nullptr, screen);
    DeleteObject(font);
    return mapped;
}

TEST(FaceLetters, RealFacesWithAndWithoutHebrew) {
    const struct {
        const wchar_t* face;
        std::int32_t base;
        bool shows;
    } cases[] = {
        {L"Frank Ruehl CLM", LetterBaseUnicode, true},
        {L"David CLM", LetterBaseUnicode, true},
        {L"Miriam CLM", LetterBaseUnicode, true},
        {L"DejaVu Sans", LetterBaseUnicode, true},  // has a Hebrew block
        {L"DejaVu Math TeX Gyre", LetterBaseUnicode, false},
        {L"Nimbus Sans Narrow", LetterBaseUnicode, false},
        {L"DejaVu Serif", LetterBaseUnicode, false},
        // 224 asks for the code page's places, which Latin faces fill.
        {L"DejaVu Serif", LetterBaseCodePage, true},
        {L"Nimbus Sans Narrow", LetterBaseCodePage, true},
        // A base of 0x61 shows the stored codes: ASCII letters and '{'.
        {L"DejaVu Math TeX Gyre", LetterBaseStored, true},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(MappedFace(c.face), c.face) << "the prefix has no face " << c.face;
        EXPECT_EQ(ReadingFaceShowsLetters(Font(c.face, c.base)), c.shows)
            << c.face << " at " << std::hex << c.base;
    }
}

// The font dialog asks about the font its sample is drawn in, with the
// sample's letters; a letter missing anywhere in them counts.
TEST(FaceLetters, OneMissingLetterIsEnough) {
    LOGFONTW request{};
    request.lfHeight = 16;
    request.lfCharSet = DEFAULT_CHARSET;
    std::wcscpy(request.lfFaceName, L"Frank Ruehl CLM");
    HFONT font = CreateFontIndirectW(&request);
    ASSERT_NE(font, nullptr);
    char16_t letters[SampleTextCapacity];
    FillSampleText(LetterBaseUnicode, letters);
    EXPECT_TRUE(FontShowsLetters(font, letters, SampleTextCapacity - 1));
    for (int place : {0, 13, 26}) {
        char16_t changed[SampleTextCapacity];
        std::copy(std::begin(letters), std::end(letters), changed);
        changed[place] = u'\u0E01';  // a Thai letter, which no Culmus face has
        EXPECT_FALSE(FontShowsLetters(font, changed, SampleTextCapacity - 1)) << place;
    }
    DeleteObject(font);
}

}  // namespace

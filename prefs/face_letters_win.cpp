#include "prefs/face_letters_win.h"

#include <cstdint>
#include <cstdlib>

#include "base/book_identity.h"
#include "base/message_box.h"
#include "prefs/face_letters.h"
#include "prefs/font_choice.h"
#include "prefs/registry_ops.h"
#include "view/gdi_surface_win.h"

bool FontShowsLetters(HFONT font, const char16_t* letters, int count) {
    HDC screen = GetDC(nullptr);
    if (screen == nullptr || font == nullptr) {
        if (screen != nullptr) {
            ReleaseDC(nullptr, screen);
        }
        return true;  // nothing to ask: say nothing
    }
    HGDIOBJ previous = SelectObject(screen, font);
    WORD glyphs[SampleTextCapacity] = {};
    const int asked = count < SampleTextCapacity ? count : SampleTextCapacity;
    const DWORD answered = GetGlyphIndicesW(screen, reinterpret_cast<const wchar_t*>(letters),
                                            asked, glyphs, GGI_MARK_NONEXISTING_GLYPHS);
    SelectObject(screen, previous);
    ReleaseDC(nullptr, screen);
    if (answered == GDI_ERROR) {
        return true;
    }
    static_assert(sizeof(WORD) == sizeof(std::uint16_t));
    return ShowsEveryLetter(reinterpret_cast<const std::uint16_t*>(glyphs), asked);
}

bool ReadingFaceShowsLetters(const FontSettings& font) {
    char16_t letters[SampleTextCapacity];
    FillSampleText(font.letterBase, letters);
    HDC screen = GetDC(nullptr);
    GdiSurface surface(screen);
    // The size does not change which glyphs a face has.
    const FontHandle made = surface.MakeFont(FontRequest{font.faceName, -16, 400});
    if (screen != nullptr) {
        ReleaseDC(nullptr, screen);
    }
    const bool shows = FontShowsLetters(static_cast<HFONT>(made), letters, SampleTextCapacity - 1);
    if (made != nullptr) {
        DeleteObject(static_cast<HFONT>(made));
    }
    return shows;
}

void ReportStoredFaceWithoutLetters(HWND owner) {
    // Only a stored name gives the face at start-up; without one the font
    // dialog has just asked.
    char16_t* stored = ReadSettingString(u"FontName");
    const bool faceStored = stored != nullptr && stored[0] != 0;
    std::free(stored);
    const FontSettings& font = appState.settings.fontSettings;
    if (!faceStored || font.faceName[0] == 0 || ReadingFaceShowsLetters(font)) {
        return;
    }
    const std::u16string text = StoredFaceReport(font.faceName);
    ShowMessage(owner, text.c_str(), WindowTitle(), MessageOk | MessageIconWarning);
}

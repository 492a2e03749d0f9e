#include "prefs/font_dialog_win.h"

#include <string>

#include "base/book_identity.h"
#include "base/message_box.h"
#include "base/wide_text_win.h"
#include "prefs/face_letters.h"
#include "prefs/face_letters_win.h"
#include "prefs/face_list.h"
#include "prefs/font_choice.h"

namespace {

enum class ChoiceMode { Plain, List, Commit };

// The dialog's working record: one dialog of this kind can be open.
struct FontDialogRecord {
    FaceList faces;
    HFONT sampleFont;
    LOGFONTW sampleLogFont;  // height = chosen size number, face = chosen typeface
    FontSettings* font;
    char16_t sampleText[SampleTextCapacity];
    std::int32_t shownFace;  // the typeface list's item the letter base last followed
    bool showsLetters;       // the sample's face has the sample's letters
};

FontDialogRecord record;

void ClearRecord() {
    FontSettings* font = record.font;
    record = FontDialogRecord{};
    ResetFaceList(&record.faces);
    // The sample must show the chosen face even when it has only Hebrew.
    record.sampleLogFont.lfCharSet = DEFAULT_CHARSET;
    record.font = font;
}

int CALLBACK AddFace(const LOGFONTW* logFont, const TEXTMETRICW* metrics, DWORD, LPARAM) {
    const auto* name = reinterpret_cast<const char16_t*>(logFont->lfFaceName);
    return GatherFace(&record.faces, name, static_cast<std::uint8_t>(metrics->tmCharSet));
}

void ShowSample(HWND dialog, std::int32_t base) {
    FillSampleText(base, record.sampleText);
    SetDlgItemTextW(dialog, FontSample, Wide(record.sampleText));
}

bool IsOn(HWND dialog, int button) {
    return IsDlgButtonChecked(dialog, button) == BST_CHECKED;
}

// The selected item's text, or nothing when no item is selected.
bool SelectedText(HWND dialog, int list, std::wstring* text) {
    const LRESULT index = SendDlgItemMessageW(dialog, list, LB_GETCURSEL, 0, 0);
    if (index == LB_ERR) {
        return false;
    }
    const LRESULT length = SendDlgItemMessageW(dialog, list, LB_GETTEXTLEN, index, 0);
    if (length == LB_ERR) {
        return false;
    }
    text->assign(static_cast<std::size_t>(length) + 1, L'\0');
    const LRESULT copied = SendDlgItemMessageW(dialog, list, LB_GETTEXT, index,
                                               reinterpret_cast<LPARAM>(text->data()));
    text->resize(copied == LB_ERR ? 0 : static_cast<std::size_t>(copied));
    return true;
}

void ReadSelectedFace(HWND dialog) {
    std::wstring text;
    if (!SelectedText(dialog, FontFaceList, &text)) {
        return;
    }
    // Cut to the face name field; the listed names always fit.
    const std::size_t length = std::min<std::size_t>(text.size(), LF_FACESIZE - 1);
    text.copy(record.sampleLogFont.lfFaceName, length);
    record.sampleLogFont.lfFaceName[length] = 0;
}

void ReadSelectedSize(HWND dialog) {
    std::wstring text;
    if (SelectedText(dialog, FontSizeList, &text)) {
        record.sampleLogFont.lfHeight =
            ParseSizeText(std::u16string_view(reinterpret_cast<const char16_t*>(text.c_str())));
    }
}

void SwitchToUnicodeForHebrewFace(HWND dialog) {
    const auto* face = reinterpret_cast<const char16_t*>(record.sampleLogFont.lfFaceName);
    if (face[0] == 0) {
        return;
    }
    const FaceEntry* entry = FindFace(&record.faces, face);
    if (entry != nullptr && SwitchesToUnicode(entry->charSet, IsOn(dialog, FontBase5D0))) {
        CheckDlgButton(dialog, FontBase224, BST_UNCHECKED);
        CheckDlgButton(dialog, FontBase5D0, BST_CHECKED);
        ShowSample(dialog, LetterBaseUnicode);
    }
}

void ReadFontChoice(HWND dialog, ChoiceMode mode) {
    ReadSelectedFace(dialog);
    ReadSelectedSize(dialog);
    if (record.sampleFont != nullptr) {
        DeleteObject(record.sampleFont);
        record.sampleFont = nullptr;
    }
    if (mode == ChoiceMode::List) {
        SwitchToUnicodeForHebrewFace(dialog);
    }
    if (mode == ChoiceMode::Commit) {
        const FontChoice choice{reinterpret_cast<const char16_t*>(record.sampleLogFont.lfFaceName),
                                record.sampleLogFont.lfHeight, IsOn(dialog, FontBase224),
                                IsOn(dialog, FontBase5D0)};
        CommitFontChoice(record.font, choice);
        return;
    }
    record.sampleFont = CreateFontIndirectW(&record.sampleLogFont);
    SendDlgItemMessageW(dialog, FontSample, WM_SETFONT, reinterpret_cast<WPARAM>(record.sampleFont),
                        TRUE);
    // The sample holds the 27 letters at the chosen base.
    record.showsLetters =
        FontShowsLetters(record.sampleFont, record.sampleText, SampleTextCapacity - 1);
    SetDlgItemTextW(dialog, FontLettersNote,
                    record.showsLetters ? L"" : Wide(FaceWithoutLettersNote));
}

// OK with a face that cannot show the letters asks whether to keep it.
bool KeepChosenFace(HWND dialog) {
    if (record.showsLetters) {
        return true;
    }
    const std::u16string question =
        KeepFaceQuestion(reinterpret_cast<const char16_t*>(record.sampleLogFont.lfFaceName));
    return ShowMessage(dialog, question.c_str(), WindowTitle(),
                       MessageYesNo | MessageIconWarning) == AnswerYes;
}

// A notification from a list box refreshes the sample; only a real change
// of the typeface list's selection may also switch the letter base.
ChoiceMode ModeForListNotice(HWND dialog, int list, UINT notification) {
    const auto selected =
        static_cast<std::int32_t>(SendDlgItemMessageW(dialog, FontFaceList, LB_GETCURSEL, 0, 0));
    if (!NoticeMaySwitchBase(list, notification == LBN_SELCHANGE, record.shownFace, selected)) {
        return ChoiceMode::Plain;
    }
    record.shownFace = selected;
    return ChoiceMode::List;
}

// No face stored: select the first-start face.
void SelectFirstStartFace(HWND dialog) {
    const FaceEntry* face = FirstStartFace(&record.faces);
    if (face == nullptr) {
        return;
    }
    const LRESULT index =
        SendDlgItemMessageW(dialog, FontFaceList, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                            reinterpret_cast<LPARAM>(Wide(face->faceName)));
    SendDlgItemMessageW(dialog, FontFaceList, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

void FillFaceList(HWND dialog) {
    SendDlgItemMessageW(dialog, FontFaceList, LB_RESETCONTENT, 0, 0);
    for (const FaceEntry* entry = record.faces.head; entry != nullptr; entry = entry->next) {
        SendDlgItemMessageW(dialog, FontFaceList, LB_ADDSTRING, 0,
                            reinterpret_cast<LPARAM>(Wide(entry->faceName)));
    }
    if (record.font->faceName[0] == 0) {
        SelectFirstStartFace(dialog);
        return;
    }
    // The stored name may fill its field: select with a terminated copy.
    char16_t current[FaceNameCapacity] = {};
    for (int i = 0; i < FaceNameCapacity - 1 && record.font->faceName[i] != 0; ++i) {
        current[i] = record.font->faceName[i];
    }
    SendDlgItemMessageW(dialog, FontFaceList, LB_SELECTSTRING, static_cast<WPARAM>(-1),
                        reinterpret_cast<LPARAM>(Wide(current)));
}

void FillSizeList(HWND dialog) {
    SendDlgItemMessageW(dialog, FontSizeList, LB_RESETCONTENT, 0, 0);
    for (std::int32_t size : SizeListEntries(record.font->pointSize)) {
        const std::u16string text = SizeText(size);
        SendDlgItemMessageW(dialog, FontSizeList, LB_ADDSTRING, 0,
                            reinterpret_cast<LPARAM>(Wide(text.c_str())));
    }
    // With no size stored the default is selected, so that OK stores it.
    const std::u16string text = SizeText(OpeningSize(record.font->pointSize));
    SendDlgItemMessageW(dialog, FontSizeList, LB_SELECTSTRING, static_cast<WPARAM>(-1),
                        reinterpret_cast<LPARAM>(Wide(text.c_str())));
}

void InitFontDialog(HWND dialog, FontSettings* font) {
    HDC dc = GetDC(GetParent(dialog));
    record.font = font;
    ClearRecord();
    OpenFontSettings(font);
    ShowSample(dialog, font->letterBase);
    if (const int radio = RadioForBase(font->letterBase); radio != 0) {
        CheckDlgButton(dialog, radio, BST_CHECKED);
    }
    EnumFontsW(dc, nullptr, AddFace, 0);
    ReleaseDC(GetParent(dialog), dc);
    FillFaceList(dialog);
    FillSizeList(dialog);
    // The opening's choice is shown at once and never switches the base.
    record.shownFace =
        static_cast<std::int32_t>(SendDlgItemMessageW(dialog, FontFaceList, LB_GETCURSEL, 0, 0));
    ReadFontChoice(dialog, ChoiceMode::Plain);
    SetFocus(GetDlgItem(dialog, FontFaceList));
}

void FreeFaceList() {
    if (record.sampleFont != nullptr) {
        DeleteObject(record.sampleFont);
    }
    FreeFaceBlocks(&record.faces);
    record.font = nullptr;
    ClearRecord();
}

}  // namespace

INT_PTR CALLBACK FontDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            InitFontDialog(dialog, reinterpret_cast<FontSettings*>(lParam));
            return FALSE;
        case WM_COMMAND:
            switch (LOWORD(wParam)) {
                case FontFaceList:
                case FontSizeList:
                    ReadFontChoice(dialog,
                                   ModeForListNotice(dialog, LOWORD(wParam), HIWORD(wParam)));
                    return FALSE;
                case FontBase224:
                    ShowSample(dialog, LetterBaseCodePage);
                    ReadFontChoice(dialog, ChoiceMode::Plain);
                    return FALSE;
                case FontBase5D0:
                    ShowSample(dialog, LetterBaseUnicode);
                    ReadFontChoice(dialog, ChoiceMode::Plain);
                    return FALSE;
                case IDOK:
                    if (!KeepChosenFace(dialog)) {
                        return TRUE;  // back to the dialog
                    }
                    ReadFontChoice(dialog, ChoiceMode::Commit);
                    FreeFaceList();
                    EndDialog(dialog, IDOK);
                    return TRUE;
                case IDCANCEL:
                    FreeFaceList();
                    EndDialog(dialog, IDCANCEL);
                    return TRUE;
                default:
                    return FALSE;
            }
        case WM_DESTROY:
            if (record.sampleFont != nullptr) {
                DeleteObject(record.sampleFont);
                record.sampleFont = nullptr;
            }
            return TRUE;
        default:
            return FALSE;
    }
}

int RunFontDialog(HWND owner, FontSettings* font) {
    HINSTANCE module = static_cast<HINSTANCE>(appState.instance);
    const INT_PTR result = DialogBoxParamW(module, MAKEINTRESOURCEW(FontDialogResource), owner,
                                           FontDialogProc, reinterpret_cast<LPARAM>(font));
    return result == IDOK ? IDOK : IDCANCEL;
}

#include "search/search_dialog_win.h"

#include <string>
#include <utility>

#include "base/app_state.h"
#include "base/dialog_picture_win.h"
#include "base/wide_text_win.h"
#include "base/window_dpi_win.h"
#include "search/book_walk.h"
#include "search/box_text.h"
#include "search/find_all.h"
#include "search/find_all_window_win.h"
#include "search/hebrew_keys.h"
#include "search/search_dialog_ids.h"
#include "search/search_next.h"
#include "search/stored_text.h"
#include "view/text_view.h"

namespace {

// The one search dialog that can be open.
struct SearchDialogState {
    HFONT boxFont;
    WNDPROC previousBoxProc;
    bool showsReadingFace;   // boxFont, or else the dialog's own font
    ScaledPicture keyboard;  // the keyboard picture at the dialog's DPI
    FoundHits found;         // Find All's list, shown once the dialog has closed
};
SearchDialogState dialogState{};

constexpr int BoxCapacity = SearchStringCapacity - 1;  // 33 characters
constexpr INT_PTR EndedWithFindAll = 3;

std::int32_t CurrentLetterBase() {
    return appState.settings.fontSettings.letterBase;
}

// The mapping is on while Scroll Lock is off and not held down.
bool MappingIsOn() {
    return GetKeyState(VK_SCROLL) == 0;
}

LRESULT CallPreviousBoxProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam) {
    if (dialogState.previousBoxProc == nullptr) {
        return DefWindowProcW(box, message, wParam, lParam);
    }
    return CallWindowProcW(dialogState.previousBoxProc, box, message, wParam, lParam);
}

// The box font: the screen view's face at its size number as a cell height
// in pixels at 96 DPI (scaled to the dialog's), with DEFAULT_CHARSET so that
// a Hebrew-only face is kept.
HFONT CreateBoxFont(HWND dialog) {
    LOGFONTW font{};
    font.lfCharSet = DEFAULT_CHARSET;
    if (const TextView* view = appState.screenView) {
        font.lfHeight = ScaleForWindow(dialog, PointSizeOrDefault(view->font.pointSize));
        static_assert(sizeof font.lfFaceName >= sizeof view->font.faceName);
        for (int i = 0; i < FaceNameCapacity && view->font.faceName[i] != 0; ++i) {
            font.lfFaceName[i] = static_cast<wchar_t>(view->font.faceName[i]);
        }
    }
    return CreateFontIndirectW(&font);
}

void ApplyBoxFont(HWND box) {
    HFONT font = dialogState.boxFont;
    if (!dialogState.showsReadingFace) {
        font = reinterpret_cast<HFONT>(SendMessageW(GetParent(box), WM_GETFONT, 0, 0));
    }
    SendMessageW(box, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
}

void ShowReadingFace(HWND box, bool reading) {
    if (dialogState.showsReadingFace != reading) {
        dialogState.showsReadingFace = reading;
        ApplyBoxFont(box);
    }
}

// Before text goes into the box: the dialog's font unless the reading face
// may show it (the edit control shapes the text as it goes in).
void FontBeforeInsert(HWND box, std::u16string_view incoming) {
    if (!ReadingFaceShowsAll(incoming)) {
        ShowReadingFace(box, false);
    }
}

// After a change: the reading face again once the whole text allows it.
void FontAfterChange(HWND box) {
    wchar_t text[SearchStringCapacity + 1] = {};
    GetWindowTextW(box, text, SearchStringCapacity + 1);
    ShowReadingFace(box, ReadingFaceShowsAll(reinterpret_cast<const char16_t*>(text)));
}

// Undo may bring back any text the box held before (Ctrl+Z, the menu).
bool IsUndo(UINT message, WPARAM wParam) {
    return message == WM_UNDO || message == EM_UNDO || (message == WM_CHAR && wParam == 0x1A);
}

bool IsPaste(UINT message, WPARAM wParam) {
    return message == WM_PASTE || (message == WM_CHAR && wParam == 0x16) ||
           (message == WM_KEYDOWN && wParam == VK_INSERT && GetKeyState(VK_SHIFT) < 0);
}

// The character before the selection (0 at the start): a mark goes in only
// after a letter or its marks.
char16_t CharacterBeforeSelection(HWND box) {
    DWORD start = 0;
    SendMessageW(box, EM_GETSEL, reinterpret_cast<WPARAM>(&start), 0);
    wchar_t text[SearchStringCapacity + 1] = {};
    GetWindowTextW(box, text, SearchStringCapacity + 1);
    if (start == 0 || start > SearchStringCapacity) {
        return 0;
    }
    return static_cast<char16_t>(text[start - 1]);
}

// Inserts text at the caret, without what the box does not take, as the
// box's own replacement of the selection (undoable, within its limit).
void ReplaceSelection(HWND box, std::u16string_view text) {
    const std::u16string taken =
        TakenText(text, CurrentLetterBase(), CharacterBeforeSelection(box));
    FontBeforeInsert(box, taken);
    CallPreviousBoxProc(box, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(Wide(taken.c_str())));
    FontAfterChange(box);
}

// The clipboard's text, as far as the box takes it.
void PasteTakenText(HWND box) {
    std::u16string text;
    if (OpenClipboard(box)) {
        if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
            if (const auto* units = static_cast<const char16_t*>(GlobalLock(data))) {
                const std::size_t limit = GlobalSize(data) / sizeof(char16_t);
                for (std::size_t i = 0; i < limit && units[i] != 0; ++i) {
                    text.push_back(units[i]);
                }
                GlobalUnlock(data);
            }
        }
        CloseClipboard();
    }
    ReplaceSelection(box, text);
}

// Typed and clicked characters go in at the caret like any typed
// character, so the box's own limit and undo apply.
void InsertAtCaret(HWND box, char16_t character) {
    if (!BoxTakes(character, CurrentLetterBase(), CharacterBeforeSelection(box))) {
        return;
    }
    FontBeforeInsert(box, std::u16string_view(&character, 1));
    CallPreviousBoxProc(box, WM_CHAR, character, 1);
}

void OnInitDialog(HWND dialog) {
    HWND box = GetDlgItem(dialog, SearchBoxId);
    dialogState.boxFont = CreateBoxFont(dialog);
    const std::u16string shown = TakenText(SearchBoxText(), CurrentLetterBase());
    dialogState.showsReadingFace = ReadingFaceShowsAll(shown);
    ApplyBoxFont(box);
    SendMessageW(box, EM_LIMITTEXT, BoxCapacity, 0);
    SetWindowTextW(box, Wide(shown.c_str()));
    SubclassWindow(box);
    dialogState.keyboard = ScaleDialogPicture(dialog);
    if (searchDialogOpenedHook != nullptr) {
        searchDialogOpenedHook(dialog);
    }
}

// The box's text becomes the search string.
void StoreBoxText(HWND box) {
    wchar_t text[SearchStringCapacity] = {};
    GetWindowTextW(box, text, SearchStringCapacity);
    StoreSearchBoxText(reinterpret_cast<const char16_t*>(text));
}

INT_PTR OnSearch(HWND dialog) {
    HWND box = GetDlgItem(dialog, SearchBoxId);
    StoreBoxText(box);
    if (appState.settings.searchString[0] != 0 && SearchNext(dialog) == 0) {
        // Found nowhere, or stopped: the dialog stays, unless the reader
        // was closed during the walk.
        if (IsWindow(dialog)) {
            SendMessageW(box, EM_SETSEL, 0, -1);
        }
        return TRUE;
    }
    EndDialog(dialog, 1);
    return TRUE;
}

// Every hit of the book; found nowhere, the dialog stays open as after a
// search that finds nothing.
INT_PTR OnFindAll(HWND dialog) {
    HWND box = GetDlgItem(dialog, SearchBoxId);
    StoreBoxText(box);
    if (appState.settings.searchString[0] == 0) {
        EndDialog(dialog, 1);
        return TRUE;
    }
    dialogState.found =
        FindAllInBook(appState.settings.searchString, FindAllHitCap, dialog, SearchStringMarks());
    if (!IsWindow(dialog)) {
        return TRUE;  // the reader was closed during the walk
    }
    // Stopped: the rows found so far, with a note that the search stopped.
    if (dialogState.found.hits.empty() && !dialogState.found.stoppedByReader) {
        ShowNotFound(dialog);
        SetFocus(box);
        SendMessageW(box, EM_SETSEL, 0, -1);
        return TRUE;
    }
    EndDialog(dialog, EndedWithFindAll);
    return TRUE;
}

// Ctrl+Return in the box reaches the dialog as IDOK with Ctrl held.
bool ControlIsDown() {
    return GetKeyState(VK_CONTROL) < 0;
}

// The keyboard picture's place in the dialog's client area (stretched to
// the dialog's DPI, which the hit test follows).
RECT KeyboardArea(HWND dialog) {
    RECT area{-KeyboardWidth, -KeyboardHeight, 0, 0};
    if (HWND picture = FindPictureControl(dialog)) {
        GetWindowRect(picture, &area);
        MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&area), 2);
    }
    return area;
}

}  // namespace

void (*searchDialogOpenedHook)(HWND dialog) = nullptr;

INT_PTR RunSearchDialog(HWND owner) {
    // Asked from inside a walk's message loop (a command sent to the window).
    if (WalkIsRunning()) {
        return 0;
    }
    const INT_PTR result =
        DialogBoxParamW(static_cast<HINSTANCE>(appState.instance), MAKEINTRESOURCEW(DialogSearch),
                        owner, SearchDialogProc, 0);
    if (result == EndedWithFindAll && IsWindow(owner) && appState.screenView != nullptr) {
        ShowSearchResults(owner, std::move(dialogState.found));
    }
    dialogState.found = FoundHits{};
    return result;
}

void SubclassWindow(HWND box) {
    const auto installed = reinterpret_cast<LONG_PTR>(SearchEditProc);
    const LONG_PTR previous = SetWindowLongPtrW(box, GWLP_WNDPROC, installed);
    if (previous == 0) {
        const int answer = MessageBoxW(nullptr, L"SubclassWindow() error", L"Hebrew", MB_OK);
        ExitProcess(static_cast<UINT>(answer));
    }
    if (previous != installed) {
        dialogState.previousBoxProc = reinterpret_cast<WNDPROC>(previous);
    }
}

LRESULT CALLBACK SearchEditProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CHAR && MappingIsOn() && MapTypedKey(box, wParam) == 0) {
        return 0;
    }
    if (IsPaste(message, wParam)) {
        PasteTakenText(box);
        return 0;
    }
    if (message == WM_CHAR && wParam >= 0x20) {
        if (wParam <= 0xFFFF) {
            InsertAtCaret(box, static_cast<char16_t>(wParam));
        }
        return 0;
    }
    if ((message == WM_SETTEXT || message == EM_REPLACESEL) && lParam != 0) {
        const char16_t before = message == WM_SETTEXT ? 0 : CharacterBeforeSelection(box);
        const std::u16string taken =
            TakenText(reinterpret_cast<const char16_t*>(lParam), CurrentLetterBase(), before);
        FontBeforeInsert(box, taken);
        const LRESULT result = CallPreviousBoxProc(box, message, wParam,
                                                   reinterpret_cast<LPARAM>(Wide(taken.c_str())));
        FontAfterChange(box);
        return result;
    }
    if (IsUndo(message, wParam)) {
        ShowReadingFace(box, false);
    }
    const LRESULT result = CallPreviousBoxProc(box, message, wParam, lParam);
    if (message == WM_CHAR || message == WM_KEYDOWN || IsUndo(message, wParam)) {
        FontAfterChange(box);
    }
    return result;
}

int MapTypedKey(HWND box, WPARAM character) {
    if (character > 0xFFFF) {
        return 1;
    }
    const char16_t mapped =
        MapTypedCharacter(static_cast<char16_t>(character), CurrentLetterBase());
    if (mapped == 0) {
        return 1;
    }
    InsertAtCaret(box, mapped);
    return 0;
}

int KeyboardHitTest(HWND dialog, int x, int y) {
    const RECT area = KeyboardArea(dialog);
    const int key = ShownKeyboardKeyAt(x - area.left, y - area.top, area.right - area.left,
                                       area.bottom - area.top);
    if (key == NoKeyboardKey) {
        return 1;
    }
    InsertKeyboardKey(dialog, key);
    return 0;
}

void InsertKeyboardKey(HWND dialog, int key) {
    HWND box = GetDlgItem(dialog, SearchBoxId);
    const char16_t character = KeyboardKeyCharacter(key, CurrentLetterBase());
    if (box == nullptr || character == 0) {
        return;
    }
    InsertAtCaret(box, character);
}

INT_PTR CALLBACK SearchDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            OnInitDialog(dialog);
            return TRUE;
        case WM_COMMAND:
            // A search runs: its own Esc and Stop end it, nothing else starts
            // or closes the dialog under it.
            if (WalkIsRunning()) {
                return TRUE;
            }
            switch (LOWORD(wParam)) {
                case IDOK:
                    return ControlIsDown() ? OnFindAll(dialog) : OnSearch(dialog);
                case SearchFindAllId:
                    return OnFindAll(dialog);
                case IDCANCEL:
                    EndDialog(dialog, 2);
                    return TRUE;
                default:
                    return FALSE;
            }
        case WM_LBUTTONDOWN:
            return KeyboardHitTest(dialog, LOWORD(lParam), HIWORD(lParam));
        case WM_DESTROY:
            ReleaseScaledPicture(&dialogState.keyboard);
            if (dialogState.boxFont != nullptr) {
                DeleteObject(dialogState.boxFont);
                dialogState.boxFont = nullptr;
            }
            dialogState.showsReadingFace = false;
            return TRUE;
        default:
            return FALSE;
    }
}

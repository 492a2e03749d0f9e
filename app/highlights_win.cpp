#include "app/highlights_win.h"

#include "app/command_ids.h"
#include "app/highlights.h"
#include "app/highlights_list_win.h"
#include "base/app_state.h"
#include "base/wide_text_win.h"
#include "view/hit_test.h"
#include "view/passage_marks.h"
#include "view/text_view.h"

namespace {

// The highlight the last right-click menu or click was over.
std::uint32_t menuSlot = 0;

struct NoteDialogData {
    const std::u16string* passage;
    std::u16string* note;
};

WNDPROC plainEditProc = nullptr;

// Ctrl+Return keeps the note; Return alone is a new line.
LRESULT CALLBACK NoteEditProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
    const bool control = (GetKeyState(VK_CONTROL) & 0x8000) != 0;
    if (message == WM_KEYDOWN && wParam == VK_RETURN && control) {
        PostMessageW(GetParent(edit), WM_COMMAND, IDOK, 0);
        return 0;
    }
    if (message == WM_CHAR && (wParam == L'\n' || (wParam == L'\r' && control))) {
        return 0;
    }
    return CallWindowProcW(plainEditProc, edit, message, wParam, lParam);
}

INT_PTR CALLBACK NoteDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG: {
            SetWindowLongPtrW(dialog, DWLP_USER, lParam);
            const auto* data = reinterpret_cast<NoteDialogData*>(lParam);
            SetDlgItemTextW(dialog, NotePassage, Wide(data->passage->c_str()));
            HWND edit = GetDlgItem(dialog, NoteEdit);
            SendMessageW(edit, EM_LIMITTEXT, MaxNoteUnits, 0);
            // The edit box wants "\r\n" line ends; the note keeps them as typed.
            SetWindowTextW(edit, Wide(data->note->c_str()));
            plainEditProc = reinterpret_cast<WNDPROC>(
                SetWindowLongPtrW(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(NoteEditProc)));
            SetFocus(edit);
            SendMessageW(edit, EM_SETSEL, 0, -1);
            return FALSE;
        }
        case WM_COMMAND:
            if (LOWORD(wParam) == IDOK) {
                auto* data =
                    reinterpret_cast<NoteDialogData*>(GetWindowLongPtrW(dialog, DWLP_USER));
                HWND edit = GetDlgItem(dialog, NoteEdit);
                const int length = GetWindowTextLengthW(edit);
                std::u16string text(static_cast<std::size_t>(length) + 1, u'\0');
                const int got =
                    GetWindowTextW(edit, reinterpret_cast<wchar_t*>(text.data()), length + 1);
                text.resize(static_cast<std::size_t>(got > 0 ? got : 0));
                if (text.size() > MaxNoteUnits) {
                    text.resize(MaxNoteUnits);
                }
                *data->note = text;
                EndDialog(dialog, IDOK);
                return TRUE;
            }
            if (LOWORD(wParam) == IDCANCEL) {
                EndDialog(dialog, IDCANCEL);
                return TRUE;
            }
            return FALSE;
        case WM_CLOSE:
            EndDialog(dialog, IDCANCEL);
            return TRUE;
        default:
            return FALSE;
    }
}

TextView* Screen() {
    return appState.screenView;
}

POINT ClientPoint(HWND window, LPARAM lParam) {
    POINT at{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    if (lParam == -1) {
        GetCursorPos(&at);
    }
    ScreenToClient(window, &at);
    return at;
}

// The highlight under a client point of the screen view, or 0.
std::uint32_t SlotAt(HWND window, LPARAM lParam) {
    TextView* view = Screen();
    if (view == nullptr || !view->text) {
        return 0;
    }
    const POINT at = ClientPoint(window, lParam);
    if (at.x < view->left || at.x >= view->left + view->width || at.y < view->top ||
        at.y >= view->top + view->height) {
        return 0;
    }
    const ViewHit hit = HitTestView(view, at.x, at.y);
    return hit.found ? HighlightAtPlace(*view, hit.place) : 0;
}

void AppendItemsOver(HMENU menu, std::uint32_t slot) {
    menuSlot = slot;
    if (slot != 0) {
        AppendMenuW(menu, MF_STRING, CmdRemoveHighlight, L"Remove Hi&ghlight");
        AppendMenuW(menu, MF_STRING, CmdEditNote, L"Edit &Note...");
    }
}

void Repaint() {
    if (TextView* view = Screen()) {
        DrawView(view, true);
    }
    // The note's mark stands in the gutter, outside the view's own area.
    InvalidateRect(static_cast<HWND>(appState.mainWindow), nullptr, TRUE);
    RefreshHighlightsList();
}

std::u16string PassageOf(std::uint32_t slot) {
    const TextView* view = Screen();
    const KeptHighlight* kept = ReaderHighlights().BySlot(slot);
    if (view == nullptr || kept == nullptr) {
        return {};
    }
    const Highlight& h = kept->highlight;
    return PassageText(view->text, {h.start, static_cast<std::uint16_t>(h.end - 1)});
}

void EditNote(HWND window, std::uint32_t slot) {
    const KeptHighlight* kept = ReaderHighlights().BySlot(slot);
    if (kept == nullptr) {
        return;
    }
    std::u16string note = kept->highlight.note;
    if (RunNoteDialog(window, PassageOf(slot), &note) && note != kept->highlight.note) {
        SetHighlightNote(slot, note);
        Repaint();
    }
}

void MarkSelection(HWND window, std::uint8_t colour, bool withNote) {
    TextView* view = Screen();
    if (view == nullptr || !view->selection.active) {
        return;
    }
    std::u16string note;
    if (withNote &&
        !RunNoteDialog(window, PassageText(view->text, SelectedPlaces(view->selection)), &note)) {
        return;
    }
    if (HighlightSelection(view, appState.settings.currentArticle, colour, note) != 0) {
        // The highlight shows at once: the selection over it goes.
        view->selection.active = false;
        Repaint();
    }
}

}  // namespace

bool RunNoteDialog(HWND owner, const std::u16string& passage, std::u16string* note) {
    NoteDialogData data{&passage, note};
    return DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(DialogNote), owner,
                           NoteDialogProc, reinterpret_cast<LPARAM>(&data)) == IDOK;
}

void AddHighlightItems(HMENU menu, HWND window, LPARAM lParam) {
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(menu, MF_STRING, CmdHighlight, L"&Highlight");
    if (HMENU colours = CreatePopupMenu()) {
        AppendMenuW(colours, MF_STRING, CmdHighlightYellow, L"&Yellow");
        AppendMenuW(colours, MF_STRING, CmdHighlightGreen, L"&Green");
        AppendMenuW(colours, MF_STRING, CmdHighlightBlue, L"&Blue");
        AppendMenuW(colours, MF_STRING, CmdHighlightPink, L"&Pink");
        CheckMenuRadioItem(colours, CmdHighlightYellow, CmdHighlightPink,
                           CmdHighlightYellow + LastHighlightColour(), MF_BYCOMMAND);
        AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(colours), L"Highlight Co&lour");
    }
    AppendMenuW(menu, MF_STRING, CmdAddNote, L"Add &Note...");
    AppendItemsOver(menu, SlotAt(window, lParam));
}

bool ShowHighlightMenu(HWND window, LPARAM lParam) {
    const std::uint32_t slot = SlotAt(window, lParam);
    if (slot == 0) {
        return false;
    }
    HMENU menu = CreatePopupMenu();
    if (menu == nullptr) {
        return false;
    }
    AppendItemsOver(menu, slot);
    POINT at{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    if (lParam == -1) {
        GetCursorPos(&at);
    }
    TrackPopupMenu(menu, TPM_RIGHTBUTTON, at.x, at.y, 0, window, nullptr);
    DestroyMenu(menu);
    return true;
}

bool RunHighlightCommand(HWND window, int command) {
    switch (command) {
        case CmdHighlight:
            MarkSelection(window, LastHighlightColour(), false);
            return true;
        case CmdHighlightYellow:
        case CmdHighlightGreen:
        case CmdHighlightBlue:
        case CmdHighlightPink:
            MarkSelection(window, static_cast<std::uint8_t>(command - CmdHighlightYellow), false);
            return true;
        case CmdAddNote:
            MarkSelection(window, LastHighlightColour(), true);
            return true;
        case CmdRemoveHighlight:
            if (RemoveReaderHighlight(menuSlot)) {
                Repaint();
            }
            menuSlot = 0;
            return true;
        case CmdEditNote:
            EditNote(window, menuSlot);
            return true;
        case CmdHighlightsList:
            ShowHighlightsList(window);
            return true;
        default:
            return false;
    }
}

bool OpenNoteAt(HWND window, LPARAM lParam, bool markOnly) {
    TextView* view = Screen();
    if (view == nullptr) {
        return false;
    }
    const POINT at{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    std::uint32_t slot = NoteMarkSlotAt(view, at.x, at.y);
    const bool inside = at.x >= view->left && at.x < view->left + view->width &&
                        at.y >= view->top && at.y < view->top + view->height;
    if (slot == 0 && !markOnly && inside) {
        const ViewHit hit = HitTestView(view, at.x, at.y);
        slot = hit.found ? HighlightAtPlace(*view, hit.place) : 0;
    }
    if (slot == 0) {
        return false;
    }
    menuSlot = slot;
    EditNote(window, slot);
    return true;
}

/*
 * Runs the window that lists the highlights, with keys and buttons to go to, edit, remove and copy
 * them. The list is virtual: it holds a row count and asks for cell text through LVN_GETDISPINFOW,
 * which FillCell answers from the store. Row numbers are therefore indexes into the store's items,
 * and a change to the store must be followed by RefreshHighlightsList. The window procedures and
 * helpers share one ListState, which exists from just before the window is created until its
 * WM_NCDESTROY, so there is one such window at a time.
 */
#include "app/highlights_list_win.h"

#include <commctrl.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "app/command_ids.h"
#include "app/highlights.h"
#include "app/highlights_list.h"
#include "app/highlights_win.h"
#include "app/jump_history.h"
#include "app/place_history_win.h"
#include "app/screen_paint_win.h"
#include "app/screen_view_win.h"
#include "base/app_state.h"
#include "base/book_identity.h"
#include "base/message_box.h"
#include "base/wide_text_win.h"
#include "base/window_dpi_win.h"
#include "output/clipboard_export_win.h"
#include "output/html_export.h"
#include "output/rtf_body.h"
#include "output/rtf_document.h"
#include "view/reading_place.h"
#include "view/text_view.h"

namespace {

constexpr wchar_t WindowClass[] = L"Belvane.Highlights";
constexpr wchar_t WindowCaption[] = L"Highlights and Notes";
constexpr wchar_t RightToLeftMark = L'\u200F';

struct ListState {
    HWND window = nullptr;
    HWND list = nullptr;
    HWND copyAll = nullptr;
    HWND edit = nullptr;
    WNDPROC listProc = nullptr;
    HighlightRows rows;
};
// Null while the window is closed. The functions called from outside test it; the helpers below
// rely on being called while the window lives.
ListState* state = nullptr;
// "Don't ask again" holds until the reader ends, as the bookmark's does.
bool skipRemoveQuestion = false;

// The damaged values, however many, share one extra row after the last highlight.
std::size_t RowCount() {
    const HighlightStore& store = ReaderHighlights();
    return store.Items().size() + (store.DamagedCount() > 0 ? 1 : 0);
}

// Null for the row of damaged values and for -1, which the list gives when no row matches. The
// pointer leads into the store's items, so it must not be held across a change to the store.
const KeptHighlight* HighlightOfRow(int row) {
    const auto& items = ReaderHighlights().Items();
    return row >= 0 && static_cast<std::size_t>(row) < items.size()
               ? &items[static_cast<std::size_t>(row)]
               : nullptr;
}

// The right-to-left marks at both ends make the cell's text run right to left even where it starts
// or ends with digits or punctuation.
void CopyCell(const std::u16string& text, wchar_t* out, int capacity) {
    if (out == nullptr || capacity <= 0) {
        return;
    }
    std::wstring cell;
    cell += RightToLeftMark;
    cell.append(Wide(text.c_str()), text.size());
    cell += RightToLeftMark;
    // One unit of the capacity is held back for the terminator, so a capacity of 10 takes at most
    // 9 units of the marked text.
    const auto count = std::min<std::size_t>(cell.size(), static_cast<std::size_t>(capacity - 1));
    std::copy_n(cell.data(), count, out);
    out[count] = L'\0';
}

void FillCell(NMLVDISPINFOW* info) {
    LVITEMW& item = info->item;
    if ((item.mask & LVIF_TEXT) == 0 || item.iItem < 0 ||
        static_cast<std::size_t>(item.iItem) >= RowCount()) {
        return;
    }
    const KeptHighlight* kept = HighlightOfRow(item.iItem);
    // Declared out here because row may refer to it until the cell has been copied.
    HighlightRow damaged;
    // The row was checked against RowCount above, so a row without a highlight can only be the one
    // for damaged values.
    if (kept == nullptr) {
        damaged = DamagedRow(ReaderHighlights().DamagedCount());
    }
    const HighlightRow& row = kept != nullptr ? state->rows.Row(*kept) : damaged;
    // In the order of the columns added in CreateChildren; the subitem number is the index here,
    // so both must change together.
    const std::u16string* cells[] = {&row.title, &row.passage, &row.note, &row.colour, &row.date};
    if (item.iSubItem >= 0 && item.iSubItem < 5) {
        CopyCell(*cells[item.iSubItem], item.pszText, item.cchTextMax);
    }
}

void AddColumn(HWND list, int index, const wchar_t* title, int width) {
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM | LVCF_FMT;
    column.fmt = LVCFMT_LEFT;
    column.cx = width;
    // The structure wants a writable pointer because it also serves for reading columns back;
    // inserting one does not write to the title.
    column.pszText = const_cast<wchar_t*>(title);
    column.iSubItem = index;
    SendMessageW(list, LVM_INSERTCOLUMNW, static_cast<WPARAM>(index),
                 reinterpret_cast<LPARAM>(&column));
}

std::vector<int> SelectedRows() {
    std::vector<int> rows;
    // The search begins after the row it is given, so -1 includes row 0. Rows come back in
    // ascending order, which keeps copied highlights in book order.
    for (int row = -1;;) {
        row = static_cast<int>(
            SendMessageW(state->list, LVM_GETNEXTITEM, static_cast<WPARAM>(row), LVNI_SELECTED));
        if (row < 0) {
            break;
        }
        rows.push_back(row);
    }
    return rows;
}

// Gives -1 when no row has the focus, which HighlightOfRow turns into null.
int FocusedRow() {
    return static_cast<int>(
        SendMessageW(state->list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED));
}

// The clipboard takes movable global memory, hence GMEM_MOVEABLE and the lock around the copy. The
// caller owns the block; null means that it could not be allocated or locked.
HGLOBAL LockedCopy(const void* data, std::size_t bytes) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes);
    if (block == nullptr) {
        return nullptr;
    }
    void* room = GlobalLock(block);
    if (room == nullptr) {
        GlobalFree(block);
        return nullptr;
    }
    std::memcpy(room, data, bytes);
    GlobalUnlock(block);
    return block;
}

// The text in every format Copy gives: Rich Text, Unicode text and HTML.
void PutOnClipboard(const std::u16string& text) {
    if (text.empty()) {
        return;
    }
    ClipboardBlocks blocks;
    // The first call has no buffer and just measures; the second writes, and its result sets the
    // final length.
    std::string body(WriteRtfBody(text.c_str(), nullptr) + 1, '\0');
    body.resize(WriteRtfBody(text.c_str(), body.data()));
    std::string rtf(RtfDocumentSize(nullptr, 0, body.size()), '\0');
    rtf.resize(WriteRtfDocument(nullptr, 0, body.data(), body.size(), rtf.data()) + 1);
    blocks.richText = LockedCopy(rtf.data(), rtf.size());
    // Unicode text on the clipboard must end in a zero unit, so three units of text take 8 bytes.
    blocks.unicodeText = LockedCopy(text.c_str(), (text.size() + 1) * sizeof(char16_t));
    const std::string fragment = HighlightsHtmlFragment(text);
    // The plan lays out the HTML around a gap of the fragment's size, and the fragment is copied
    // into that gap afterwards. Without a plan the other two formats are still put on the
    // clipboard.
    if (const auto plan = PlanHtmlClipboard(nullptr, 0, fragment.size())) {
        std::string html(plan->size + 1, '\0');
        WriteHtmlClipboard(*plan, nullptr, html.data());
        std::memcpy(html.data() + plan->fragmentAt, fragment.data(), fragment.size());
        blocks.html = LockedCopy(html.data(), html.size());
    }
    ReplaceClipboard(blocks);
}

void Copy(bool all) {
    std::vector<const KeptHighlight*> chosen;
    if (all) {
        for (const KeptHighlight& kept : ReaderHighlights().Items()) {
            chosen.push_back(&kept);
        }
    } else {
        for (const int row : SelectedRows()) {
            // Null for the row of damaged values, which CopiedHighlights skips. If that is the one
            // row selected, the text is empty and PutOnClipboard leaves the clipboard as it was.
            chosen.push_back(HighlightOfRow(row));
        }
    }
    PutOnClipboard(CopiedHighlights(chosen, state->rows.Texts(), Book().title));
}

// Goes to the row's passage on the screen view: its article, scrolled to
// the passage's first line. The place left is kept for Back, also when the
// passage is in the article on screen.
void GoToRow(int row) {
    const KeptHighlight* kept = HighlightOfRow(row);
    HWND main = static_cast<HWND>(appState.mainWindow);
    // The main window is disabled while a modal dialog owns it, and the article must not change
    // beneath such a dialog.
    if (kept == nullptr || !kept->found || main == nullptr || !IsWindowEnabled(main)) {
        return;
    }
    const Highlight& h = kept->highlight;
    // A jump to another article is kept by GoToArticle; within the article
    // on screen the scroll below is the jump.
    const bool sameArticle = h.article == appState.settings.currentArticle;
    if (!sameArticle && GoToArticle(main, h.article) != 0) {
        return;
    }
    TextView* view = appState.screenView;
    if (view == nullptr || !view->text) {
        return;
    }
    // Must come before topRow changes, or the place kept for Back would be the new one.
    if (sameArticle) {
        NotePlaceLeft();
    }
    const auto record = RecordHolding(view->text, h.start);
    // The view is scrolled by the place of the record that holds the passage's start; if no record
    // holds it, the start itself is used.
    const std::uint16_t offset = record ? RecordPlace(*record, h.start) : h.start;
    view->topRow = RowOfPlace(*view, ReadingPlace{true, offset});
    // Comes after the scroll, once the view stands at its new place, and before the menu is
    // brought up to date.
    RecordNotedJump();
    UpdateHistoryMenu(main);
    RepaintNow(main, PaintClearAndDraw);
    SetForegroundWindow(main);
}

void RemoveRows() {
    // Slots are gathered before the first removal because they name highlights independently of
    // their rows. Removing row 2 would make the old row 3 the new row 2, and a loop over row
    // numbers would then hit the wrong highlight.
    std::vector<std::uint32_t> slots;
    for (const int row : SelectedRows()) {
        if (const KeptHighlight* kept = HighlightOfRow(row)) {
            slots.push_back(kept->slot);
        }
    }
    if (slots.empty()) {
        return;
    }
    if (!skipRemoveQuestion) {
        const int answer =
            ShowMessage(state->window, u"Remove Highlight?\n\nCancel - Don't ask again",
                        u"Highlights and Notes", MessageYesNoCancel);
        // As the question says, Cancel here means not to ask again: it sets the flag and goes on
        // to remove. Yes removes and will ask next time; other answers leave the highlights alone.
        if (answer == AnswerCancel) {
            skipRemoveQuestion = true;
        } else if (answer != AnswerYes) {
            return;
        }
    }
    for (const std::uint32_t slot : slots) {
        RemoveReaderHighlight(slot);
    }
    RefreshHighlightsList();
    // The marks in the article are drawn from the same store, so the reading view is redrawn along
    // with the list.
    DrawView(appState.screenView, true);
    InvalidateRect(static_cast<HWND>(appState.mainWindow), nullptr, TRUE);
}

void EditRow(int row) {
    const KeptHighlight* kept = HighlightOfRow(row);
    if (kept == nullptr) {
        return;
    }
    // Slot, note and passage are copied before the dialog runs, so nothing after it depends on the
    // pointer into the store. The slot alone finds the highlight again.
    const std::uint32_t slot = kept->slot;
    std::u16string note = kept->highlight.note;
    const std::u16string passage = state->rows.Row(*kept).passage;
    // A cancelled dialog or a note that could not be set leaves both windows as they are.
    if (RunNoteDialog(state->window, passage, &note) && SetHighlightNote(slot, note)) {
        RefreshHighlightsList();
        DrawView(appState.screenView, true);
        InvalidateRect(static_cast<HWND>(appState.mainWindow), nullptr, TRUE);
    }
}

// The accelerators translate Ctrl+C in the list into a command sent to the
// list itself: it copies the selected rows here.
LRESULT CALLBACK ListProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND && LOWORD(wParam) == CmdCopy && state != nullptr) {
        Copy(false);
        return 0;
    }
    return CallWindowProcW(state->listProc, list, message, wParam, lParam);
}

// Takes notifications from the list alone. Return and F2 act on the focused row, Delete on the
// selected rows, and a double click on the row under the pointer, which is -1 beside the rows and
// then does nothing.
LRESULT OnNotify(HWND window, const NMHDR* header) {
    if (header->idFrom != HighlightsListId) {
        return 0;
    }
    switch (header->code) {
        case LVN_GETDISPINFOW:
            FillCell(reinterpret_cast<NMLVDISPINFOW*>(const_cast<NMHDR*>(header)));
            return 0;
        case NM_RETURN:
            GoToRow(FocusedRow());
            return 0;
        case NM_DBLCLK:
            GoToRow(reinterpret_cast<const NMITEMACTIVATE*>(header)->iItem);
            return 0;
        case LVN_KEYDOWN:
            switch (reinterpret_cast<const NMLVKEYDOWN*>(header)->wVKey) {
                case VK_ESCAPE:
                    // WM_NCDESTROY is handled before this call returns, so state is null from here
                    // on and must not be used on the way out.
                    DestroyWindow(window);
                    break;
                case VK_DELETE:
                    RemoveRows();
                    break;
                case VK_F2:
                    EditRow(FocusedRow());
                    break;
                default:
                    break;
            }
            return 0;
        default:
            return 0;
    }
}

void CreateChildren(HWND window) {
    const auto instance = static_cast<HINSTANCE>(appState.instance);
    // LVS_OWNERDATA makes the list virtual, and WS_EX_LAYOUTRTL mirrors it so that the first
    // column stands at the right. The children start with no size; WM_SIZE gives them theirs.
    state->list = CreateWindowExW(
        WS_EX_CLIENTEDGE | WS_EX_LAYOUTRTL, WC_LISTVIEWW, L"",
        WS_CHILD | WS_VISIBLE | WS_TABSTOP | LVS_REPORT | LVS_OWNERDATA | LVS_SHOWSELALWAYS, 0, 0,
        0, 0, window, reinterpret_cast<HMENU>(HighlightsListId), instance, nullptr);
    SendMessageW(state->list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT,
                 LVS_EX_FULLROWSELECT);
    SendMessageW(state->list, WM_SETFONT,
                 reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), TRUE);
    // The list's own procedure is kept because ListProc hands it the messages it does not take
    // itself.
    state->listProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(state->list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ListProc)));
    // The numbers are both column positions and the subitems that FillCell receives.
    AddColumn(state->list, 0, L"Article", ScaleForWindow(window, 160));
    AddColumn(state->list, 1, L"Passage", ScaleForWindow(window, 300));
    AddColumn(state->list, 2, L"Note", ScaleForWindow(window, 160));
    AddColumn(state->list, 3, L"Colour", ScaleForWindow(window, 60));
    AddColumn(state->list, 4, L"Date", ScaleForWindow(window, 80));
    state->copyAll = CreateWindowExW(
        0, L"BUTTON", L"&Copy All", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 0, 0, 0,
        window, reinterpret_cast<HMENU>(HighlightsCopyAllId), instance, nullptr);
    state->edit = CreateWindowExW(
        0, L"BUTTON", L"&Edit Note...", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 0, 0,
        0, window, reinterpret_cast<HMENU>(HighlightsEditId), instance, nullptr);
    for (HWND button : {state->copyAll, state->edit}) {
        SendMessageW(button, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)),
                     TRUE);
    }
}

// Unscaled, a client area 400 high gives a list of 370 and buttons 22 high at 374, with Copy All
// at x 4 and Edit Note at 2 * 4 + 90 = 98. The list's height stops at 0 in a very low window.
void LayOutChildren(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    const int button = ScaleForWindow(window, 26);
    const int gap = ScaleForWindow(window, 4);
    MoveWindow(state->list, 0, 0, client.right, std::max<LONG>(0, client.bottom - button - gap),
               TRUE);
    const int width = ScaleForWindow(window, 90);
    MoveWindow(state->copyAll, gap, client.bottom - button, width, button - gap, TRUE);
    MoveWindow(state->edit, 2 * gap + width, client.bottom - button, width, button - gap, TRUE);
}

LRESULT CALLBACK ListWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE:
            // Set here because CreateWindowExW has not yet returned the handle to anyone.
            state->window = window;
            CreateChildren(window);
            return 0;
        case WM_SIZE:
            LayOutChildren(window);
            return 0;
        // The frame has no use for the keyboard itself; without this, activating the window would
        // leave the list's keys dead.
        case WM_SETFOCUS:
            SetFocus(state->list);
            return 0;
        case WM_COMMAND:
            if (LOWORD(wParam) == HighlightsCopyAllId || LOWORD(wParam) == HighlightsEditId) {
                if (LOWORD(wParam) == HighlightsCopyAllId) {
                    Copy(true);
                } else {
                    EditRow(FocusedRow());
                }
                SetFocus(state->list);  // the keys stay the list's
                return 0;
            }
            break;
        case WM_NOTIFY:
            return OnNotify(window, reinterpret_cast<const NMHDR*>(lParam));
        // Freed at this last message and not at WM_DESTROY, because the list is destroyed in
        // between and ListProc still needs state for the list's closing messages.
        case WM_NCDESTROY:
            delete state;
            state = nullptr;
            return DefWindowProcW(window, message, wParam, lParam);
        default:
            break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

bool RegisterListClass() {
    // A class can be registered just once under its name, so success is remembered for later
    // openings, while a failure is tried again next time.
    static bool registered = false;
    if (!registered) {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = ListWindowProc;
        windowClass.hInstance = static_cast<HINSTANCE>(appState.instance);
        windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        // Windows takes a system colour number plus one in place of a brush.
        windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        windowClass.lpszClassName = WindowClass;
        registered = RegisterClassExW(&windowClass) != 0;
    }
    return registered;
}

}  // namespace

HWND HighlightsListWindow() {
    return state != nullptr ? state->window : nullptr;
}

// Does nothing while the window is closed, so callers need not check. The kept row is dropped
// first, then the new count is set without scrolling the list, and the repaint asks for the cells
// again.
void RefreshHighlightsList() {
    if (state == nullptr || state->list == nullptr) {
        return;
    }
    state->rows.Forget();
    SendMessageW(state->list, LVM_SETITEMCOUNT, RowCount(), LVSICF_NOSCROLL);
    InvalidateRect(state->list, nullptr, TRUE);
}

void ShowHighlightsList(HWND owner) {
    if (state == nullptr) {
        INITCOMMONCONTROLSEX controls{sizeof controls, ICC_LISTVIEW_CLASSES};
        InitCommonControlsEx(&controls);
        if (!RegisterListClass()) {
            return;
        }
        // Must exist before CreateWindowExW, which sends WM_CREATE during the call, and that
        // handler fills it in.
        state = new ListState;
        if (CreateWindowExW(0, WindowClass, WindowCaption, WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                            CW_USEDEFAULT, ScaleForWindow(owner, 780), ScaleForWindow(owner, 400),
                            owner, nullptr, static_cast<HINSTANCE>(appState.instance),
                            nullptr) == nullptr) {
            // If creation failed late enough for WM_NCDESTROY to arrive, state is already freed
            // and null, and deleting null does nothing.
            delete state;
            state = nullptr;
            return;
        }
    }
    RefreshHighlightsList();
    LVITEMW first{};
    first.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    first.state = LVIS_SELECTED | LVIS_FOCUSED;
    // Selects and focuses the first row so that the keys have a row to act on, but leaves a
    // selection made earlier in a window that is still open.
    if (RowCount() > 0 && SelectedRows().empty()) {
        SendMessageW(state->list, LVM_SETITEMSTATE, 0, reinterpret_cast<LPARAM>(&first));
    }
    ShowWindow(state->window, SW_SHOW);
    SetForegroundWindow(state->window);
    SetFocus(state->list);
}

#include "app/text_caret_win.h"

#include <algorithm>

#include "app/command_ids.h"
#include "app/menu_check_win.h"
#include "app/screen_dpi_win.h"
#include "app/screen_paint_win.h"
#include "base/app_state.h"
#include "prefs/reading_options.h"
#include "view/text_caret.h"
#include "view/text_view.h"

namespace {

constexpr wchar_t FollowMessageName[] = L"Belvane.CaretFollow";

struct CaretShell {
    TextCaret caret;
    std::uint16_t article = 0;           // the article the caret was placed in
    const std::uint8_t* text = nullptr;  // and its text
    bool created = false;                // the system caret exists (focus)
    bool hidden = false;                 // HideCaret called, ShowCaret due
    std::int32_t height = 0;             // the system caret's height
    bool followPosted = false;
};

CaretShell shell;

UINT FollowMessage() {
    static const UINT message = RegisterWindowMessageW(FollowMessageName);
    return message;
}

TextView* Screen() {
    return appState.screenView;
}

bool On() {
    return appState.reading.caretBrowsing;
}

std::int32_t CaretWidth(HWND window) {
    DWORD width = 1;
    if (!SystemParametersInfoW(SPI_GETCARETWIDTH, 0, &width, 0) || width == 0) {
        width = 1;
    }
    return std::max<std::int32_t>(1, MulDiv(static_cast<int>(width), ScreenDpi(window), 96));
}

void DropSystemCaret() {
    if (shell.created) {
        DestroyCaret();
    }
    shell.created = false;
    shell.hidden = false;
    shell.height = 0;
}

void HideForDrawing(HWND window) {
    if (shell.created && !shell.hidden) {
        HideCaret(window);
        shell.hidden = true;
    }
}

// Puts the caret on the view's text as it now stands: at the top of a new
// article, at its place after a new layout, at the top of the screen when
// other input scrolled it away.
bool Settle(TextView* view) {
    if (view == nullptr || !view->text) {
        return false;
    }
    const bool sameText = shell.caret.placed && shell.article == appState.settings.currentArticle &&
                          shell.text == view->text.data();
    bool placed = sameText ? FitCaret(view, &shell.caret) : PlaceCaretAtTop(view, &shell.caret);
    if (placed && !CaretBoxOf(view, shell.caret).visible) {
        placed = PlaceCaretAtTop(view, &shell.caret);
    }
    shell.article = appState.settings.currentArticle;
    shell.text = view->text.data();
    return placed;
}

// The system caret where the view's caret is, shown while it is on the
// screen; screen readers are told that it moved.
void ShowAtPlace(HWND window) {
    TextView* view = Screen();
    if (!On() || view == nullptr || GetFocus() != window) {
        return;
    }
    const CaretBox box = CaretBoxOf(view, shell.caret);
    if (!box.visible) {
        HideForDrawing(window);
        return;
    }
    if (shell.created && shell.height != box.height) {
        DropSystemCaret();
    }
    if (!shell.created) {
        if (!CreateCaret(window, nullptr, CaretWidth(window), box.height)) {
            return;
        }
        shell.created = true;
        shell.hidden = true;  // a new caret is hidden until shown
        shell.height = box.height;
    }
    const std::int32_t width = CaretWidth(window);
    SetCaretPos(box.x - width / 2, box.y);
    if (shell.hidden) {
        ShowCaret(window);
        shell.hidden = false;
    }
    NotifyWinEvent(EVENT_OBJECT_LOCATIONCHANGE, window, OBJID_CARET, CHILDID_SELF);
}

bool Pressed(int key) {
    return (GetKeyState(key) & 0x8000) != 0;
}

bool MoveOfKey(TextView* view, WPARAM key, CaretMove* move) {
    const bool ctrl = Pressed(VK_CONTROL);
    switch (key) {
        case VK_LEFT:
        case VK_RIGHT:
            *move = ArrowMove(key == VK_LEFT, ctrl, CaretLineRunsLeft(view, shell.caret));
            return true;
        case VK_UP:
            *move = CaretMove::LineUp;
            return true;
        case VK_DOWN:
            *move = CaretMove::LineDown;
            return true;
        case VK_HOME:
            *move = ctrl ? CaretMove::ArticleStart : CaretMove::LineStart;
            return true;
        case VK_END:
            *move = ctrl ? CaretMove::ArticleEnd : CaretMove::LineEnd;
            return true;
        case VK_PRIOR:
            *move = CaretMove::PageUp;
            return true;
        case VK_NEXT:
            *move = CaretMove::PageDown;
            return true;
        default:
            return false;
    }
}

void Show(HWND window, bool on) {
    StoreCaretBrowsing(on);
    SetMenuCheck(GetMenu(window), 1, CmdCaretBrowsing, on ? 1 : 0);
    if (!on) {
        DropSystemCaret();
        return;
    }
    shell.caret = TextCaret{};
    if (Settle(Screen())) {
        ShowAtPlace(window);
    }
}

}  // namespace

void StartCaretBrowsing(HWND window) {
    SetMenuCheck(GetMenu(window), 1, CmdCaretBrowsing, On() ? 1 : 0);
}

void ToggleCaretBrowsing(HWND window) {
    Show(window, !On());
}

bool EndCaretBrowsing(HWND window) {
    if (!On()) {
        return false;
    }
    Show(window, false);
    return true;
}

bool OnCaretKey(HWND window, WPARAM key) {
    TextView* view = Screen();
    CaretMove move{};
    if (!On() || view == nullptr || !MoveOfKey(view, key, &move)) {
        return false;
    }
    if (!Settle(view)) {
        return false;  // no text line to stand on: the key keeps its meaning
    }
    HideForDrawing(window);
    if (MoveCaret(view, &shell.caret, move, Pressed(VK_SHIFT))) {
        view->selection.text = GetSysColor(COLOR_HIGHLIGHTTEXT);
        view->selection.background = GetSysColor(COLOR_HIGHLIGHT);
        DrawView(view, true);
        UpdateScrollBar(window);
    }
    ShowAtPlace(window);
    return true;
}

void OnCaretFocus(HWND window, bool gained) {
    if (!gained) {
        DropSystemCaret();
        return;
    }
    if (On() && Settle(Screen())) {
        ShowAtPlace(window);
    }
}

bool FollowCaret(HWND window, UINT message, WPARAM wParam) {
    if (message == FollowMessage() && message != 0) {
        shell.followPosted = false;
        if (On() && Settle(Screen())) {
            ShowAtPlace(window);
        }
        return true;
    }
    if (message == WM_SIZE) {
        // F7 in full screen found no menu to check; the menu is back by now.
        StartCaretBrowsing(window);
    }
    if (!On()) {
        return false;
    }
    const bool mayMove =
        message == WM_KEYDOWN || message == WM_SYSKEYDOWN || message == WM_COMMAND ||
        message == WM_VSCROLL || message == WM_MOUSEWHEEL || message == WM_SIZE ||
        message == WM_LBUTTONUP || message == WM_LBUTTONDBLCLK || message == WM_TIMER ||
        message == WM_XBUTTONUP || message == WM_APPCOMMAND || message == WM_DPICHANGED ||
        (message == WM_MOUSEMOVE && (wParam & MK_LBUTTON) != 0);
    if (mayMove && !shell.followPosted) {
        HideForDrawing(window);
        shell.followPosted = PostMessageW(window, FollowMessage(), 0, 0) != FALSE;
    }
    return false;
}

bool CaretMenuPoint(HWND window, POINT* screen) {
    TextView* view = Screen();
    if (!On() || view == nullptr || !shell.caret.placed) {
        return false;
    }
    const CaretBox box = CaretBoxOf(view, shell.caret);
    if (!box.visible) {
        return false;
    }
    *screen = POINT{box.x, box.y + box.height};
    return ClientToScreen(window, screen) != FALSE;
}

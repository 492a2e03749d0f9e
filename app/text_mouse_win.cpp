#include "app/text_mouse_win.h"

#include "app/command_ids.h"
#include "app/highlights_win.h"
#include "app/screen_dpi_win.h"
#include "app/screen_paint_win.h"
#include "app/text_caret_win.h"
#include "app/text_drag.h"
#include "base/app_state.h"
#include "view/hit_test.h"
#include "view/page_theme.h"
#include "view/text_selection.h"
#include "view/text_view.h"

namespace {

constexpr UINT_PTR AutoScrollTimer = 0x2201;
constexpr UINT_PTR ClickPageTimer = 0x2202;
constexpr UINT AutoScrollMilliseconds = 50;

struct MouseState {
    bool pressed = false;
    bool dragging = false;
    bool autoScrolling = false;
    POINT press{};
    POINT last{};
    bool clickPending = false;  // a click waiting for the double-click time
    POINT click{};
};

MouseState mouse;

POINT PointOf(LPARAM lParam) {
    // Signed: while the mouse is captured it reports points outside the window.
    return POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
}

TextView* Screen() {
    return appState.screenView;
}

ViewArea AreaOf(const TextView& view) {
    return {view.left, view.top, view.width, view.height};
}

void Repaint(TextView* view) {
    DrawView(view, true);
}

// The theme's selection colours (in Light the system's highlight colours).
void TakeThemeColours(TextView* view) {
    const PageTheme& theme = ThemeOrLight(view->theme);
    view->selection.text = theme.selectionText;
    view->selection.background = theme.selectionBackground;
}

void Select(TextView* view, std::uint16_t anchor, std::uint16_t focus) {
    TakeThemeColours(view);
    view->selection.active = true;
    view->selection.anchor = anchor;
    view->selection.focus = focus;
    Repaint(view);
}

// Moves the selection's end to the character under the pointer.
void ExtendTo(TextView* view, POINT point) {
    const ViewHit hit = HitTestView(view, point.x, point.y);
    if (hit.found && (!view->selection.active || hit.place != view->selection.focus)) {
        Select(view, view->selection.active ? view->selection.anchor : hit.place, hit.place);
    }
}

void StopAutoScroll(HWND window) {
    if (mouse.autoScrolling) {
        KillTimer(window, AutoScrollTimer);
        mouse.autoScrolling = false;
    }
}

void FollowPointer(HWND window, TextView* view) {
    const bool outside = AutoScrollDelta(AreaOf(*view), mouse.last.y) != 0;
    if (outside && !mouse.autoScrolling) {
        mouse.autoScrolling =
            SetTimer(window, AutoScrollTimer, AutoScrollMilliseconds, nullptr) != 0;
    } else if (!outside) {
        StopAutoScroll(window);
    }
    ExtendTo(view, mouse.last);
}

// A click that did not become a drag: clears the selection, or pages.
void RunClick(HWND window, POINT point) {
    TextView* view = Screen();
    if (view == nullptr) {
        return;
    }
    if (view->selection.active) {
        view->selection.active = false;
        Repaint(view);
        return;
    }
    ClickPage(window, view, point.x, point.y, 1);
}

void RunPendingClick(HWND window) {
    if (mouse.clickPending) {
        mouse.clickPending = false;
        KillTimer(window, ClickPageTimer);
        RunClick(window, mouse.click);
    }
}

void EndPress(HWND window) {
    mouse.pressed = false;
    mouse.dragging = false;
    StopAutoScroll(window);
    if (GetCapture() == window) {
        ReleaseCapture();
    }
}

}  // namespace

bool OnTextButtonDown(HWND window, WPARAM keys, LPARAM lParam) {
    TextView* view = Screen();
    if (view == nullptr) {
        return false;
    }
    RunPendingClick(window);
    if (OpenNoteAt(window, lParam, true)) {
        return true;
    }
    const POINT point = PointOf(lParam);
    if ((keys & MK_SHIFT) != 0 && view->selection.active) {
        ExtendTo(view, point);
        return true;
    }
    mouse.pressed = true;
    mouse.dragging = false;
    mouse.press = point;
    mouse.last = point;
    SetCapture(window);
    return true;
}

bool OnTextMouseMove(HWND window, LPARAM lParam) {
    TextView* view = Screen();
    if (!mouse.pressed || view == nullptr) {
        return false;
    }
    mouse.last = PointOf(lParam);
    if (!mouse.dragging) {
        if (!LeavesDragRect(mouse.press.x, mouse.press.y, mouse.last.x, mouse.last.y,
                            GetSystemMetrics(SM_CXDRAG), GetSystemMetrics(SM_CYDRAG)) ||
            !InsideTextArea(AreaOf(*view), ScreenGutter(window), mouse.press.x, mouse.press.y)) {
            return true;
        }
        const ViewHit start = HitTestView(view, mouse.press.x, mouse.press.y);
        if (!start.found) {
            return true;
        }
        mouse.dragging = true;
        view->selection.active = false;
        Select(view, start.place, start.place);
    }
    FollowPointer(window, view);
    return true;
}

bool OnTextButtonUp(HWND window, LPARAM lParam) {
    if (!mouse.pressed) {
        return false;
    }
    const bool dragged = mouse.dragging;
    EndPress(window);
    if (!dragged && ClearTextSelection(window)) {
        return true;
    }
    if (!dragged) {
        // Paged only once the double-click time has passed: the first click
        // of a double click must not turn the page under the word.
        mouse.click = PointOf(lParam);
        mouse.clickPending = SetTimer(window, ClickPageTimer, GetDoubleClickTime(), nullptr) != 0;
        if (!mouse.clickPending) {
            RunClick(window, mouse.click);
        }
    }
    return true;
}

bool OnTextDoubleClick(HWND window, LPARAM lParam) {
    TextView* view = Screen();
    if (view == nullptr) {
        return false;
    }
    mouse.clickPending = false;
    KillTimer(window, ClickPageTimer);
    if (OpenNoteAt(window, lParam, false)) {
        return true;
    }
    const POINT point = PointOf(lParam);
    const ViewHit hit = HitTestView(view, point.x, point.y);
    if (hit.found) {
        const PlaceRange word = WordAround(view->text, hit.place);
        Select(view, word.first, word.last);
    }
    return true;
}

bool OnTextTimer(HWND window, WPARAM timer) {
    TextView* view = Screen();
    if (timer == ClickPageTimer) {
        RunPendingClick(window);
        return true;
    }
    if (timer != AutoScrollTimer) {
        return false;
    }
    if (!mouse.dragging || view == nullptr) {
        StopAutoScroll(window);
        return true;
    }
    const int delta = AutoScrollDelta(AreaOf(*view), mouse.last.y);
    if (delta != 0) {
        ScrollView(view, delta, 0, true);
        UpdateScrollBar(window);
        const ViewHit hit = HitTestView(view, mouse.last.x, mouse.last.y);
        if (hit.found) {
            view->selection.focus = hit.place;
        }
        Repaint(view);
    }
    return true;
}

void OnTextCaptureLost(HWND window) {
    if (mouse.pressed) {
        mouse.pressed = false;
        mouse.dragging = false;
        StopAutoScroll(window);
    }
}

bool OnTextContextMenu(HWND window, LPARAM lParam) {
    const TextView* view = Screen();
    if (view == nullptr || !view->selection.active) {
        return ShowHighlightMenu(window, lParam);
    }
    HMENU menu = CreatePopupMenu();
    if (menu == nullptr) {
        return false;
    }
    for (const UINT command : {CmdCopy, CmdAppend}) {
        wchar_t text[64] = {};
        if (GetMenuStringW(GetMenu(window), command, text, 64, MF_BYCOMMAND) > 0) {
            AppendMenuW(menu, MF_STRING, command, text);
        }
    }
    AddHighlightItems(menu, window, lParam);
    POINT at = PointOf(lParam);
    // From the keyboard: at the caret, else where the pointer is.
    if (lParam == -1 && !CaretMenuPoint(window, &at)) {
        GetCursorPos(&at);
    }
    // The chosen command arrives as WM_COMMAND, like the File menu's.
    TrackPopupMenu(menu, TPM_RIGHTBUTTON, at.x, at.y, 0, window, nullptr);
    DestroyMenu(menu);
    return true;
}

void RunWaitingClickBefore(HWND window, UINT message) {
    if (message == WM_KEYDOWN || message == WM_SYSKEYDOWN || message == WM_COMMAND ||
        message == WM_VSCROLL || message == WM_MOUSEWHEEL || message == WM_XBUTTONDOWN ||
        message == WM_APPCOMMAND) {
        RunPendingClick(window);
    }
}

void RunWaitingClick(HWND window) {
    RunPendingClick(window);
}

bool ClearTextSelection(HWND window) {
    (void)window;
    TextView* view = Screen();
    if (view == nullptr || !view->selection.active) {
        return false;
    }
    view->selection.active = false;
    Repaint(view);
    return true;
}

#include "app/main_window_win.h"

#include <commctrl.h>

#include "access/screen_readers_win.h"
#include "app/click_page.h"
#include "app/command_ids.h"
#include "app/dialog_guard_win.h"
#include "app/main_window_class_win.h"
#include "app/menu_check_win.h"
#include "app/place_history_win.h"
#include "app/screen_view_win.h"
#include "app/scroll_input.h"
#include "app/state_probe_win.h"
#include "app/text_mouse_win.h"
#include "app/toolbar_win.h"
#include "app/window_measures.h"
#include "base/app_state.h"
#include "base/window_dpi_win.h"
#include "chooser/chooser_dialog_win.h"
#include "output/clipboard_export_win.h"
#include "output/print_job_win.h"
#include "prefs/about_box_win.h"
#include "prefs/bookmarks.h"
#include "prefs/font_dialog_win.h"
#include "prefs/settings.h"
#include "prefs/window_placement_win.h"
#include "search/search_dialog_win.h"
#include "search/search_next.h"
#include "view/text_view.h"

namespace {

int lastCommand = 0;

HWND Toolbar() {
    return static_cast<HWND>(appState.toolbarWindow);
}

std::int32_t ToolbarHeight() {
    RECT bar{};
    if (Toolbar() == nullptr || !GetWindowRect(Toolbar(), &bar)) {
        return 0;
    }
    return bar.bottom - bar.top;
}

ViewRows ScreenRows() {
    const TextView* view = appState.screenView;
    if (view == nullptr) {
        return {0, 0, 0};
    }
    return {view->topRow, view->maxTopRow, view->rowsDrawn};
}

// ScrollView on the screen view as every caller here asks for it.
void ScrollScreen(int delta) {
    if (appState.screenView != nullptr) {
        ScrollView(appState.screenView, delta, 1, true);
    }
}

void OnCreate(HWND window) {
    CreateMainToolbar(window);  // also creates the screen view
    SetMenuCheck(GetMenu(window), 1, CmdReverse,
                 (appState.settings.flags & FlagReverse) != 0 ? 1 : 0);
    UpdateBookmarkCheck(window, 1);
    UpdateHistoryMenu(window);
    ServeScreenReaders(window);
}

void OnDestroy(HWND window) {
    if (appState.screenView != nullptr) {
        ReleaseScreenViewDC(window);
    }
    if (Toolbar() != nullptr) {
        DestroyWindow(Toolbar());
        appState.toolbarWindow = nullptr;
    }
    SaveWindowPlacement(window);
    Shutdown();
}

void OnSize(HWND window, LPARAM lParam) {
    const std::int32_t barHeight = ToolbarHeight();
    const std::int32_t gutter = ScreenGutter(window);
    const ViewSize size = ResizedViewSize(LOWORD(lParam), HIWORD(lParam), barHeight, gutter);
    RECT frame{};
    GetWindowRect(window, &frame);
    const FrameSize measures =
        FrameMeasures({frame.left, frame.top, frame.right, frame.bottom}, gutter);
    appState.frameHeight = measures.height;
    appState.frameWidth = measures.width;
    if (appState.screenView == nullptr) {
        return;
    }
    if (Toolbar() != nullptr) {
        MoveWindow(Toolbar(), 0, 0, size.width, barHeight, TRUE);
    }
    ResizeTextView(appState.screenView, size.width, size.height);
    UpdateScrollBar(window);
}

LRESULT OnKeyDown(HWND window, WPARAM key) {
    if (key == VK_ESCAPE && ClearTextSelection(window)) {
        return 0;
    }
    if (key < KeyReturn || key > KeyDown) {
        return 1;
    }
    const bool hasSearch = appState.settings.searchString[0] != 0;
    const KeyAction action =
        KeyDownAction(static_cast<int>(key), ScreenRows(), appState.settings.flags, hasSearch);
    switch (action.kind) {
        case KeyAction::Kind::NotHandled:
            return 1;
        case KeyAction::Kind::Nothing:
            return 0;
        case KeyAction::Kind::SearchNext:
            SearchNext(window);
            return 0;
        case KeyAction::Kind::StepArticle:
            StepArticle(window, action.delta);
            return 0;
        case KeyAction::Kind::Scroll:
            ScrollScreen(action.delta);
            UpdateScrollBar(window);
            return 0;
    }
    return 1;
}

LRESULT OnVScroll(HWND window, WPARAM wParam, LPARAM lParam) {
    const int delta =
        ScrollBarDelta(LOWORD(wParam), static_cast<short>(HIWORD(wParam)), ScreenRows());
    if (delta != 0) {
        ScrollScreen(delta);
    }
    DefWindowProcW(window, WM_VSCROLL, wParam, lParam);
    if (delta != 0) {
        UpdateScrollBar(window);
    }
    return 1;
}

void OnMouseWheel(HWND window, WPARAM wParam) {
    ScrollScreen(WheelDelta(static_cast<short>(HIWORD(wParam))));
    UpdateScrollBar(window);
}

void ToggleReverse(HWND window) {
    const int checked = SetMenuCheck(GetMenu(window), 0, CmdReverse, 0);
    if (checked != 0) {
        appState.settings.flags |= FlagReverse;
    } else {
        appState.settings.flags &= ~FlagReverse;
    }
    DrawView(appState.screenView, true);
}

void ChooseAndShowArticle(HWND window) {
    const std::uint16_t chosen =
        ChooseArticle(window, appState.settings.currentArticle, &appState.settings.fontSettings);
    if (chosen != 0 && chosen != appState.settings.currentArticle) {
        GoToArticle(window, chosen);
    }
}

}  // namespace

int LastCommandRun() {
    return lastCommand;
}

int RunCommand(HWND window, int command) {
    lastCommand = command;
    HWND main = static_cast<HWND>(appState.mainWindow);
    if (CommandOpensDialog(command) && BringOpenDialogForward(main)) {
        return 0;
    }
    switch (command) {
        case CmdAbout:
            ShowAboutBox(main);
            return 0;
        case CmdCheckForUpdates:
            CheckForUpdates(main);
            return 0;
        case CmdChooseArticle:
            ChooseAndShowArticle(main);
            return 0;
        case CmdFont:
            if (RunFontDialog(main, &appState.settings.fontSettings) == IDOK) {
                ApplyFont(appState.screenView, &appState.settings.fontSettings);
            }
            return 0;
        case CmdReverse:
            ToggleReverse(window);
            return 0;
        case CmdCopy:
            ExportArticle(appState.screenView, false);
            return 0;
        case CmdAppend:
            ExportArticle(appState.screenView, true);
            return 0;
        case CmdPrint:
            PrintArticle(appState.screenView);
            return 0;
        case CmdExit:
            DestroyWindow(main);
            return 0;
        case CmdBookmark:
            ToggleBookmark(IsBookmarked());
            UpdateBookmarkCheck(main, 1);
            return 0;
        case CmdPreviousArticle:
            StepArticle(window, -1);
            return 0;
        case CmdNextArticle:
            StepArticle(window, 1);
            return 0;
        case CmdSearch:
            RunSearchDialog(main);
            return 0;
        case CmdSearchAgain:
            SearchNext(main);
            return 0;
        case CmdBack:
            StepHistory(main, -1);
            return 0;
        case CmdForward:
            StepHistory(main, 1);
            return 0;
        default:
            return 1;
    }
}

void PaintMain(HDC dc, HWND window, unsigned flags) {
    PAINTSTRUCT paint{};
    HDC target = dc;
    if (target == nullptr) {
        target = BeginPaint(window, &paint);
    }
    if ((flags & PaintClear) != 0) {
        RECT area{};
        GetClientRect(window, &area);
        area.top = ToolbarHeight();
        FillRect(target, &area, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    }
    if ((flags & PaintDraw) != 0) {
        DrawView(appState.screenView, (flags & PaintClear) != 0);
    }
    if (dc == nullptr) {
        EndPaint(window, &paint);
    }
}

void RepaintNow(HWND window, unsigned flags) {
    HWND target = window != nullptr ? window : static_cast<HWND>(appState.mainWindow);
    HDC dc = GetDC(target);
    PaintMain(dc, target, flags);
    ReleaseDC(target, dc);
    UpdateScrollBar(target);
}

void UpdateScrollBar(HWND window) {
    if ((appState.settings.flags & (FlagScrollBar | FlagScrollBarLeft)) == 0 ||
        appState.screenView == nullptr) {
        return;
    }
    // Setting the same range and position again would only draw the bar
    // again (at start-up: once more after the first WM_SIZE).
    SCROLLINFO shown{};
    shown.cbSize = sizeof shown;
    shown.fMask = SIF_RANGE | SIF_POS;
    if (GetScrollInfo(window, SB_VERT, &shown) && shown.nMin == 0 &&
        shown.nMax == appState.screenView->maxTopRow && shown.nPos == appState.screenView->topRow) {
        return;
    }
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_POS;
    info.nMin = 0;
    info.nMax = appState.screenView->maxTopRow;
    info.nPos = appState.screenView->topRow;
    SetScrollInfo(window, SB_VERT, &info, TRUE);
}

int ClickPage(HWND window, TextView* view, int x, int y, int redraw) {
    if (view == nullptr) {
        return 0;
    }
    const ClickDecision decision =
        DecideClickPage({view->left, view->top, view->width, view->height}, ScreenGutter(window),
                        appState.settings.flags, x, y, view->rowsDrawn);
    if (!decision.pages) {
        return 0;
    }
    ScrollView(view, decision.delta, redraw, true);
    UpdateScrollBar(window);
    return 1;
}

LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == StateProbeMessage() && message != 0) {
        return AnswerStateProbe(window, wParam, lParam);
    }
    RunWaitingClickBefore(window, message);
    switch (message) {
        case WM_CREATE:
            OnCreate(window);
            return 0;
        case WM_DESTROY:
            OnDestroy(window);
            return 0;
        case WM_ENDSESSION:
            // Windows ends the process after this without WM_DESTROY: leave
            // through the ordinary exit, which saves the settings and bookmarks.
            if (wParam != FALSE) {
                DestroyWindow(window);
            }
            return 0;
        case WM_SIZE:
            OnSize(window, lParam);
            return 0;
        case WM_PAINT:
            PaintMain(reinterpret_cast<HDC>(wParam), window, 0xFF);
            return 0;
        case WM_NCACTIVATE:
        case WM_NCPAINT:
            return DrawFrameOnce(window, message, wParam, lParam);
        case WM_HELP:
            // F1 inside one of our dialogs arrives here too.
            if (!BringOpenDialogForward(window)) {
                ShowAboutBox(window);
            }
            return 0;
        case WM_DPICHANGED: {
            std::int32_t dpi = 0;
            RECT suggested{};
            if (ReadDpiChange(wParam, lParam, &dpi, &suggested)) {
                ChangeScreenDpi(window, dpi, suggested);
            }
            return 0;
        }
        case WM_KEYDOWN:
            return OnKeyDown(window, wParam);
        case WM_COMMAND:
            if (RunCommand(window, LOWORD(wParam)) == 0) {
                return 0;
            }
            break;
        case WM_VSCROLL:
            return OnVScroll(window, wParam, lParam);
        case WM_MOUSEWHEEL:
            OnMouseWheel(window, wParam);
            return 0;
        case WM_SYSKEYDOWN:
            // Not accelerators: DefWindowProc must see the key too, or Wine's
            // takes the release of Alt for Alt alone and opens the menu.
            StepHistory(window, AltArrowDirection(wParam, lParam));
            break;
        case WM_XBUTTONUP:
            // Handled here, so DefWindowProc does not send WM_APPCOMMAND too.
            StepHistory(window, XButtonDirection(wParam));
            return TRUE;
        case WM_APPCOMMAND:
            if (AppCommandDirection(lParam) != 0) {
                StepHistory(window, AppCommandDirection(lParam));
                return TRUE;
            }
            break;
        case WM_LBUTTONDOWN:
            OnTextButtonDown(window, wParam, lParam);  // a click pages on its release
            return 0;
        case WM_MOUSEMOVE:
            OnTextMouseMove(window, lParam);
            return 0;
        case WM_LBUTTONUP:
            if (OnTextButtonUp(window, lParam)) {
                return 0;
            }
            break;
        case WM_LBUTTONDBLCLK:
            OnTextDoubleClick(window, lParam);
            return 0;
        case WM_TIMER:
            if (OnTextTimer(window, wParam)) {
                return 0;
            }
            break;
        case WM_CAPTURECHANGED:
            OnTextCaptureLost(window);
            return 0;
        case WM_CONTEXTMENU:
            if (OnTextContextMenu(window, lParam)) {
                return 0;
            }
            break;
        default:
            break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

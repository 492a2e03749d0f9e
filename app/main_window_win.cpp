#include "app/main_window_win.h"

#include "access/screen_readers_win.h"
#include "app/command_ids.h"
#include "app/commands_win.h"
#include "app/dialog_guard_win.h"
#include "app/full_screen_win.h"
#include "app/highlights.h"
#include "app/main_window_class_win.h"
#include "app/menu_check_win.h"
#include "app/page_theme_win.h"
#include "app/place_history_win.h"
#include "app/screen_input_win.h"
#include "app/screen_paint_win.h"
#include "app/screen_view_win.h"
#include "app/state_probe_win.h"
#include "app/status_bar_win.h"
#include "app/text_caret_win.h"
#include "app/text_mouse_win.h"
#include "app/toolbar_win.h"
#include "base/app_state.h"
#include "base/window_dpi_win.h"
#include "prefs/about_box_win.h"
#include "prefs/settings.h"
#include "prefs/window_placement_win.h"

namespace {

void OnCreate(HWND window) {
    appState.mainWindow = window;
    CreateToolbarWindow(window);
    CreateStatusBar(window);
    PlaceStatusBar();
    CreateScreenView(window);
    ShowHighlightsOn(appState.screenView);
    SetMenuCheck(GetMenu(window), 1, CmdReverse,
                 (appState.settings.flags & FlagReverse) != 0 ? 1 : 0);
    UpdateBookmarkCheck(window, 1);
    UpdateHistoryMenu(window);
    StartCaretBrowsing(window);
    ServeScreenReaders(window);
}

void OnDestroy(HWND window) {
    LeaveFullScreen(window);
    if (appState.screenView != nullptr) {
        ReleaseScreenViewDC(window);
    }
    DestroyToolbar();
    DestroyStatusBar();
    SaveWindowPlacement(window);
    Shutdown();
}

}  // namespace

LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == StateProbeMessage() && message != 0) {
        return AnswerStateProbe(window, wParam, lParam);
    }
    RunWaitingClickBefore(window, message);
    if (FollowCaret(window, message, wParam)) {
        return 0;
    }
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
            ResizeScreen(window, lParam);
            return 0;
        case WM_PAINT:
            PaintMain(reinterpret_cast<HDC>(wParam), window, 0xFF);
            return 0;
        case WM_SETTINGCHANGE:
        case WM_SYSCOLORCHANGE:
            OnThemeSettingChange(window);
            break;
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
            return OnScreenKeyDown(window, wParam);
        case WM_COMMAND:
            if (RunCommand(window, LOWORD(wParam)) == 0) {
                return 0;
            }
            break;
        case WM_VSCROLL:
            return OnScreenScrollBar(window, wParam, lParam);
        case WM_MOUSEWHEEL:
            OnScreenWheel(window, wParam);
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
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            OnCaretFocus(window, message == WM_SETFOCUS);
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

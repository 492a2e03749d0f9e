#include "app/full_screen_win.h"

#include "app/full_screen.h"
#include "app/screen_view_win.h"
#include "app/status_bar_win.h"
#include "base/app_state.h"
#include "view/reading_place.h"
#include "view/text_view.h"

namespace {

// What full screen took away, given back on the way out.
struct KeptWindow {
    WINDOWPLACEMENT placement{};
    LONG style = 0;
    HMENU menu = nullptr;
};

KeptWindow kept;

HWND Toolbar() {
    return static_cast<HWND>(appState.toolbarWindow);
}

ReadingPlace ScreenPlace() {
    const TextView* view = appState.screenView;
    return view != nullptr ? PlaceOfTopRow(*view) : ReadingPlace{false, 0};
}

void EnterFullScreen(HWND mainWindow) {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    kept.placement.length = sizeof kept.placement;
    if (!GetMonitorInfoW(MonitorFromWindow(mainWindow, MONITOR_DEFAULTTONEAREST), &monitor) ||
        !GetWindowPlacement(mainWindow, &kept.placement)) {
        return;
    }
    const ReadingPlace place = ScreenPlace();
    kept.style = GetWindowLongW(mainWindow, GWL_STYLE);
    kept.menu = GetMenu(mainWindow);
    appState.reading.fullScreen = true;
    SetMenu(mainWindow, nullptr);
    if (Toolbar() != nullptr) {
        ShowWindow(Toolbar(), SW_HIDE);
    }
    HideStatusBarForFullScreen(true);
    SetWindowLongW(mainWindow, GWL_STYLE,
                   static_cast<LONG>(FullScreenStyle(static_cast<std::uint32_t>(kept.style))));
    const RECT& area = monitor.rcMonitor;
    SetWindowPos(mainWindow, HWND_TOP, area.left, area.top, area.right - area.left,
                 area.bottom - area.top, SWP_NOOWNERZORDER | SWP_FRAMECHANGED);
    RefitScreenView(mainWindow, place);
}

}  // namespace

bool InFullScreen() {
    return appState.reading.fullScreen;
}

void ToggleFullScreen(HWND mainWindow) {
    if (InFullScreen()) {
        LeaveFullScreen(mainWindow);
    } else {
        EnterFullScreen(mainWindow);
    }
}

void LeaveFullScreen(HWND mainWindow) {
    if (!InFullScreen()) {
        return;
    }
    const ReadingPlace place = ScreenPlace();
    appState.reading.fullScreen = false;
    SetWindowLongW(mainWindow, GWL_STYLE, kept.style);
    SetMenu(mainWindow, kept.menu);
    if (Toolbar() != nullptr) {
        ShowWindow(Toolbar(), SW_SHOW);
    }
    HideStatusBarForFullScreen(false);
    // The placement gives back the normal rectangle and a maximized state;
    // the frame is drawn anew for the styles given back.
    SetWindowPlacement(mainWindow, &kept.placement);
    SetWindowPos(mainWindow, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOOWNERZORDER | SWP_FRAMECHANGED);
    RefitScreenView(mainWindow, place);
}

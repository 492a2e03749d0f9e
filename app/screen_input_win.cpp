#include "app/screen_input_win.h"

#include <algorithm>

#include "app/full_screen_win.h"
#include "app/screen_dpi_win.h"
#include "app/screen_paint_win.h"
#include "app/screen_view_win.h"
#include "app/scroll_input.h"
#include "app/status_bar_win.h"
#include "app/text_caret_win.h"
#include "app/text_mouse_win.h"
#include "app/toolbar_win.h"
#include "app/window_measures.h"
#include "app/zoom_win.h"
#include "base/app_state.h"
#include "search/search_next.h"
#include "view/text_view.h"

namespace {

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

}  // namespace

void ResizeScreen(HWND window, LPARAM size) {
    const std::int32_t barHeight = ToolbarHeight();
    const std::int32_t gutter = ScreenGutter(window);
    PlaceStatusBar();
    const std::int32_t height = std::max(0, HIWORD(size) - StatusBarHeight());
    const ViewSize viewSize = ResizedViewSize(LOWORD(size), height, barHeight, gutter);
    RECT frame{};
    GetWindowRect(window, &frame);
    const FrameSize measures =
        FrameMeasures({frame.left, frame.top, frame.right, frame.bottom}, gutter);
    appState.frameHeight = measures.height;
    appState.frameWidth = measures.width;
    if (appState.screenView == nullptr) {
        return;
    }
    if (appState.toolbarWindow != nullptr && barHeight > 0) {  // not while full screen hides it
        MoveWindow(static_cast<HWND>(appState.toolbarWindow), 0, 0, viewSize.width, barHeight,
                   TRUE);
    }
    ResizeTextView(appState.screenView, viewSize.width, viewSize.height);
    UpdateScrollBar(window);
}

LRESULT OnScreenKeyDown(HWND window, WPARAM key) {
    if (OnCaretKey(window, key)) {
        return 0;
    }
    if (key == VK_ESCAPE && ClearTextSelection(window)) {
        return 0;
    }
    if (key == VK_ESCAPE && EndCaretBrowsing(window)) {
        return 0;
    }
    if (key == VK_ESCAPE && InFullScreen()) {
        LeaveFullScreen(window);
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

LRESULT OnScreenScrollBar(HWND window, WPARAM wParam, LPARAM lParam) {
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

void OnScreenWheel(HWND window, WPARAM wParam) {
    if ((GET_KEYSTATE_WPARAM(wParam) & MK_CONTROL) != 0) {
        ZoomByWheel(window, GET_WHEEL_DELTA_WPARAM(wParam));
        return;
    }
    ScrollScreen(WheelDelta(static_cast<short>(HIWORD(wParam))));
    UpdateScrollBar(window);
}

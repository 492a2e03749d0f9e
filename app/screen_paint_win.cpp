#include "app/screen_paint_win.h"

#include "app/click_page.h"
#include "app/screen_dpi_win.h"
#include "app/status_bar_win.h"
#include "app/toolbar_win.h"
#include "base/app_state.h"
#include "view/page_theme.h"
#include "view/text_view.h"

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
        area.bottom -= StatusBarHeight();
        const TextView* view = appState.screenView;
        SetDCBrushColor(target, ThemeOrLight(view != nullptr ? view->theme : nullptr).page);
        FillRect(target, &area, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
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
    UpdateStatusBar();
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

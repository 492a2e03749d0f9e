#include "app/screen_view_win.h"

#include <algorithm>
#include <memory>

#include "app/article_display.h"
#include "app/current_article.h"
#include "app/jump_history.h"
#include "app/menu_check_win.h"
#include "app/page_theme_win.h"
#include "app/place_history_win.h"
#include "app/screen_dpi_win.h"
#include "app/screen_paint_win.h"
#include "app/status_bar_win.h"
#include "app/toolbar_win.h"
#include "app/window_measures.h"
#include "app/zoom_win.h"
#include "base/app_state.h"
#include "base/dpi_scale.h"
#include "base/message_box.h"
#include "prefs/bookmarks.h"
#include "view/font_cache.h"
#include "view/gdi_surface_win.h"
#include "view/reading_place.h"
#include "view/text_view.h"

namespace {

// The surface over the main window's device context that the screen view
// draws on; it lives as long as the window's device context is held.
std::unique_ptr<GdiSurface> screenSurface;
HDC screenDC = nullptr;
ViewArea ScreenViewArea(HWND mainWindow, std::int32_t dpi) {
    RECT client{};
    GetClientRect(mainWindow, &client);
    client.bottom = std::max<LONG>(client.top, client.bottom - StatusBarHeight());
    return InitialViewArea({client.left, client.top, client.right, client.bottom}, ToolbarHeight(),
                           ScaleForDpi(appState.gutter, dpi));
}

}  // namespace

int CreateScreenView(HWND mainWindow) {
    screenDC = GetDC(mainWindow);
    if (screenDC == nullptr) {
        return 1;
    }
    const std::int32_t dpi = ScreenDpi(mainWindow);
    screenSurface = std::make_unique<GdiSurface>(screenDC, dpi);
    const ViewArea area = ScreenViewArea(mainWindow, dpi);
    const SurfaceRect rect{area.left, area.top, area.left + area.width, area.top + area.height};
    TextView* view =
        CreateTextView(screenSurface.get(), &rect, ScreenFontSettings(), ScreenViewLineCapacity);
    if (view == nullptr) {
        ReleaseScreenViewDC(mainWindow);
        return 1;
    }
    view->dpi = dpi;
    appState.screenView = view;
    TakePageTheme(mainWindow);
    if (LayOutFirstArticle(view) != 0) {
        ShowMessage(mainWindow, u"Resource not found", u"Error", MessageIconWarning);
        return 0;
    }
    UpdateScrollBar(mainWindow);
    return 0;
}

void ReleaseScreenViewDC(HWND mainWindow) {
    if (screenDC != nullptr) {
        ReleaseDC(mainWindow, screenDC);
        screenDC = nullptr;
    }
}

void ChangeScreenDpi(HWND mainWindow, std::int32_t dpi, const RECT& suggested) {
    TextView* view = appState.screenView;
    const ReadingPlace place = view != nullptr ? PlaceOfTopRow(*view) : ReadingPlace{false, 0};
    TellScreenDpi(dpi);
    RecreateToolbar(mainWindow);
    ScaleStatusBar(mainWindow);
    if (view != nullptr && screenSurface) {
        screenSurface->SetDpi(dpi);
        view->dpi = dpi;
        RecreateCachedFonts(view);
    }
    // The suggested rectangle keeps the window's size in proportion; its
    // WM_SIZE lays the view out again.
    SetWindowPos(mainWindow, nullptr, suggested.left, suggested.top,
                 suggested.right - suggested.left, suggested.bottom - suggested.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    if (view == nullptr) {
        return;
    }
    // Laid out with the new fonts even when the size in pixels stayed.
    RefitScreenView(mainWindow, place);
}

void RefitScreenView(HWND mainWindow, ReadingPlace place) {
    TextView* view = appState.screenView;
    if (view == nullptr) {
        return;
    }
    const ViewArea area = ScreenViewArea(mainWindow, ScreenDpi(mainWindow));
    view->left = area.left;
    view->top = area.top;
    if (ResizeTextView(view, area.width, area.height) == 0) {
        view->topRow = RowOfPlace(*view, place);
    }
    RepaintNow(mainWindow, PaintClearAndDraw);
}

int GoToArticle(HWND window, std::uint16_t article) {
    if (JumpToArticle(article) != 0) {
        return 1;
    }
    RepaintNow(window, PaintClearAndDraw);
    UpdateBookmarkCheck(window, 1);
    UpdateHistoryMenu(window);
    return 0;
}

int StepArticle(HWND window, int delta) {
    return GoToArticle(window, SteppedArticle(appState.settings.currentArticle, delta));
}

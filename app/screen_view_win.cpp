#include "app/screen_view_win.h"

#include <memory>

#include "app/article_display.h"
#include "app/current_article.h"
#include "app/jump_history.h"
#include "app/main_window_win.h"
#include "app/menu_check_win.h"
#include "app/place_history_win.h"
#include "app/window_measures.h"
#include "base/app_state.h"
#include "base/message_box.h"
#include "prefs/bookmarks.h"
#include "view/gdi_surface_win.h"
#include "view/text_view.h"

namespace {

// The surface over the main window's device context that the screen view
// draws on; it lives as long as the window's device context is held.
std::unique_ptr<GdiSurface> screenSurface;
HDC screenDC = nullptr;

std::int32_t ToolbarHeight() {
    RECT bar{};
    if (appState.toolbarWindow == nullptr ||
        !GetWindowRect(static_cast<HWND>(appState.toolbarWindow), &bar)) {
        return 0;
    }
    return bar.bottom - bar.top;
}

}  // namespace

int CreateScreenView(HWND mainWindow) {
    screenDC = GetDC(mainWindow);
    if (screenDC == nullptr) {
        return 1;
    }
    screenSurface = std::make_unique<GdiSurface>(screenDC);
    RECT client{};
    GetClientRect(mainWindow, &client);
    const ViewArea area = InitialViewArea({client.left, client.top, client.right, client.bottom},
                                          ToolbarHeight(), appState.gutter);
    const SurfaceRect rect{area.left, area.top, area.left + area.width, area.top + area.height};
    TextView* view = CreateTextView(screenSurface.get(), &rect, appState.settings.fontSettings,
                                    ScreenViewLineCapacity);
    if (view == nullptr) {
        ReleaseScreenViewDC(mainWindow);
        return 1;
    }
    appState.screenView = view;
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

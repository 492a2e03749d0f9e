#include "app/status_bar_win.h"

#include <commctrl.h>

#include <string>

#include "app/command_ids.h"
#include "app/menu_check_win.h"
#include "app/reading_status.h"
#include "app/screen_dpi_win.h"
#include "base/app_state.h"
#include "base/book_identity.h"
#include "base/dpi_scale.h"
#include "chooser/toc_parts.h"
#include "chooser/toc_text.h"
#include "prefs/reading_options.h"
#include "view/text_view.h"

namespace {

constexpr int StatusBarControlId = 2;
// Widths of the article's and the progress' parts at 96 DPI; the section
// takes what is left between them.
constexpr std::int32_t ArticlePartWidth = 150;
constexpr std::int32_t ProgressPartWidth = 70;

struct StatusBar {
    HWND window = nullptr;
    HFONT font = nullptr;
    bool hiddenForFullScreen = false;
    std::uint16_t sectionArticle = 0;  // the article `section` belongs to
    std::u16string section;
    ReadingStatus shown;
};

StatusBar bar;

HWND MainWindow() {
    return static_cast<HWND>(appState.mainWindow);
}

// By its own style: while the main window is being made it is not visible yet.
bool Shown() {
    return bar.window != nullptr && (GetWindowLongW(bar.window, GWL_STYLE) & WS_VISIBLE) != 0;
}

void SetParts() {
    RECT client{};
    GetClientRect(bar.window, &client);
    const std::int32_t dpi = ScreenDpi(MainWindow());
    const std::int32_t articleEnd = ScaleForDpi(ArticlePartWidth, dpi);
    int edges[3] = {articleEnd,
                    std::max<int>(articleEnd, client.right - ScaleForDpi(ProgressPartWidth, dpi)),
                    -1};
    SendMessageW(bar.window, SB_SETPARTS, 3, reinterpret_cast<LPARAM>(edges));
}

// The section's title is Hebrew: it reads from the right.
void SetPartText(int part, const std::u16string& text, WPARAM drawing = 0) {
    const std::wstring wide(text.begin(), text.end());
    SendMessageW(bar.window, SB_SETTEXTW, static_cast<WPARAM>(part) | drawing,
                 reinterpret_cast<LPARAM>(wide.c_str()));
}

const std::u16string& SectionOfCurrentArticle() {
    const std::uint16_t article = appState.settings.currentArticle;
    if (article != bar.sectionArticle) {
        bar.sectionArticle = article;
        bar.section = SectionTitleOf(LoadTableOfContents(nullptr), article);
    }
    return bar.section;
}

// The message font at the window's DPI: Windows gives it at the system's.
HFONT StatusFontAt(std::int32_t dpi) {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) {
        return nullptr;
    }
    HDC screen = GetDC(nullptr);
    const int systemDpi = screen != nullptr ? GetDeviceCaps(screen, LOGPIXELSY) : BaseDpi;
    if (screen != nullptr) {
        ReleaseDC(nullptr, screen);
    }
    LOGFONTW font = metrics.lfStatusFont;
    if (systemDpi > 0 && dpi != systemDpi) {
        font.lfHeight = MulDiv(font.lfHeight, dpi, systemDpi);
    }
    return CreateFontIndirectW(&font);
}

void TakeFont(HWND mainWindow) {
    HFONT font = StatusFontAt(ScreenDpi(mainWindow));
    SendMessageW(bar.window, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    if (bar.font != nullptr) {
        DeleteObject(bar.font);
    }
    bar.font = font;
}

// The main window lays the view out again around the bar.
void ResizeMainWindow(HWND mainWindow) {
    RECT client{};
    GetClientRect(mainWindow, &client);
    SendMessageW(mainWindow, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
    InvalidateRect(mainWindow, nullptr, TRUE);
}

}  // namespace

void CreateStatusBar(HWND mainWindow) {
    if (bar.window != nullptr || !appState.reading.statusBarShown) {
        return;
    }
    bar.window = CreateWindowExW(
        0, STATUSCLASSNAMEW, L"",
        WS_CHILD | (bar.hiddenForFullScreen ? 0 : WS_VISIBLE) | SBARS_SIZEGRIP, 0, 0, 0, 0,
        mainWindow, reinterpret_cast<HMENU>(static_cast<INT_PTR>(StatusBarControlId)),
        static_cast<HINSTANCE>(appState.instance), nullptr);
    if (bar.window == nullptr) {
        return;
    }
    TakeFont(mainWindow);
    bar.shown = {};
    SetMenuCheck(GetMenu(mainWindow), 1, CmdStatusBar, 1);
}

void DestroyStatusBar() {
    if (bar.window != nullptr) {
        DestroyWindow(bar.window);
        bar.window = nullptr;
    }
    if (bar.font != nullptr) {
        DeleteObject(bar.font);
        bar.font = nullptr;
    }
}

std::int32_t StatusBarHeight() {
    RECT rect{};
    if (!Shown() || !GetWindowRect(bar.window, &rect)) {
        return 0;
    }
    return rect.bottom - rect.top;
}

void PlaceStatusBar() {
    if (bar.window == nullptr) {
        return;
    }
    SendMessageW(bar.window, WM_SIZE, 0, 0);
    SetParts();
}

void UpdateStatusBar() {
    const TextView* view = appState.screenView;
    if (bar.window == nullptr || view == nullptr) {
        return;
    }
    const ReadingStatus status =
        MakeReadingStatus(appState.settings.currentArticle, LastArticle(),
                          SectionOfCurrentArticle(), view->topRow, view->maxTopRow);
    // Only what changed: a scroll sets the progress alone.
    if (status.article != bar.shown.article) {
        SetPartText(0, status.article);
    }
    if (status.section != bar.shown.section) {
        SetPartText(1, status.section, SBT_RTLREADING);
    }
    if (status.progress != bar.shown.progress) {
        SetPartText(2, status.progress);
    }
    bar.shown = status;
}

void ScaleStatusBar(HWND mainWindow) {
    if (bar.window != nullptr) {
        TakeFont(mainWindow);
        PlaceStatusBar();
    }
}

void ToggleStatusBar(HWND mainWindow) {
    const bool show = !appState.reading.statusBarShown;
    StoreStatusBarShown(show);
    if (show) {
        CreateStatusBar(mainWindow);
        UpdateStatusBar();
    } else {
        DestroyStatusBar();
        SetMenuCheck(GetMenu(mainWindow), 1, CmdStatusBar, 0);
    }
    ResizeMainWindow(mainWindow);
}

void HideStatusBarForFullScreen(bool hidden) {
    bar.hiddenForFullScreen = hidden;
    if (bar.window != nullptr) {
        ShowWindow(bar.window, hidden ? SW_HIDE : SW_SHOW);
    }
}

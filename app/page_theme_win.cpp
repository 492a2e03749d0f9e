#include "app/page_theme_win.h"

#include "app/command_ids.h"
#include "app/screen_paint_win.h"
#include "base/app_state.h"
#include "base/dark_title_bar_win.h"
#include "chooser/chooser_dialog_win.h"
#include "prefs/page_theme_setting.h"
#include "search/find_all_window_win.h"
#include "view/text_view.h"

namespace {

struct ShownTheme {
    bool decided = false;
    PageTheme theme{};
    HBRUSH pageBrush = nullptr;
    bool titleBarDark = false;  // the main window's title bar was asked dark
};

ShownTheme shown;

bool Decide() {
    const PageTheme decided = DecidePageTheme(ReadThemeInputs(CurrentThemeChoice()));
    const bool changed = !shown.decided || !(decided == shown.theme);
    shown.theme = decided;
    shown.decided = true;
    return changed;
}

void TakeSelectionColours() {
    if (TextView* view = appState.screenView; view != nullptr) {
        view->selection.text = shown.theme.selectionText;
        view->selection.background = shown.theme.selectionBackground;
    }
}

void AskTitleBar(HWND mainWindow) {
    // A light theme at start-up asks nothing: dwmapi.dll is not even loaded.
    if (shown.theme.dark == shown.titleBarDark) {
        return;
    }
    shown.titleBarDark = shown.theme.dark;
    if (AskDarkTitleBar(mainWindow, shown.theme.dark)) {
        RedrawWindow(mainWindow, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
    }
}

// Shows a changed theme in every window that shows the page.
void ShowTheme(HWND mainWindow) {
    HBRUSH previous = shown.pageBrush;
    shown.pageBrush = CreateSolidBrush(shown.theme.page);
    SetClassLongPtrW(mainWindow, GCLP_HBRBACKGROUND, reinterpret_cast<LONG_PTR>(shown.pageBrush));
    if (previous != nullptr) {
        DeleteObject(previous);
    }
    AskTitleBar(mainWindow);
    TakeSelectionColours();
    RepaintNow(mainWindow, PaintClearAndDraw);
    ShowChooserTheme();
    ShowSearchResultsTheme();
}

}  // namespace

ThemeInputs ReadThemeInputs(ThemeChoice choice) {
    HIGHCONTRASTW contrast{};
    contrast.cbSize = sizeof contrast;
    const bool highContrast =
        SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof contrast, &contrast, 0) != FALSE &&
        (contrast.dwFlags & HCF_HIGHCONTRASTON) != 0;
    const SystemColours system{GetSysColor(COLOR_WINDOW), GetSysColor(COLOR_WINDOWTEXT),
                               GetSysColor(COLOR_HIGHLIGHT), GetSysColor(COLOR_HIGHLIGHTTEXT)};
    return ThemeInputs{choice, AppsUseDarkMode(), highContrast, system};
}

const PageTheme* ShownPageTheme() {
    if (!shown.decided) {
        Decide();
    }
    return &shown.theme;
}

HBRUSH PageBrush() {
    if (shown.pageBrush == nullptr) {
        shown.pageBrush = CreateSolidBrush(ShownPageTheme()->page);
    }
    return shown.pageBrush;
}

void TakePageTheme(HWND mainWindow) {
    const PageTheme* theme = ShownPageTheme();
    if (appState.screenView != nullptr) {
        appState.screenView->theme = theme;
    }
    chooserTheme = theme;
    searchResultsTheme = theme;
    TakeSelectionColours();
    AskTitleBar(mainWindow);
    ShowThemeChoiceInMenu(GetMenu(mainWindow), CurrentThemeChoice());
}

void RunThemeCommand(HWND mainWindow, int command) {
    if (command < CmdThemeAutomatic || command > CmdThemeDark) {
        return;
    }
    const auto choice = static_cast<ThemeChoice>(command - CmdThemeAutomatic);
    if (choice != CurrentThemeChoice()) {
        StoreThemeChoice(choice);
    }
    ShowThemeChoiceInMenu(GetMenu(mainWindow), choice);
    if (Decide()) {
        ShowTheme(mainWindow);
    }
}

void OnThemeSettingChange(HWND mainWindow) {
    if (shown.decided && Decide()) {
        ShowTheme(mainWindow);
    }
}

void ShowThemeChoiceInMenu(HMENU menu, ThemeChoice choice) {
    CheckMenuRadioItem(menu, CmdThemeAutomatic, CmdThemeDark,
                       CmdThemeAutomatic + static_cast<UINT>(choice), MF_BYCOMMAND);
}

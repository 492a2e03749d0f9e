#include "app/commands_win.h"

#include "app/command_ids.h"
#include "app/dialog_guard_win.h"
#include "app/full_screen_win.h"
#include "app/highlights_win.h"
#include "app/menu_check_win.h"
#include "app/page_theme_win.h"
#include "app/place_history_win.h"
#include "app/screen_view_win.h"
#include "app/status_bar_win.h"
#include "app/text_caret_win.h"
#include "app/zoom_win.h"
#include "base/app_state.h"
#include "chooser/chooser_dialog_win.h"
#include "output/clipboard_export_win.h"
#include "output/print_job_win.h"
#include "prefs/about_box_win.h"
#include "prefs/bookmarks.h"
#include "prefs/font_dialog_win.h"
#include "prefs/settings.h"
#include "search/search_dialog_win.h"
#include "search/search_next.h"
#include "view/text_view.h"

namespace {

int lastCommand = 0;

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
                ForgetZoom();
                ApplyFont(appState.screenView, &appState.settings.fontSettings);
            }
            return 0;
        case CmdFullScreen:
            ToggleFullScreen(main);
            return 0;
        case CmdStatusBar:
            ToggleStatusBar(main);
            return 0;
        case CmdCaretBrowsing:
            ToggleCaretBrowsing(main);
            return 0;
        case CmdZoomIn:
            ZoomScreen(main, 1);
            return 0;
        case CmdZoomOut:
            ZoomScreen(main, -1);
            return 0;
        case CmdActualSize:
            ZoomScreen(main, 0);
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
        case CmdThemeAutomatic:
        case CmdThemeLight:
        case CmdThemeSepia:
        case CmdThemeDark:
            RunThemeCommand(main, command);
            return 0;
        default:
            return RunHighlightCommand(window, command) ? 0 : 1;
    }
}

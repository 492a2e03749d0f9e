#include "app/search_shell_win.h"

#include <windows.h>

#include "app/history_search_shell.h"
#include "app/menu_check_win.h"
#include "app/place_history_win.h"
#include "app/screen_paint_win.h"
#include "app/text_mouse_win.h"
#include "base/app_state.h"
#include "search/walk_watch_win.h"

namespace {

HWND MainWindow() {
    return static_cast<HWND>(appState.mainWindow);
}

class MainWindowSearchShell : public HistorySearchShell {
  public:
    void RunWaitingInput() override { RunWaitingClick(MainWindow()); }
    void RepaintView() override { RepaintNow(MainWindow(), PaintClearAndDraw); }
    void UpdateBookmarkCheck() override { ::UpdateBookmarkCheck(MainWindow(), 1); }

  protected:
    void HistoryChanged() override { UpdateHistoryMenu(MainWindow()); }
};

}  // namespace

void InstallSearchShell() {
    static MainWindowSearchShell shell;
    SetSearchShell(&shell);
    InstallWalkWatch();
}

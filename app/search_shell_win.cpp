#include "app/search_shell_win.h"

#include <windows.h>

#include "app/current_article.h"
#include "app/main_window_win.h"
#include "app/menu_check_win.h"
#include "base/app_state.h"
#include "search/search_shell.h"

namespace {

HWND MainWindow() {
    return static_cast<HWND>(appState.mainWindow);
}

class MainWindowSearchShell : public SearchShell {
  public:
    void MakeArticleCurrent(std::uint16_t article) override { SetCurrentArticle(article); }
    void RepaintView() override { RepaintNow(MainWindow(), PaintClearAndDraw); }
    void UpdateBookmarkCheck() override { ::UpdateBookmarkCheck(MainWindow(), 1); }
};

}  // namespace

void InstallSearchShell() {
    static MainWindowSearchShell shell;
    SetSearchShell(&shell);
}

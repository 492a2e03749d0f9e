#include "access/screen_readers_win.h"

#include "access/article_access_win.h"
#include "access/chooser_access_win.h"
#include "access/keyboard_access_win.h"
#include "chooser/chooser_dialog_win.h"
#include "search/search_dialog_win.h"

void ServeScreenReaders(HWND mainWindow) {
    ServeArticleAccess(mainWindow);
    chooserOpenedHook = ServeChooserAccess;
    searchDialogOpenedHook = ServeKeyboardAccess;
}

#include "app/toolbar_win.h"

#include <commctrl.h>

#include "app/command_ids.h"
#include "app/screen_view_win.h"
#include "base/app_state.h"

namespace {

// Image i of the strip is button i: previous, chooser, next, font, search,
// search again.
TBBUTTON ToolbarButton(int image, int command) {
    TBBUTTON button{};
    button.iBitmap = image;
    button.idCommand = command;
    button.fsState = TBSTATE_ENABLED;
    button.fsStyle = BTNS_BUTTON;
    return button;
}

}  // namespace

void CreateMainToolbar(HWND mainWindow) {
    appState.mainWindow = mainWindow;
    const TBBUTTON buttons[ToolbarButtonCount] = {
        ToolbarButton(0, CmdPreviousArticle), ToolbarButton(1, CmdChooseArticle),
        ToolbarButton(2, CmdNextArticle),     ToolbarButton(3, CmdFont),
        ToolbarButton(4, CmdSearch),          ToolbarButton(5, CmdSearchAgain),
    };
    // The record size is the platform's TBBUTTON (32 bytes in a 64-bit build).
    appState.toolbarWindow =
        CreateToolbarEx(mainWindow, WS_CHILD | WS_VISIBLE, ToolbarControlId, ToolbarButtonCount,
                        static_cast<HINSTANCE>(appState.instance), BitmapToolbar, buttons,
                        ToolbarButtonCount, 16, 16, 16, 16, sizeof(TBBUTTON));
    CreateScreenView(mainWindow);
}

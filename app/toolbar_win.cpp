#include "app/toolbar_win.h"

#include <commctrl.h>

#include <algorithm>

#include "app/command_ids.h"
#include "app/screen_dpi_win.h"
#include "base/app_state.h"
#include "base/dpi_scale.h"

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

// The strip drawn at the picture size for this DPI.
int ToolbarBitmap(std::int32_t imageSize) {
    switch (imageSize) {
        case 24:
            return BitmapToolbar24;
        case 32:
            return BitmapToolbar32;
        default:
            return BitmapToolbar;
    }
}

// The button keeps its margin around the picture in proportion: the
// control's own margin (given in pixels) scaled to the DPI.
void ScaleButtonMargins(HWND toolbar, std::int32_t imageSize, std::int32_t dpi) {
    const auto size = static_cast<DWORD>(SendMessageW(toolbar, TB_GETBUTTONSIZE, 0, 0));
    const int width = LOWORD(size);
    const int height = HIWORD(size);
    const int scaledWidth = std::max(width, imageSize + ScaleForDpi(width - imageSize, dpi));
    const int scaledHeight = std::max(height, imageSize + ScaleForDpi(height - imageSize, dpi));
    if (scaledWidth != width || scaledHeight != height) {
        SendMessageW(toolbar, TB_SETBUTTONSIZE, 0, MAKELPARAM(scaledWidth, scaledHeight));
        SendMessageW(toolbar, TB_AUTOSIZE, 0, 0);
    }
}

}  // namespace

void CreateToolbarWindow(HWND mainWindow) {
    const TBBUTTON buttons[ToolbarButtonCount] = {
        ToolbarButton(0, CmdPreviousArticle), ToolbarButton(1, CmdChooseArticle),
        ToolbarButton(2, CmdNextArticle),     ToolbarButton(3, CmdFont),
        ToolbarButton(4, CmdSearch),          ToolbarButton(5, CmdSearchAgain),
    };
    const std::int32_t dpi = ScreenDpi(mainWindow);
    const std::int32_t image = ToolbarImageSize(dpi);
    // The record size is the platform's TBBUTTON (32 bytes in a 64-bit build).
    HWND toolbar =
        CreateToolbarEx(mainWindow, WS_CHILD | WS_VISIBLE, ToolbarControlId, ToolbarButtonCount,
                        static_cast<HINSTANCE>(appState.instance), ToolbarBitmap(image), buttons,
                        ToolbarButtonCount, image, image, image, image, sizeof(TBBUTTON));
    if (toolbar != nullptr) {
        ScaleButtonMargins(toolbar, image, dpi);
    }
    appState.toolbarWindow = toolbar;
}

void RecreateToolbar(HWND mainWindow) {
    DestroyToolbar();
    CreateToolbarWindow(mainWindow);
}

std::int32_t ToolbarHeight() {
    RECT bar{};
    HWND toolbar = static_cast<HWND>(appState.toolbarWindow);
    // By its own style: while the main window is being made it is not visible yet.
    if (toolbar == nullptr || (GetWindowLongW(toolbar, GWL_STYLE) & WS_VISIBLE) == 0 ||
        !GetWindowRect(toolbar, &bar)) {
        return 0;
    }
    return bar.bottom - bar.top;
}

void DestroyToolbar() {
    if (appState.toolbarWindow != nullptr) {
        DestroyWindow(static_cast<HWND>(appState.toolbarWindow));
        appState.toolbarWindow = nullptr;
    }
}

#include "app/place_history_win.h"

#include "app/command_ids.h"
#include "app/jump_history.h"
#include "app/menu_check_win.h"
#include "app/screen_paint_win.h"

namespace {

void EnableItem(HMENU menu, UINT item, bool enabled) {
    EnableMenuItem(menu, item, MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
}

}  // namespace

void StepHistory(HWND window, int direction) {
    if (!StepThroughHistory(direction)) {
        return;
    }
    RepaintNow(window, PaintClearAndDraw);
    UpdateBookmarkCheck(window, 1);
    UpdateHistoryMenu(window);
}

void UpdateHistoryMenu(HWND window) {
    HMENU menu = GetMenu(window);
    if (menu == nullptr) {
        return;
    }
    EnableItem(menu, CmdBack, JumpHistory().CanGoBack());
    EnableItem(menu, CmdForward, JumpHistory().CanGoForward());
}

int AltArrowDirection(WPARAM key, LPARAM lParam) {
    constexpr LPARAM AltDown = LPARAM{1} << 29;  // the key message's context code
    if ((lParam & AltDown) == 0) {
        return 0;
    }
    return key == VK_LEFT ? -1 : key == VK_RIGHT ? 1 : 0;
}

int XButtonDirection(WPARAM wParam) {
    switch (GET_XBUTTON_WPARAM(wParam)) {
        case XBUTTON1:
            return -1;
        case XBUTTON2:
            return 1;
        default:
            return 0;
    }
}

int AppCommandDirection(LPARAM lParam) {
    switch (GET_APPCOMMAND_LPARAM(lParam)) {
        case APPCOMMAND_BROWSER_BACKWARD:
            return -1;
        case APPCOMMAND_BROWSER_FORWARD:
            return 1;
        default:
            return 0;
    }
}

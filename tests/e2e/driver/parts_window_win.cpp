// The reader's window without its book: the second yardstick of the
// first-paint benchmark. It has what the reader's first frame has besides the
// article (the common controls its manifest asks for, the menu bar, a scroll
// bar with a range, the toolbar with its strip, the status bar with its three
// parts, the icon) and draws one line
// of text; the state message's rowsDrawn field answers 1 once it has painted.
// The time between it and the minimal window is what these parts cost; the
// time between it and the reader is the reader's own.
#include <windows.h>
// commctrl.h needs the types of windows.h.
#include <commctrl.h>

#include "app/command_ids.h"
#include "app/main_window_class_win.h"
#include "base/app_state.h"
#include "tests/e2e/driver/yardstick_window_win.h"

namespace {

void CreateToolbar(HWND window) {
    const int commands[] = {CmdPreviousArticle, CmdChooseArticle, CmdNextArticle, CmdFont,
                            CmdSearch,          CmdSearchAgain};
    TBBUTTON buttons[ToolbarButtonCount]{};
    for (int i = 0; i < ToolbarButtonCount; ++i) {
        buttons[i].iBitmap = i;
        buttons[i].idCommand = commands[i];
        buttons[i].fsState = TBSTATE_ENABLED;
        buttons[i].fsStyle = BTNS_BUTTON;
    }
    CreateToolbarEx(window, WS_CHILD | WS_VISIBLE, ToolbarControlId, ToolbarButtonCount,
                    GetModuleHandleW(nullptr), BitmapToolbar, buttons, ToolbarButtonCount, 16, 16,
                    16, 16, sizeof(TBBUTTON));
}

// The reader's status bar, with texts of its lengths.
void CreateStatusBar(HWND window) {
    HWND status = CreateWindowExW(0, STATUSCLASSNAMEW, L"", WS_CHILD | WS_VISIBLE | SBARS_SIZEGRIP,
                                  0, 0, 0, 0, window, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (status == nullptr) {
        return;
    }
    SendMessageW(status, WM_SIZE, 0, 0);
    int edges[3] = {150, 300, -1};
    SendMessageW(status, SB_SETPARTS, 3, reinterpret_cast<LPARAM>(edges));
    SendMessageW(status, SB_SETTEXTW, 0, reinterpret_cast<LPARAM>(L"Article 1 of 292"));
    SendMessageW(status, SB_SETTEXTW, 1 | SBT_RTLREADING,
                 reinterpret_cast<LPARAM>(L"\u05D7\u05D1\u05DC \u05D9\u05E4\u05D4"));
    SendMessageW(status, SB_SETTEXTW, 2, reinterpret_cast<LPARAM>(L"0%"));
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (HandleYardstickMessage(window, message, wParam, 40, &result)) {
        return result;
    }
    switch (message) {
        case WM_CREATE: {
            CreateToolbar(window);
            CreateStatusBar(window);
            SCROLLINFO info{};
            info.cbSize = sizeof info;
            info.fMask = SIF_RANGE | SIF_POS;
            info.nMax = 50;
            SetScrollInfo(window, SB_VERT, &info, TRUE);
            return 0;
        }
        case WM_NCACTIVATE:
        case WM_NCPAINT:
            return DrawFrameOnce(window, message, wParam, lParam);
        default:
            return DefWindowProcW(window, message, wParam, lParam);
    }
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
    InitCommonControls();
    // The reader's class, styles and frame, from the reader's own code.
    RegisterMainWindowClass(instance, WindowProc, L"BelvanePartsWindow");
    const MainWindowStyles styles = MainWindowStylesFor(FlagScrollBar);
    HWND window = CreateWindowExW(styles.exStyle, L"BelvanePartsWindow", L"Parts", styles.style,
                                  CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                                  nullptr, nullptr, instance, nullptr);
    ShowWindow(window, showCommand);
    UpdateWindow(window);
    return RunYardstickLoop();
}

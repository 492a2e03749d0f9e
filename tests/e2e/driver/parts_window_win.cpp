// The reader's window without its book: the second yardstick of the
// first-paint benchmark. It has what the reader's first frame has besides the
// article (the common controls its manifest asks for, the menu bar, a scroll
// bar with a range, the toolbar with its strip, the icon) and draws one line
// of text; the state message's rowsDrawn field answers 1 once it has painted.
// The time between it and the minimal window is what these parts cost; the
// time between it and the reader is the reader's own.
#include <windows.h>
// commctrl.h needs the types of windows.h.
#include <commctrl.h>

#include "app/command_ids.h"
#include "tests/e2e/driver/yardstick_window_win.h"

namespace {

bool frameDrawn = false;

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

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (HandleYardstickMessage(window, message, wParam, 40, &result)) {
        return result;
    }
    switch (message) {
        case WM_CREATE: {
            CreateToolbar(window);
            SCROLLINFO info{};
            info.cbSize = sizeof info;
            info.fMask = SIF_RANGE | SIF_POS;
            info.nMax = 50;
            SetScrollInfo(window, SB_VERT, &info, TRUE);
            return 0;
        }
        case WM_NCACTIVATE:
            // As the reader: the first show's frame is drawn by its WM_NCPAINT.
            return DefWindowProcW(window, message, wParam, frameDrawn ? lParam : -1);
        case WM_NCPAINT:
            frameDrawn = true;
            return DefWindowProcW(window, message, wParam, lParam);
        default:
            return DefWindowProcW(window, message, wParam, lParam);
    }
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
    InitCommonControls();
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS;
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(IconMain));
    windowClass.hIconSm = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(IconMain),
                                                        IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                                                        GetSystemMetrics(SM_CYSMICON), LR_SHARED));
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    windowClass.lpszMenuName = MAKEINTRESOURCEW(MenuMain);
    windowClass.lpszClassName = L"BelvanePartsWindow";
    RegisterClassExW(&windowClass);
    HWND window = CreateWindowExW(
        WS_EX_WINDOWEDGE, L"BelvanePartsWindow", L"Parts",
        WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_VSCROLL, CW_USEDEFAULT,
        CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, instance, nullptr);
    ShowWindow(window, showCommand);
    UpdateWindow(window);
    return RunYardstickLoop();
}

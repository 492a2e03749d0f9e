// The smallest window program of ours: the yardstick for the reader's time
// to its first paint. It shows one window with a line of text and answers
// the state message's rowsDrawn field with 1 once it has painted.
#include <windows.h>

#include "tests/e2e/driver/yardstick_window_win.h"

namespace {

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (HandleYardstickMessage(window, message, wParam, 10, &result)) {
        return result;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    windowClass.lpszClassName = L"BelvaneMinimalWindow";
    RegisterClassW(&windowClass);
    HWND window = CreateWindowExW(0, L"BelvaneMinimalWindow", L"Minimal", WS_OVERLAPPEDWINDOW,
                                  CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                                  nullptr, nullptr, instance, nullptr);
    ShowWindow(window, showCommand);
    UpdateWindow(window);
    return RunYardstickLoop();
}

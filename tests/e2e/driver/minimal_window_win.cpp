// The smallest window program of ours: the yardstick for the reader's time
// to its first paint. It shows one window with a line of text and answers
// the state message's rowsDrawn field with 1 once it has painted.
#include <windows.h>

#include "app/state_probe_fields.h"

namespace {

bool painted = false;

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    static const UINT probe = RegisterWindowMessageW(StateProbeMessageName);
    if (message == probe && probe != 0) {
        return wParam == ProbeRowsDrawn && painted ? 1 : 0;
    }
    switch (message) {
        case WM_PAINT: {
            PAINTSTRUCT paint{};
            HDC dc = BeginPaint(window, &paint);
            TextOutW(dc, 10, 10, L"Belvane", 7);
            EndPaint(window, &paint);
            painted = true;
            return 0;
        }
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
        default:
            return DefWindowProcW(window, message, wParam, lParam);
    }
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
    MSG message{};
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}

#include "tests/e2e/driver/yardstick_window_win.h"

#include "app/state_probe_fields.h"

namespace {

bool painted = false;

}  // namespace

bool HandleYardstickMessage(HWND window, UINT message, WPARAM wParam, int textTop,
                            LRESULT* result) {
    static const UINT probe = RegisterWindowMessageW(StateProbeMessageName);
    if (message == probe && probe != 0) {
        *result = wParam == ProbeRowsDrawn && painted ? 1 : 0;
        return true;
    }
    switch (message) {
        case WM_PAINT: {
            PAINTSTRUCT paint{};
            HDC dc = BeginPaint(window, &paint);
            TextOutW(dc, 10, textTop, L"Belvane", 7);
            EndPaint(window, &paint);
            painted = true;
            *result = 0;
            return true;
        }
        case WM_DESTROY:
            PostQuitMessage(0);
            *result = 0;
            return true;
        default:
            return false;
    }
}

int RunYardstickLoop() {
    MSG message{};
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}

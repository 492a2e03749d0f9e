/*
 * Gives tests a real window and handles its messages on the calling thread. The constructor
 * registers the shared window class on first use and leaves the window hidden until a test shows
 * it. The destructor destroys the window and pumps the queue once more, so that what the
 * destruction left there is handled at once.
 */
#include "tests/win/support/test_window.h"

namespace {

constexpr wchar_t TestWindowClass[] = L"BelvaneTestWindow";

void RegisterTestWindowClass() {
    static bool registered = false;
    if (registered)
        return;
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = TestWindowClass;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    registered = RegisterClassW(&windowClass) != 0;
}

}  // namespace

TestWindow::TestWindow(int left, int top, int width, int height, HMENU menu) {
    RegisterTestWindowClass();
    window_ =
        CreateWindowExW(0, TestWindowClass, L"Belvane test window", WS_OVERLAPPEDWINDOW, left, top,
                        width, height, nullptr, menu, GetModuleHandleW(nullptr), nullptr);
}

TestWindow::~TestWindow() {
    if (window_ != nullptr)
        DestroyWindow(window_);
    PumpMessages();
}

void PumpMessages() {
    MSG message{};
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT)
            continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

void SettleWindows() {
    const DWORD start = GetTickCount();
    PumpMessages();
    // Unsigned subtraction keeps the elapsed time right when the tick count wraps to zero.
    while (GetTickCount() - start < 3000) {
        if (MsgWaitForMultipleObjects(0, nullptr, FALSE, 100, QS_ALLINPUT) == WAIT_TIMEOUT) {
            return;
        }
        PumpMessages();
    }
}

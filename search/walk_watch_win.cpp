#include "search/walk_watch_win.h"

// After windows.h, which it needs.
#include <commctrl.h>

#include <algorithm>
#include <chrono>

#include "base/app_state.h"
#include "base/book_identity.h"
#include "base/dialog_picture_win.h"
#include "base/wide_text_win.h"
#include "base/window_dpi_win.h"
#include "search/book_walk.h"

namespace {

using Clock = std::chrono::steady_clock;
// The thread's messages are looked at this often during a walk, and at
// least this often however long looking takes: a window answers within
// 50 ms.
constexpr std::chrono::steady_clock::duration PumpInterval = std::chrono::milliseconds(4);
constexpr std::chrono::steady_clock::duration LongestInterval = std::chrono::milliseconds(24);
// A walk that has run this long shows its progress.
constexpr auto ProgressDelay = std::chrono::milliseconds(150);
constexpr wchar_t PanelClass[] = L"BelvaneWalkProgress";
constexpr int PanelWidth = 240;  // at 96 DPI
constexpr int PanelHeight = 30;
constexpr int PopupHeight = 40;
constexpr int StopWidth = 72;
constexpr int Gap = 6;

HWND MainWindow() {
    return static_cast<HWND>(appState.mainWindow);
}

// Input that would start something else during the walk is dropped: keys,
// and clicks and wheel turns anywhere but on the progress panel. Moving a
// window and closing the main window still work.
bool IsHeldInput(const MSG& msg, HWND panel) {
    const bool onPanel = panel != nullptr && (msg.hwnd == panel || IsChild(panel, msg.hwnd));
    if (msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST) {
        return true;
    }
    if (msg.message >= WM_LBUTTONDOWN && msg.message <= WM_MOUSELAST) {
        return !onPanel;
    }
    if ((msg.message >= WM_NCLBUTTONDOWN && msg.message <= WM_NCMBUTTONDBLCLK) ||
        msg.message == WM_NCXBUTTONDOWN || msg.message == WM_NCXBUTTONUP ||
        msg.message == WM_NCXBUTTONDBLCLK) {
        const bool close = msg.wParam == HTCLOSE && msg.hwnd == MainWindow();
        return !onPanel && msg.wParam != HTCAPTION && !close;
    }
    return false;
}

bool IsStopKey(const MSG& msg) {
    return (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) && msg.wParam == VK_ESCAPE;
}

class WindowWalkWatch : public WalkWatch {
  public:
    void Begin(WindowHandle owner) override {
        owner_ = static_cast<HWND>(owner);
        if (owner_ == nullptr) {
            owner_ = MainWindow();
        }
        started_ = Clock::now();
        pumped_ = started_;
        interval_ = PumpInterval;
        stopAsked_ = false;
        ended_ = false;
    }

    bool Continue(std::size_t taken, std::size_t total) override {
        const Clock::time_point now = Clock::now();
        if (now - pumped_ < interval_) {
            return !stopAsked_ && !ended_;
        }
        if (panel_ == nullptr && now - started_ >= ProgressDelay && !ended_) {
            ShowPanel();
        }
        if (bar_ != nullptr) {
            SendMessageW(bar_, PBM_SETRANGE32, 0, static_cast<LPARAM>(total));
            SendMessageW(bar_, PBM_SETPOS, static_cast<WPARAM>(taken), 0);
        }
        Pump();
        // From the pump's end, and twice as long as the pump took: on a busy
        // core a pump (a round trip to the window system) can take longer
        // than the interval, and the walk must still get most of the time.
        pumped_ = Clock::now();
        interval_ = std::clamp<Clock::duration>(2 * (pumped_ - now), PumpInterval, LongestInterval);
        // The window that asked for the walk is gone (the reader closed).
        if (!IsWindow(owner_) || appState.screenView == nullptr) {
            ended_ = true;
        }
        return !stopAsked_ && !ended_;
    }

    void End() override {
        if (panel_ != nullptr && IsWindow(panel_)) {
            DestroyWindow(panel_);
        }
        if (hiddenPicture_ != nullptr && IsWindow(hiddenPicture_)) {
            ShowWindow(hiddenPicture_, SW_SHOW);
        }
        panel_ = nullptr;
        bar_ = nullptr;
        hiddenPicture_ = nullptr;
        owner_ = nullptr;
    }

    void AskStop() { stopAsked_ = true; }

  private:
    void Pump() {
        MSG msg;
        while (!ended_ && PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                // The loop outside ends the program once the walk is over.
                PostQuitMessage(static_cast<int>(msg.wParam));
                ended_ = true;
                return;
            }
            if (IsStopKey(msg)) {
                stopAsked_ = true;
                continue;
            }
            if (IsHeldInput(msg, panel_)) {
                continue;
            }
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }

    // Inside the dialog that asked (over its keyboard picture, which is of
    // no use meanwhile), or a small window over the main window.
    void ShowPanel() {
        if (!RegisterPanelClass() || !IsWindow(owner_)) {
            return;
        }
        const int width = ScaleForWindow(owner_, PanelWidth);
        if (owner_ != MainWindow()) {
            RECT area{};
            GetClientRect(owner_, &area);
            area.left = (area.right - width) / 2;
            area.top = area.bottom - ScaleForWindow(owner_, PanelHeight + Gap);
            if (HWND picture = FindPictureControl(owner_)) {
                GetWindowRect(picture, &area);
                MapWindowPoints(nullptr, owner_, reinterpret_cast<POINT*>(&area), 2);
                ShowWindow(picture, SW_HIDE);
                hiddenPicture_ = picture;
            }
            panel_ = CreateWindowExW(0, PanelClass, nullptr, WS_CHILD | WS_VISIBLE, area.left,
                                     area.top, width, ScaleForWindow(owner_, PanelHeight), owner_,
                                     nullptr, GetModuleHandleW(nullptr), this);
        } else {
            RECT frame{};
            GetWindowRect(owner_, &frame);
            const int height = ScaleForWindow(owner_, PopupHeight);
            const int x = (frame.left + frame.right - width) / 2;
            const int y = (frame.top + frame.bottom - height) / 2;
            // Shown without taking the activation from the main window.
            panel_ = CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, PanelClass,
                                     Wide(WindowTitle()), WS_POPUP | WS_BORDER, x, y, width, height,
                                     owner_, nullptr, GetModuleHandleW(nullptr), this);
            if (panel_ != nullptr) {
                ShowWindow(panel_, SW_SHOWNOACTIVATE);
            }
        }
        if (panel_ != nullptr) {
            bar_ = GetDlgItem(panel_, WalkProgressBarId);
            UpdateWindow(panel_);
        }
    }

    static bool RegisterPanelClass() {
        static bool registered = false;
        if (!registered) {
            WNDCLASSEXW windowClass{};
            windowClass.cbSize = sizeof windowClass;
            windowClass.lpfnWndProc = PanelProc;
            windowClass.hInstance = GetModuleHandleW(nullptr);
            windowClass.hCursor = LoadCursorW(nullptr, IDC_APPSTARTING);
            windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
            windowClass.lpszClassName = PanelClass;
            registered = RegisterClassExW(&windowClass) != 0;
        }
        return registered;
    }

    static LRESULT CALLBACK PanelProc(HWND panel, UINT message, WPARAM wParam, LPARAM lParam) {
        switch (message) {
            case WM_CREATE: {
                const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
                SetWindowLongPtrW(panel, GWLP_USERDATA,
                                  reinterpret_cast<LONG_PTR>(create->lpCreateParams));
                MakeControls(panel);
                return 0;
            }
            case WM_COMMAND:
                if (LOWORD(wParam) == WalkStopButtonId) {
                    if (auto* watch = reinterpret_cast<WindowWalkWatch*>(
                            GetWindowLongPtrW(panel, GWLP_USERDATA))) {
                        watch->AskStop();
                    }
                }
                return 0;
            default:
                return DefWindowProcW(panel, message, wParam, lParam);
        }
    }

    // The bar on the left, "Stop" on the right, both the panel's height
    // less a margin.
    static void MakeControls(HWND panel) {
        RECT area{};
        GetClientRect(panel, &area);
        const int margin = ScaleForWindow(panel, Gap) / 2;
        const int stop = ScaleForWindow(panel, StopWidth);
        const int height = area.bottom - 2 * margin;
        const HINSTANCE instance = GetModuleHandleW(nullptr);
        HWND bar = CreateWindowExW(0, PROGRESS_CLASSW, nullptr, WS_CHILD | WS_VISIBLE, margin,
                                   margin, area.right - stop - 3 * margin, height, panel,
                                   reinterpret_cast<HMENU>(WalkProgressBarId), instance, nullptr);
        HWND button = CreateWindowExW(0, L"BUTTON", L"Stop", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON,
                                      area.right - stop - margin, margin, stop, height, panel,
                                      reinterpret_cast<HMENU>(WalkStopButtonId), instance, nullptr);
        const auto font = reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT));
        SendMessageW(bar, WM_SETFONT, font, FALSE);
        SendMessageW(button, WM_SETFONT, font, FALSE);
    }

    HWND owner_ = nullptr;
    HWND panel_ = nullptr;
    HWND bar_ = nullptr;
    HWND hiddenPicture_ = nullptr;
    Clock::time_point started_{};
    Clock::time_point pumped_{};
    Clock::duration interval_ = PumpInterval;
    bool stopAsked_ = false;
    bool ended_ = false;
};

WindowWalkWatch watch;

}  // namespace

void InstallWalkWatch() {
    SetWalkWatch(&watch);
}

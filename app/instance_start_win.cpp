#include "app/instance_start_win.h"

#include <commctrl.h>

#include <optional>

#include "app/command_ids.h"
#include "app/current_article.h"
#include "app/main_window_win.h"
#include "app/state_probe_win.h"
#include "base/app_state.h"
#include "base/book_constants.h"
#include "base/wide_text_win.h"
#include "prefs/font_dialog_win.h"
#include "prefs/settings.h"
#include "prefs/window_placement_win.h"
#include "view/text_view.h"

namespace {

HWND TopmostAncestor(HWND window) {
    HWND topmost = window;
    while (topmost != nullptr) {
        HWND parent = GetParent(topmost);
        if (parent == nullptr) {
            break;
        }
        topmost = parent;
    }
    return topmost;
}

// Restores the running instance's minimized window. Asked without waiting,
// so that a first instance that does not answer cannot hang this one; then
// waited for a moment, so that the window is no longer an icon when the
// chooser is asked for (the chooser sizes itself from the window's frame,
// and the first instance finishes the restore before it reads the request).
void RestoreRunningWindow(HWND running) {
    constexpr DWORD RestoreWaitMs = 2000;
    ShowWindowAsync(running, SW_RESTORE);
    const DWORD start = GetTickCount();
    while (IsIconic(running) && GetTickCount() - start < RestoreWaitMs) {
        Sleep(10);
    }
}

// A running instance is brought forward, restored first when it is an icon;
// when it is in front already it opens its chooser. True when one was found.
bool HandOverToRunningInstance() {
    HWND running = FindWindowW(Wide(WindowClassName()), Wide(WindowTitle()));
    if (running == nullptr) {
        return false;
    }
    // Which window is in front is taken before the restore, which activates.
    HWND foreground = GetForegroundWindow();
    HWND topmost = TopmostAncestor(foreground);
    if (IsIconic(running)) {
        RestoreRunningWindow(running);
    }
    if (running == foreground) {
        // Posted: this process ends at once instead of waiting for the chooser.
        PostMessageW(running, WM_COMMAND, CmdChooseArticle, 0);
    }
    if (running != topmost) {
        SetForegroundWindow(running);
    }
    return true;
}

// The small icon (caption, task bar) is loaded at its own size from the
// resource: without it the class would make one by scaling the large icon.
bool RegisterMainClass(HINSTANCE instance) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS;
    windowClass.lpfnWndProc = MainWindowProc;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(IconMain));
    windowClass.hIconSm = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(IconMain),
                                                        IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                                                        GetSystemMetrics(SM_CYSMICON), LR_SHARED));
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    windowClass.lpszMenuName = MAKEINTRESOURCEW(MenuMain);
    windowClass.lpszClassName = Wide(WindowClassName());
    return RegisterClassExW(&windowClass) != 0;
}

// Made where the stored placement puts it (the system's default place and
// size when none is stored), so that WM_CREATE lays the first article out at
// the size it is shown at.
HWND CreateMainWindow(HINSTANCE instance) {
    const std::uint32_t flags = appState.settings.flags;
    DWORD exStyle = WS_EX_WINDOWEDGE;
    DWORD style = WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
    if ((flags & FlagScrollBarLeft) != 0) {
        exStyle |= WS_EX_LEFTSCROLLBAR;
    }
    if ((flags & (FlagScrollBar | FlagScrollBarLeft)) != 0) {
        style |= WS_VSCROLL;
    }
    const std::optional<WindowBounds> stored = StoredWindowBounds();
    const WindowBounds bounds =
        stored.value_or(WindowBounds{CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT});
    return CreateWindowExW(exStyle, Wide(WindowClassName()), Wide(WindowTitle()), style,
                           bounds.left, bounds.top, bounds.width, bounds.height, nullptr, nullptr,
                           instance, nullptr);
}

}  // namespace

InstanceStart StartInstance(int showCommand, HWND* window) {
    *window = nullptr;
    if (HandOverToRunningInstance()) {
        return InstanceStart::HandedOver;
    }
    InitCommonControls();
    LoadSettings();
    SetCurrentArticle(0);
    StateProbeMessage();  // registered before the window can be asked
    HINSTANCE instance = static_cast<HINSTANCE>(appState.instance);
    if (!RegisterMainClass(instance)) {
        return InstanceStart::Failed;
    }
    HWND main = CreateMainWindow(instance);
    if (main == nullptr) {
        return InstanceStart::Failed;
    }
    ShowWindow(main, StoredShowCommand(showCommand));
    UpdateWindow(main);
    if (appState.settings.fontSettings.faceName[0] == 0) {
        RunFontDialog(main, &appState.settings.fontSettings);
        ApplyFont(appState.screenView, &appState.settings.fontSettings);
    }
    *window = main;
    return InstanceStart::Started;
}

#include "app/instance_start_win.h"

#include <commctrl.h>

#include "app/command_ids.h"
#include "app/current_article.h"
#include "app/main_window_class_win.h"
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

// Made where the stored placement puts it (the first window's place and
// size when none is stored), so that WM_CREATE lays the first article out at
// the size it is shown at.
HWND CreateMainWindow(HINSTANCE instance) {
    const MainWindowStyles styles = MainWindowStylesFor(appState.settings.flags);
    const WindowBounds bounds = OpeningWindowBounds();
    return CreateWindowExW(styles.exStyle, Wide(WindowClassName()), Wide(WindowTitle()),
                           styles.style, bounds.left, bounds.top, bounds.width, bounds.height,
                           nullptr, nullptr, instance, nullptr);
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
    if (!RegisterMainWindowClass(instance, MainWindowProc, Wide(WindowClassName()))) {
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

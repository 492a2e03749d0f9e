// The Windows GUI entry point: start-up and the message loop.
#include <windows.h>

#include <string>

#include "app/command_ids.h"
#include "app/instance_start_win.h"
#include "app/search_shell_win.h"
#include "base/app_state.h"
#include "base/book_constants.h"
#include "base/generated_book_identity.h"
#include "base/message_box_win.h"
#include "base/web_address.h"
#include "content/module_resources_win.h"
#include "prefs/face_letters_win.h"
#include "prefs/registry_ops.h"
#include "prefs/settings_platform_win.h"
#include "search/find_all_window_win.h"

namespace {

// The Windows 95 family is refused before any setting is touched.
bool RunsOnWindowsNT() {
    OSVERSIONINFOA version{};
    version.dwOSVersionInfoSize = sizeof version;  // 148
    GetVersionExA(&version);
    return version.dwPlatformId >= VER_PLATFORM_WIN32_NT;
}

void RefuseWindows9x() {
    const std::u16string_view host = AddressWithoutScheme(PublisherWebAddress);
    const std::string caption(host.begin(), host.end());  // the address is ASCII
    MessageBoxA(nullptr,
                "This Application does NOT run on:\n\n\tWINDOWS 95\n\tWINDOWS 98\n\tWINDOWS ME\n",
                caption.c_str(), MB_ICONERROR);
}

// Keys pressed in the search results window run the main window's
// commands (F3 goes on from the hit that was taken there).
HWND AcceleratorTarget(HWND window) {
    HWND results = SearchResultsWindow();
    if (results != nullptr && (window == results || IsChild(results, window))) {
        return static_cast<HWND>(appState.mainWindow);
    }
    return window;
}

int RunMessageLoop(HINSTANCE instance) {
    HACCEL accelerators = LoadAcceleratorsW(instance, MAKEINTRESOURCEW(AcceleratorsMain));
    MSG message{};
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (!TranslateAcceleratorW(AcceleratorTarget(message.hwnd), accelerators, &message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    return static_cast<int>(message.wParam);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
    InstallBookIdentity(GeneratedBookIdentity());
    ResetAppState();
    appState.instance = instance;
    static Win32MessagePresenter presenter;
    SetMessagePresenter(&presenter);
    static ModuleResourceSource resources(instance);
    SetResourceSource(&resources);
    InstallSearchShell();
    InstallWin32Settings();  // the registry store, and Shutdown for AllocOrQuit

    if (!RunsOnWindowsNT()) {
        RefuseWindows9x();
        return -1;
    }
    appState.gutter = ReadKeyNumber(PublisherKeyPath(), u"SurroundingGutter", 10);

    HWND window = nullptr;
    switch (StartInstance(showCommand, &window)) {
        case InstanceStart::HandedOver:
            return 0;
        case InstanceStart::Failed:
            return 1;  // no window: report the failure instead of success
        case InstanceStart::Started:
            break;
    }
    ReportStoredFaceWithoutLetters(window);
    return RunMessageLoop(instance);
}

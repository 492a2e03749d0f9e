#include "prefs/settings_platform_win.h"

#include <windows.h>

#include "base/alloc_or_quit.h"
#include "prefs/registry_store_win.h"
#include "prefs/settings.h"

BitmapHandle Win32SettingsPlatform::LoadBitmapResource(int id) {
    auto module = static_cast<HINSTANCE>(appState.instance);
    if (module == nullptr)
        module = GetModuleHandleW(nullptr);
    return LoadBitmapW(module, MAKEINTRESOURCEW(id));
}

void Win32SettingsPlatform::DeleteBitmap(BitmapHandle bitmap) {
    DeleteObject(static_cast<HBITMAP>(bitmap));
}

void Win32SettingsPlatform::PostQuit(int exitCode) {
    PostQuitMessage(exitCode);
}

void InstallWin32Settings() {
    static RegistrySettingsStore store;
    static Win32SettingsPlatform platform;
    SetSettingsStore(&store);
    SetSettingsPlatform(&platform);
    SetShutdownHandler(&Shutdown);
}

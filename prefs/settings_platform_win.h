// The Win32 side of loading and saving the settings: the chooser bitmaps
// from the program's own module, DeleteObject and PostQuitMessage.
#pragma once

#include "prefs/settings_platform.h"

class Win32SettingsPlatform : public SettingsPlatform {
  public:
    // From appState.instance (the module itself when that is not set yet).
    BitmapHandle LoadBitmapResource(int id) override;
    void DeleteBitmap(BitmapHandle bitmap) override;
    void PostQuit(int exitCode) override;
};

// Installs the registry store and the Win32 platform for the settings, and
// Shutdown as AllocOrQuit's shut-down path. Called once at start-up, before
// LoadSettings.
void InstallWin32Settings();

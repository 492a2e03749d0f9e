// What loading and saving the settings needs from Windows besides the
// registry: the chooser's bitmaps and the quit message. The Win32 side
// installs LoadBitmapW / DeleteObject / PostQuitMessage; tests record.
#pragma once

#include "base/app_state.h"

// Bitmap resources of the chooser tree, loaded with the settings.
inline constexpr int PlusBitmapResource = 201;
inline constexpr int MinusBitmapResource = 202;
inline constexpr int PageBitmapResource = 203;

class SettingsPlatform {
  public:
    virtual ~SettingsPlatform() = default;
    // Null when the module has no such bitmap.
    virtual BitmapHandle LoadBitmapResource(int id) = 0;
    virtual void DeleteBitmap(BitmapHandle bitmap) = 0;
    virtual void PostQuit(int exitCode) = 0;
};

// Returns the previous one. Without one no bitmap is loaded and no quit
// message is posted.
SettingsPlatform* SetSettingsPlatform(SettingsPlatform* platform);
SettingsPlatform* CurrentSettingsPlatform();

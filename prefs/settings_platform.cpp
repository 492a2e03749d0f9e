#include "prefs/settings_platform.h"

namespace {
SettingsPlatform* installedPlatform = nullptr;
}

SettingsPlatform* SetSettingsPlatform(SettingsPlatform* platform) {
    SettingsPlatform* previous = installedPlatform;
    installedPlatform = platform;
    return previous;
}

SettingsPlatform* CurrentSettingsPlatform() {
    return installedPlatform;
}

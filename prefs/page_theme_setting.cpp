#include "prefs/page_theme_setting.h"

#include <cstdint>

#include "prefs/registry_ops.h"

namespace {

ThemeChoice themeChoice = DefaultThemeChoice;

}  // namespace

void LoadThemeChoice() {
    const auto stored = static_cast<std::uint32_t>(
        ReadSettingNumber(PageThemeValue, static_cast<std::int32_t>(DefaultThemeChoice)));
    const std::optional<ThemeChoice> choice = StoredThemeChoice(stored);
    if (choice) {
        themeChoice = *choice;
    } else {
        StoreThemeChoice(DefaultThemeChoice);
    }
}

ThemeChoice CurrentThemeChoice() {
    return themeChoice;
}

bool AppsUseDarkMode() {
    return ReadKeyNumber(PersonalizeKeyPath, AppsUseLightThemeValue, 1) == 0;
}

void StoreThemeChoice(ThemeChoice choice) {
    themeChoice = choice;
    WriteSettingNumber(PageThemeValue, static_cast<std::uint32_t>(choice));
}

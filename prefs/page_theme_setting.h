// The Theme submenu's choice, kept in the settings key as soon as it changes.
#pragma once

#include "view/page_theme.h"

// REG_DWORD: 0 Automatic, 1 Light, 2 Sepia, 3 Dark; absent means Automatic.
inline constexpr char16_t PageThemeValue[] = u"PageTheme";

// Reads the choice from the store. A number that is no choice falls back
// to Automatic, which is written over it.
void LoadThemeChoice();

// The choice read or stored last (Automatic before any).
ThemeChoice CurrentThemeChoice();

// Sets and writes the choice.
void StoreThemeChoice(ThemeChoice choice);

// Windows' app mode, under the current user: "AppsUseLightTheme" 0 is dark;
// absent, or any other number, is light.
inline constexpr char16_t PersonalizeKeyPath[] =
    u"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";
inline constexpr char16_t AppsUseLightThemeValue[] = u"AppsUseLightTheme";
bool AppsUseDarkMode();

// The page's theme on Windows: decided from the Theme submenu's choice,
// Windows' app mode and High Contrast, and shown in every window that shows
// the page (the main window and its title bar, the chooser, Find All's list).
// Printing never takes it.
#pragma once

#include <windows.h>

#include "view/page_theme.h"

// What the theme is decided from now: the choice with Windows' app mode,
// High Contrast (SPI_GETHIGHCONTRAST, HCF_HIGHCONTRASTON) and the system's
// colours (GetSysColor).
ThemeInputs ReadThemeInputs(ThemeChoice choice);

// The theme shown, decided at the first call; the record stays where it is
// for the whole run, and a change is written into it.
const PageTheme* ShownPageTheme();

// A solid brush of the page's colour, for the main window's class; the
// class is given a new one when the page's colour changes.
HBRUSH PageBrush();

// The new main window takes the theme: its screen view, the chooser and Find
// All are handed it, a dark theme asks for a dark title bar, and the Theme
// submenu's radio check shows the choice.
void TakePageTheme(HWND mainWindow);

// The four Theme commands (CmdThemeAutomatic to CmdThemeDark): the choice is
// stored and shown at once.
void RunThemeCommand(HWND mainWindow, int command);

// WM_SETTINGCHANGE (Windows' app mode changes with "ImmersiveColorSet", High
// Contrast with SPI_SETHIGHCONTRAST) and WM_SYSCOLORCHANGE: the theme is
// decided again and shown at once when it changed.
void OnThemeSettingChange(HWND mainWindow);

// The radio check of the Theme submenu on `choice`'s item.
void ShowThemeChoiceInMenu(HMENU menu, ThemeChoice choice);

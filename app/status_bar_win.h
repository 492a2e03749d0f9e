// The main window's status bar: the article of the book's count, its
// section and how far the screen is into it (app/reading_status.h), shown
// by default and switched with View > Status Bar. A standard status
// control, so screen readers read it as any status bar.
#pragma once

#include <windows.h>

#include <cstdint>

// Creates the bar when it is to be shown (appState.reading.statusBarShown).
void CreateStatusBar(HWND mainWindow);

void DestroyStatusBar();

// The bar's height in pixels; 0 while it is not shown.
std::int32_t StatusBarHeight();

// Places the bar along the bottom of the client area after WM_SIZE.
void PlaceStatusBar();

// Shows the screen view's place; once per article the section is looked up.
void UpdateStatusBar();

// The bar's font at the window's DPI (after WM_DPICHANGED).
void ScaleStatusBar(HWND mainWindow);

// View > Status Bar: shown or hidden, kept, and the view laid out again.
void ToggleStatusBar(HWND mainWindow);

// Full screen hides the bar without changing the setting, and gives it back.
void HideStatusBarForFullScreen(bool hidden);

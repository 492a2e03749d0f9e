// The screen view and the single path by which the article on screen changes.
#pragma once

#include <windows.h>

#include <cstdint>

#include "view/reading_place.h"

// Creates appState.screenView on the main window's device context, on
// currentArticle at lastPosition. 0, or 1 when the view cannot be created.
int CreateScreenView(HWND mainWindow);

// WM_DPICHANGED: the toolbar drawn for the new DPI, the view's fonts made
// anew, the window moved to the rectangle Windows suggests, and the view laid
// out again with the same text on its top row.
void ChangeScreenDpi(HWND mainWindow, std::int32_t dpi, const RECT& suggested);

// The view in the area under the toolbar and above the status bar (as they
// are now, one gutter in), laid out again with `place` on its top row, and
// painted.
void RefitScreenView(HWND mainWindow, ReadingPlace place);

// Releases the screen view's device context (the view itself goes with the
// settings at shut-down).
void ReleaseScreenViewDC(HWND mainWindow);

// Makes `article` current and shows it from its first row, keeping the place
// left for Back: 0, or 1 when it cannot be loaded (the previous article stays
// on screen).
int GoToArticle(HWND window, std::uint16_t article);

// GoToArticle on the article `delta` places away, wrapping around the book.
int StepArticle(HWND window, int delta);

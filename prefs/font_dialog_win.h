// Dialog 105 "Choose Font": typeface, size and letter base of the reading
// text, with a live sample.
#pragma once

#include <windows.h>

#include "base/app_state.h"

inline constexpr int FontDialogResource = 105;

// The dialog procedure of template 105; the dialog's parameter is the
// FontSettings to edit.
INT_PTR CALLBACK FontDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Runs the dialog modally over `owner` on `font`: IDOK when the user
// pressed OK (the settings hold the choice), otherwise IDCANCEL.
int RunFontDialog(HWND owner, FontSettings* font);

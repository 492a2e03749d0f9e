// The chooser dialog (DIALOG 118, "Choose Section"): the table of contents
// as a tree on the dialog's own device context, with its vertical scroll bar.
#pragma once

#include <windows.h>

#include <cstdint>

#include "base/app_state.h"

struct ChooserView;
struct PageTheme;

// Runs the dialog over `owner`. Returns the article clicked, the current
// article (Return) or 0 (Escape, the close box).
std::uint16_t ChooseArticle(HWND owner, std::uint16_t currentArticle, const FontSettings* font);

INT_PTR CALLBACK ChooserDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// The open chooser's view and the article Return would pick; null and 0
// while no chooser is open.
const ChooserView* OpenChooserView();
std::uint16_t ChooserArticle();

// Called with the dialog once it is open; the shell sets it to serve screen
// readers.
extern void (*chooserOpenedHook)(HWND dialog);

// The colours the chooser is drawn in (the page's; the shell sets it and
// keeps it alive); null draws in Light. After a change of the colours,
// ShowChooserTheme shows them in an open chooser at once.
extern const PageTheme* chooserTheme;
void ShowChooserTheme();

// Range 0 to maxTopRow, position topRow; a range of 0 to 0 hides the bar.
void UpdateTocScrollBar();

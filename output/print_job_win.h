// Printing the current article: the page set-up dialog, the printer's device
// context and the print job around the pages.
#pragma once

#include <windows.h>

#include "output/print_page_area.h"

struct TextView;

// The device mode that the page set-up dialog returned last in this run;
// offered to the dialog when the registry holds no usable "DevMode".
extern HGLOBAL rememberedDevMode;

// A settings value in a new movable global memory block (unlocked), or
// `fallback`.
HGLOBAL ReadSettingGlobal(const char16_t* name, HGLOBAL fallback);

// Shows the page set-up dialog, creates the printer's device context and
// starts the document. Returns the context with the margins chosen, or null
// (after telling the user, where the described behaviour says so).
HDC StartPrintJob(const char16_t* documentName, PageMargins* margins);

// Ends the document and deletes the context.
void EndPrintJob(HDC dc);

// Command 40008: prints every line of the screen view's article.
void PrintArticle(TextView* screenView);

// Entry points of the commands whose dialogs and operations are built
// separately (chooser, search, font dialog, clipboard export, printing,
// About box, update check). Until then each one does nothing.
#pragma once

#include <windows.h>

#include <cstdint>

#include "base/app_state.h"

struct TextView;

// Command 116: the search dialog, modal over `owner`.
void RunSearchDialog(HWND owner);

// Command 117 and Return: the next hit of the stored search string.
void SearchNext(HWND window);

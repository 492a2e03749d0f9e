// Entry points of the commands whose dialogs and operations are built
// separately (chooser, search, font dialog, clipboard export, printing,
// About box, update check). Until then each one does nothing.
#pragma once

#include <windows.h>

#include <cstdint>

#include "base/app_state.h"

struct TextView;

// Command 119: the article chooser over `owner`. Returns the chosen article
// number, or 0 when none was chosen.
std::uint16_t ChooseArticle(HWND owner, std::uint16_t currentArticle, FontSettings* font);

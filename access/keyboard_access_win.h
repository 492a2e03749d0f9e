// The search dialog's keyboard picture as push buttons for screen readers.
#pragma once

#include <windows.h>

// Serves the keys on the dialog's keyboard picture (its SS_BITMAP static);
// a key's default action types it into the search box.
void ServeKeyboardAccess(HWND dialog);

// Empty until the chooser, search, font dialog, export, printing and About
// box are built; each of them replaces its entry point here.
#include "app/pending_dialogs_win.h"

void RunSearchDialog(HWND) {}

void SearchNext(HWND) {}

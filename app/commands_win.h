// The main window's commands: menu items, accelerators, toolbar buttons and
// the commands that other windows and a second start post to it.
#pragma once

#include <windows.h>

// Performs a command: 0 when the identifier was handled, 1 otherwise.
int RunCommand(HWND window, int command);

// The last command identifier RunCommand received (0: none yet).
int LastCommandRun();

// No dialog inside a dialog: a command that would open one of the reader's
// dialogs while another is open (a posted command, a second start, F1
// inside a dialog) brings the open one forward instead.
#pragma once

#include <windows.h>

// Whether `command` opens a dialog or a message box of the reader.
bool CommandOpensDialog(int command);

// True when one of the reader's modal dialogs is open over `main` (the
// main window is then disabled); that dialog is brought forward.
bool BringOpenDialogForward(HWND main);

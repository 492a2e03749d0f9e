// The driver's every-face-every-key action (faces_keys_win.cpp), and its
// finder of the reader's dialogs.
#pragma once

#include <windows.h>

#include <vector>

// Every face of the reader's font dialog with `units` typed into the sample
// box (round "sample"), or into the search box with each face as the
// reading face, with the key mapping on ("search") or off
// ("search-unmapped"). Prints the faces; 0 when the reader answered
// throughout, 3 when it stopped answering (a crash or a hang).
int EveryFaceEveryKey(HWND reader, const char* round, const std::vector<WPARAM>& units,
                      DWORD timeoutMs);

// The reader's visible dialog (class #32770 of `process`) that has the item
// `control`; null when none is open.
HWND VisibleDialogWithItem(DWORD process, int control);

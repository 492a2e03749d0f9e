// Answers the end-to-end driver's questions about the reader's state
// (app/state_probe_fields.h). Read-only: it changes nothing.
#pragma once

#include <windows.h>

// The registered message (0 when it could not be registered).
UINT StateProbeMessage();

LRESULT AnswerStateProbe(HWND window, WPARAM field, LPARAM argument = 0);

// What the two yardsticks of the first-paint benchmark (the minimal window and
// the parts window) share: one line of text as their first paint, the state
// message's rowsDrawn field answered with 1 once it is drawn, and the message
// loop.
#pragma once

#include <windows.h>

// Handles the state message, WM_PAINT (the line of text, `textTop` pixels
// down) and WM_DESTROY, and stores the answer in `result`; false for any
// other message.
bool HandleYardstickMessage(HWND window, UINT message, WPARAM wParam, int textTop, LRESULT* result);

// Runs the message loop until WM_QUIT; returns its exit code.
int RunYardstickLoop();

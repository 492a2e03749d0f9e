// Gives a window its accessible object without touching its window
// procedure: a subclass answers WM_GETOBJECT, lets the window see every
// other message, then looks whether a screen reader must be told of a
// change, and releases the object when the window goes.
#pragma once

#include <windows.h>

#include "access/accessible_object_win.h"

struct WindowAccess {
    AccessSource source;
    // After each message the window handled; null when nothing is announced.
    void (*afterMessage)(HWND window);
};

// `access` must outlive the window (a constant of the caller). False when
// the subclass cannot be installed; the window then has only the standard
// objects.
bool ServeAccessible(HWND window, const WindowAccess* access);

// One IAccessible object per window, made on the first WM_GETOBJECT for its
// client and answering every call from a fresh description of the window,
// so it never goes stale. The children are simple elements (child ids 1 to
// n) of that description.
#pragma once

#include <windows.h>

#include "access/accessible_tree.h"

struct AccessSource {
    AccessTree (*describe)(HWND window);
    // The default action of child `child`; null when nothing has one.
    void (*act)(HWND window, int child);
};

// WM_GETOBJECT: for OBJID_CLIENT the window's object through
// LresultFromObject (made once and kept), otherwise 0 so that the standard
// objects answer.
LRESULT AnswerAccessibleRequest(HWND window, WPARAM wParam, LPARAM lParam,
                                const AccessSource& source);

// The window goes: its object stops answering (RPC_E_DISCONNECTED), the
// references of other processes are dropped and the window's own released.
void ReleaseAccessibleObject(HWND window);

// Objects alive in this process (made and not yet released by everyone).
int LiveAccessibleObjects();

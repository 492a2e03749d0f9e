// The chooser dialog's accessible object: the tree as an outline.
#pragma once

#include <windows.h>

// Serves the outline of the open chooser on `dialog`, and announces the
// focused item (EVENT_OBJECT_FOCUS) as the keys move it and the shown
// items (EVENT_OBJECT_REORDER) when a section opens or closes.
void ServeChooserAccess(HWND dialog);

// Check marks of menu items: the Bookmark item (123) and Reverse (122).
#pragma once

#include <windows.h>

// With a non-zero setMode the item gets a check mark exactly when `state` is
// non-zero; with setMode 0 its check mark is toggled. The item's whole state
// is replaced. Returns 1 when the item carries a check mark afterwards.
int SetMenuCheck(HMENU menu, int setMode, UINT item, int state);

// SetMenuCheck on the window's menu, item 123, with IsBookmarked().
int UpdateBookmarkCheck(HWND mainWindow, int setMode);

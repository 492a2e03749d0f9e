// The "Highlights and Notes" window (Ctrl+Shift+H, Go menu): a modeless
// window over the main window with a virtual list of every highlight in
// book order. Return or a double click goes to the passage, Delete removes
// (asking once), F2 or "Edit Note..." edits the note, Ctrl+C and "Copy All" copy, Escape closes.
#pragma once

#include <windows.h>

// Opens the window over `owner`, or brings the open one forward.
void ShowHighlightsList(HWND owner);

// The open window, or null; its list's control identifier.
HWND HighlightsListWindow();
inline constexpr int HighlightsListId = 1;
inline constexpr int HighlightsCopyAllId = 2;
inline constexpr int HighlightsEditId = 3;

// Shows the store's rows again (after a change made elsewhere).
void RefreshHighlightsList();

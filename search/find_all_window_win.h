// The "Search Results" window of Find All: a modeless window over the main
// window with one list row per hit; Return or a double click on a row shows
// that hit, Escape closes the window.
#pragma once

#include <windows.h>

#include "search/find_all.h"

// Shows `found` (not empty) in the results window, creating it over `owner`
// or replacing what an open one shows, and puts the keyboard on its list.
void ShowSearchResults(HWND owner, FoundHits found);

// The open results window, or null.
HWND SearchResultsWindow();

// The list's control identifier inside the window.
inline constexpr int SearchResultsListId = 1;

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

// The colours of the list's rows (the page's; the shell sets it and keeps it
// alive); null shows them in Light. ShowSearchResultsTheme shows a change in
// an open window at once.
struct PageTheme;
extern const PageTheme* searchResultsTheme;
void ShowSearchResultsTheme();

// The list's control identifier inside the window.
inline constexpr int SearchResultsListId = 1;

// The bookmarked articles (appState.bookmarks): loaded from and saved to the
// registry value "Bookmarks", changed by the Bookmark command.
#pragma once

#include <cstdint>

inline constexpr char16_t BookmarksValueName[] = u"Bookmarks";
inline constexpr int BookmarkMenuItem = 123;

// Replaces the list with the stored one (entries before the first zero
// entry); no value: no list.
void LoadBookmarks();
// Writes the entries and their zero terminator; no list: two zero bytes.
void SaveBookmarks();
void FreeBookmarks();

// 1 if currentArticle is in the list, else 0.
int IsBookmarked();
// Appends currentArticle unless present (or 0, which ends the list);
// silently does nothing when memory for a larger array cannot be had.
void AddBookmark();
// Removes currentArticle from the list; the array is not shrunk.
void RemoveBookmark();
// Adds, or asks "Remove Bookmark?" (unless told not to ask again) and removes.
void ToggleBookmark(int bookmarked);

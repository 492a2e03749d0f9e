// What a search step asks of the shell above it: making the hit's article
// current and showing it in the main window. The Win32 shell installs one;
// tests install one that records the calls.
#pragma once

#include <cstdint>

class SearchShell {
  public:
    virtual ~SearchShell() = default;
    // SetCurrentArticle: stores the number; another article resets lastPosition.
    virtual void MakeArticleCurrent(std::uint16_t article) = 0;
    // Clears and redraws the main window's view and updates its scroll bar.
    virtual void RepaintView() = 0;
    // The Bookmark menu item's check mark follows the current article.
    virtual void UpdateBookmarkCheck() = 0;
};

// Installs the shell used by SearchNext; returns the previous one.
SearchShell* SetSearchShell(SearchShell* shell);
SearchShell* CurrentSearchShell();

// What a search step asks of the shell above it: making the hit's article
// current and showing it in the main window. The Win32 shell installs one;
// tests install one that records the calls.
#pragma once

#include <cstdint>

class SearchShell {
  public:
    virtual ~SearchShell() = default;
    // SetCurrentArticle: stores the number; another article resets lastPosition.
    // Called once the hit's article is laid out, before anything else of the
    // hit is shown (laying out keeps the view's top row, so the place on
    // screen is still the one the reader leaves).
    virtual void MakeArticleCurrent(std::uint16_t article) = 0;
    // A hit is about to be scrolled to: the place on screen is the one the
    // reader leaves, unless the hit's article was made current before.
    virtual void LeavingPlace() {}
    // The hit is on screen: the jump to it is over.
    virtual void HitShown() {}
    // Clears and redraws the main window's view and updates its scroll bar.
    virtual void RepaintView() = 0;
    // The Bookmark menu item's check mark follows the current article.
    virtual void UpdateBookmarkCheck() = 0;
};

// Installs the shell used by SearchNext; returns the previous one.
SearchShell* SetSearchShell(SearchShell* shell);
SearchShell* CurrentSearchShell();

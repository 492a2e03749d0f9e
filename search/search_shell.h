// What a search step asks of the shell above it: making the hit's article
// current and showing it in the main window. The Win32 shell installs one;
// tests install one that records the calls.
#pragma once

#include <cstdint>

class SearchShell {
  public:
    virtual ~SearchShell() = default;
    // A hit found earlier is about to be shown from another window: input
    // that the main window still holds back (a click waiting to page) runs
    // first, on the article it was given for.
    virtual void RunWaitingInput() {}
    // SetCurrentArticle: stores the number; another article resets lastPosition.
    // Called once the hit's article is laid out, before anything else of the
    // hit is shown.
    virtual void MakeArticleCurrent(std::uint16_t article) = 0;
    // A hit's article is about to be laid out on the view, or the hit is
    // about to be scrolled to: the place on screen is the one the reader
    // leaves, unless it was noted before in the same step.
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

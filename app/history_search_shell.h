// The search shell's part in the history of places: a hit's article made
// current, and every hit shown kept as a jump (Search, Search Again, and
// anything else that shows a hit as they do). The main window's shell adds
// the painting; tests add a record of the calls.
#pragma once

#include "search/search_shell.h"

class HistorySearchShell : public SearchShell {
  public:
    void MakeArticleCurrent(std::uint16_t article) override;
    void LeavingPlace() override;
    void HitShown() override;

  protected:
    // After a hit was kept: the Go menu's Back and Forward follow.
    virtual void HistoryChanged() {}
};

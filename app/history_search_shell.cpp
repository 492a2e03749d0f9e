#include "app/history_search_shell.h"

#include "app/current_article.h"
#include "app/jump_history.h"

void HistorySearchShell::MakeArticleCurrent(std::uint16_t article) {
    NotePlaceLeft();
    SetCurrentArticle(article);
}

void HistorySearchShell::LeavingPlace() {
    NotePlaceLeft();
}

void HistorySearchShell::HitShown() {
    RecordNotedJump();
    HistoryChanged();
}

#include "app/current_article.h"

#include "base/app_state.h"
#include "base/book_constants.h"

void SetCurrentArticle(std::uint16_t article) {
    Settings& settings = appState.settings;
    if (article == 0) {
        if (settings.currentArticle == 0) {
            settings.currentArticle = FirstArticle;
            settings.lastPosition = 0;
        }
        return;
    }
    if (article != settings.currentArticle) {
        settings.currentArticle = article;
        settings.lastPosition = 0;
    }
}

std::uint16_t SteppedArticle(std::uint16_t current, int delta) {
    const int next = static_cast<int>(current) + delta;
    if (next > LastArticle()) {
        return FirstArticle;
    }
    if (next < FirstArticle) {
        return LastArticle();
    }
    return static_cast<std::uint16_t>(next);
}

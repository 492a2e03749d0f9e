#include "app/article_display.h"

#include "app/current_article.h"
#include "base/app_state.h"
#include "content/load_article.h"
#include "view/text_view.h"

int LoadArticleIntoView(TextView* view, std::uint16_t article) {
    const std::uint16_t previous = appState.settings.currentArticle;
    SetCurrentArticle(article);
    ArticleText text = LoadArticle(appState.settings.currentArticle, nullptr);
    if (!text) {
        appState.settings.currentArticle = previous;
        return 1;
    }
    if (view != nullptr) {
        LayoutArticle(view, &text, true);
        view->topRow = 0;
    }
    return 0;
}

int LayOutFirstArticle(TextView* view) {
    ArticleText text = LoadArticle(appState.settings.currentArticle, nullptr);
    if (!text) {
        return 1;
    }
    LayoutArticle(view, &text, false);
    view->topRow = appState.settings.lastPosition;
    return 0;
}

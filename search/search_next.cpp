#include "search/search_next.h"

#include "base/book_constants.h"
#include "base/message_box.h"
#include "content/load_article.h"
#include "search/find_in_text.h"
#include "search/search_position.h"
#include "search/search_shell.h"
#include "view/text_view.h"

namespace {

SearchShell* installedShell = nullptr;

// The articles after `current`, wrapping from the last to the first and
// ending before `current`; with no current article, 1 to the last.
std::uint16_t FollowingArticle(std::uint16_t article) {
    return article >= LastArticle() ? 1 : static_cast<std::uint16_t>(article + 1);
}

// Lays a found article out on the view and makes it current. False when the
// view does not take it (the text is then released with `text`). The place
// left is noted first, while the view still shows its text.
bool TakeFoundArticle(TextView* view, ArticleText* text, std::uint16_t article) {
    if (installedShell != nullptr) {
        installedShell->LeavingPlace();
    }
    if (LayoutArticle(view, text, true) != 0) {
        return false;
    }
    if (installedShell != nullptr) {
        installedShell->MakeArticleCurrent(article);
    }
    return true;
}

// The next hit in the articles after the current one, laid out on the view.
// Without a valid current article the walk runs from the first to the last.
TextHit SearchFollowingArticles(TextView* view) {
    std::uint16_t current = appState.settings.currentArticle;
    if (current > LastArticle()) {
        current = 0;
    }
    std::uint16_t article = current;
    for (;;) {
        if (current == 0 && article == LastArticle()) {
            return {};
        }
        article = FollowingArticle(article);
        if (article == current) {
            return {};
        }
        ArticleText text = LoadArticle(article, nullptr);
        if (!text) {
            continue;
        }
        const TextHit hit = FindInText(text, 0);
        if (hit && TakeFoundArticle(view, &text, article)) {
            return hit;
        }
    }
}

bool HitLiesInText(const ArticleText& text, const TextHit& hit) {
    return hit.position < text.length && hit.length > 0 && hit.length <= hit.position;
}

void ShowHit(TextView* view, const TextHit& hit) {
    if (installedShell != nullptr) {
        installedShell->LeavingPlace();
    }
    ScrollToOffset(view, hit.position);
    if (installedShell != nullptr) {
        installedShell->RepaintView();
    }
    view->highlightStart = static_cast<std::uint16_t>(hit.position - hit.length + 1);
    view->highlightEnd = static_cast<std::uint16_t>(hit.position + 1);
    DrawView(view, true);
    if (installedShell != nullptr) {
        installedShell->UpdateBookmarkCheck();
    }
    DrawTitleBox(view);
    if (installedShell != nullptr) {
        installedShell->HitShown();
    }
}

}  // namespace

SearchShell* SetSearchShell(SearchShell* shell) {
    SearchShell* previous = installedShell;
    installedShell = shell;
    return previous;
}

SearchShell* CurrentSearchShell() {
    return installedShell;
}

int SearchNext(WindowHandle owner) {
    TextView* view = appState.screenView;
    if (appState.settings.searchString[0] == 0 || view == nullptr) {
        return 0;
    }
    TextHit hit;
    if (view->text) {
        hit = FindInText(view->text, SearchStart(*view));
    }
    if (!hit) {
        hit = SearchFollowingArticles(view);
    }
    if (!hit && view->text) {
        hit = FindInText(view->text, 0);
    }
    if (!hit) {
        ShowNotFound(owner);
        return 0;
    }
    ShowHit(view, hit);
    return 1;
}

int ShowHitInArticle(std::uint16_t article, const TextHit& hit) {
    if (SearchShell* shell = CurrentSearchShell(); shell != nullptr) {
        shell->RunWaitingInput();
    }
    TextView* view = appState.screenView;
    if (view == nullptr || !hit || article < 1 || article > LastArticle()) {
        return 0;
    }
    if (article != appState.settings.currentArticle || !view->text) {
        ArticleText text = LoadArticle(article, nullptr);
        if (!text || !HitLiesInText(text, hit) || !TakeFoundArticle(view, &text, article)) {
            return 0;
        }
    } else if (!HitLiesInText(view->text, hit)) {
        return 0;
    }
    ShowHit(view, hit);
    return 1;
}

void ShowNotFound(WindowHandle owner) {
    ShowMessage(owner, u"Not Found!", WindowTitle(), MessageOk);
}

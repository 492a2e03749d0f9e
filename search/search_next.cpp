#include "search/search_next.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "base/book_constants.h"
#include "base/message_box.h"
#include "content/load_article.h"
#include "content/uncompress.h"
#include "search/book_walk.h"
#include "search/find_in_text.h"
#include "search/match_backward.h"
#include "search/search_position.h"
#include "search/search_shell.h"
#include "search/stored_text.h"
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

// The articles after the current one, searched on the walk's workers and
// taken in the walk's order: the first hit that the view takes is laid out.
class FollowingWalk : public WalkSteps {
  public:
    FollowingWalk(const ResourceSource& source, std::vector<std::uint16_t> articles)
        : source_(source), articles_(std::move(articles)), slots_(WalkSlots(articles_.size())) {
        const std::uint8_t* stored = appState.settings.searchString;
        patternLength_ = PatternLength(stored);
        std::copy(stored, stored + patternLength_, pattern_);
    }

    std::size_t Count() const { return articles_.size(); }
    TextHit Found() const { return found_; }

    bool Work(std::size_t index, std::size_t slot) override {
        Slot& into = slots_[slot];
        into.error = 0;
        into.hit = {};
        into.text = LoadArticleQuietly(source_, articles_[index], &into.error);
        if (into.text) {
            into.hit = FindInText(into.text, 0, pattern_, patternLength_, marks_);
            if (!into.hit) {
                into.text = {};
            }
        }
        return static_cast<bool>(into.hit);
    }
    bool Take(std::size_t index, std::size_t slot, bool worked) override {
        if (!worked) {
            Work(index, slot);
        }
        Slot& from = slots_[slot];
        if (from.error == ErrorBadStream) {
            ShowBufferError();
        }
        // The view is asked for anew: the window's messages ran meanwhile.
        TextView* view = appState.screenView;
        if (view == nullptr) {
            from.text = {};
            return false;
        }
        if (from.hit && TakeFoundArticle(view, &from.text, articles_[index])) {
            found_ = from.hit;
            return false;
        }
        from.text = {};
        return true;
    }
    void Drop(std::size_t slot) override { slots_[slot].text = {}; }

  private:
    struct Slot {
        ArticleText text;  // held only when it has a hit
        TextHit hit;
        std::int32_t error = 0;
    };
    const ResourceSource& source_;
    const std::vector<std::uint16_t> articles_;
    std::uint8_t pattern_[MaxPatternLength] = {};
    std::int32_t patternLength_ = 0;
    const std::u16string marks_{SearchStringMarks()};
    std::vector<Slot> slots_;
    TextHit found_;
};

// The articles after the current one in the step's order, wrapping from the
// last to the first; without a valid current article, the first to the last.
std::vector<std::uint16_t> FollowingArticles() {
    std::uint16_t current = appState.settings.currentArticle;
    if (current > LastArticle()) {
        current = 0;
    }
    std::vector<std::uint16_t> articles;
    for (std::uint16_t article = current;;) {
        if (current == 0 && article == LastArticle()) {
            break;
        }
        article = FollowingArticle(article);
        if (article == current) {
            break;
        }
        articles.push_back(article);
    }
    return articles;
}

// The next hit in the articles after the current one, laid out on the view.
// Stopped by the reader: `stopped`, nothing changed.
TextHit SearchFollowingArticles(WindowHandle owner, bool* stopped) {
    const ResourceSource* source = CurrentResourceSource();
    if (source == nullptr) {
        return {};
    }
    FollowingWalk walk(*source, FollowingArticles());
    const WalkEnd end = RunWalk(walk.Count(), &walk, owner);
    *stopped = end == WalkEnd::Stopped || end == WalkEnd::Busy;
    return walk.Found();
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
    if (appState.settings.searchString[0] == 0 || view == nullptr || WalkIsRunning()) {
        return 0;
    }
    TextHit hit;
    if (view->text) {
        hit = FindInText(view->text, SearchStart(*view));
    }
    if (!hit) {
        bool stopped = false;
        hit = SearchFollowingArticles(owner, &stopped);
        // The window's messages ran during the walk: the view may be gone.
        view = appState.screenView;
        if (stopped || view == nullptr) {
            return 0;
        }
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

#include "app/jump_history.h"

#include <algorithm>

#include "app/article_display.h"
#include "base/app_state.h"
#include "view/reading_place.h"
#include "view/text_view.h"

namespace {

PlaceHistory history;
Place noted;
bool hasNote = false;

// The row at which `place` shows its text again: its own row while that row
// still begins with the kept byte (the layout is the one it was kept in),
// else the row of the line that holds the byte now.
std::uint16_t RowOfKeptPlace(TextView& view, const Place& place) {
    view.topRow = std::min(place.topRow, view.maxTopRow);
    if (!place.textKnown) {
        return view.topRow;
    }
    const ReadingPlace there = PlaceOfTopRow(view);
    if (there.known && there.offset == place.textOffset) {
        return view.topRow;
    }
    return RowOfPlace(view, {true, place.textOffset});
}

// Shows `place` on the screen view: 0, or 1 when its article cannot be
// loaded (nothing changed then).
int ShowPlace(Place place) {
    TextView* view = appState.screenView;
    if (view == nullptr || place.article != appState.settings.currentArticle) {
        if (LoadArticleIntoView(view, place.article) != 0) {
            return 1;
        }
    }
    if (view != nullptr) {
        view->topRow = RowOfKeptPlace(*view, place);
        view->highlightStart = 0;
        view->highlightEnd = 0;
    }
    return 0;
}

}  // namespace

PlaceHistory& JumpHistory() {
    return history;
}

Place ScreenPlace() {
    const TextView* view = appState.screenView;
    if (view == nullptr) {
        return {appState.settings.currentArticle, 0};
    }
    const ReadingPlace text = PlaceOfTopRow(*view);
    return {appState.settings.currentArticle, view->topRow, text.known, text.offset};
}

int JumpToArticle(std::uint16_t article) {
    const Place left = ScreenPlace();
    if (LoadArticleIntoView(appState.screenView, article) != 0) {
        return 1;
    }
    history.RecordJump(left, ScreenPlace());
    return 0;
}

void NotePlaceLeft() {
    if (!hasNote) {
        noted = ScreenPlace();
        hasNote = true;
    }
}

void RecordNotedJump() {
    if (hasNote) {
        history.RecordJump(noted, ScreenPlace());
        hasNote = false;
    }
}

bool StepThroughHistory(int direction) {
    if (direction == 0) {
        return false;
    }
    const Place current = ScreenPlace();
    Place target;
    const bool found =
        direction < 0 ? history.Back(current, &target) : history.Forward(current, &target);
    if (!found) {
        return false;
    }
    if (ShowPlace(target) != 0) {
        // Undo the step: the place stays where it was kept.
        Place undone;
        if (direction < 0) {
            history.Forward(target, &undone);
        } else {
            history.Back(target, &undone);
        }
        return false;
    }
    return true;
}

void ClearJumpHistory() {
    history.Clear();
    hasNote = false;
}

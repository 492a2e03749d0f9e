#include "access/article_access_win.h"

#include "access/article_model.h"
#include "access/window_access_win.h"
#include "base/app_state.h"

namespace {

// What the screen reader was last told about.
ScreenMark announced;

ScreenMark CurrentMark() {
    return MarkScreen(appState.screenView, appState.settings.currentArticle);
}

AccessTree DescribeScreen(HWND) {
    return DescribeArticle(appState.screenView);
}

void AnnounceChanges(HWND window) {
    const ScreenMark now = CurrentMark();
    const ScreenChange change = CompareScreens(announced, now);
    announced = now;
    if (change.name) {
        NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, window, OBJID_CLIENT, CHILDID_SELF);
    }
    if (change.value) {
        NotifyWinEvent(EVENT_OBJECT_VALUECHANGE, window, OBJID_CLIENT, CHILDID_SELF);
    }
}

constexpr WindowAccess ArticleAccess{{DescribeScreen, nullptr}, AnnounceChanges};

}  // namespace

void ServeArticleAccess(HWND mainWindow) {
    announced = CurrentMark();
    ServeAccessible(mainWindow, &ArticleAccess);
}

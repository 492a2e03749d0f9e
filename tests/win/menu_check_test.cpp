// Check marks on a real menu, and the Bookmark question in a real message box.
#include "app/menu_check_win.h"

#include <gtest/gtest.h>
#include <windows.h>

#include "base/app_state.h"
#include "base/message_box_win.h"
#include "prefs/bookmarks.h"
#include "tests/win/support/dialog_watcher.h"
#include "tests/win/support/test_window.h"

namespace {

// Checks the check marks on a real menu bar, first through SetMenuCheck alone and then through the
// Bookmark command. Menu states are read back with Windows calls, so both the returned value and
// the menu itself are verified. The bookmark tests hang the menu on a real window and change the
// current article in the shared application state. The last test answers the remove question with
// a dialog watcher.
constexpr UINT ReverseItem = 122;

// A "&Go" menu with Bookmark (123) and Reverse (122), in a menu bar.
HMENU CreateTestMenuBar() {
    HMENU go = CreatePopupMenu();
    AppendMenuW(go, MF_STRING, BookmarkMenuItem, L"&Bookmark");
    AppendMenuW(go, MF_STRING, ReverseItem, L"Re&verse");
    HMENU bar = CreateMenu();
    // The popup now belongs to the bar, so destroying the bar destroys both, and lookups by
    // command on the bar find the popup's items.
    AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(go), L"&Go");
    return bar;
}

// FALSE means the item is looked up by command and not by position. The struct starts zeroed, so
// an item that is not found reads as state 0.
UINT ItemState(HMENU menu, UINT item) {
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_STATE;
    GetMenuItemInfoW(menu, item, FALSE, &info);
    return info.fState;
}

class MenuCheckTest : public testing::Test {
  protected:
    void SetUp() override { ResetAppState(); }
    void TearDown() override {
        // The bookmarks are freed while the application state still refers to them; the reset
        // comes after.
        FreeBookmarks();
        ResetAppState();
    }
};

TEST_F(MenuCheckTest, SetAndToggleModes) {
    HMENU menu = CreateTestMenuBar();
    const struct {
        const char* what;
        int setMode;
        int state;
        int result;
    } steps[] = {
        {"set on", 1, 1, 1},        {"set on again", 1, 7, 1},
        {"set off", 1, 0, 0},       {"toggle on", 0, 0, 1},
        {"toggle off", 0, 1, 0},    {"toggle on, state ignored", 0, 0, 1},
        {"set off again", 1, 0, 0},
    };
    for (const auto& step : steps) {
        // In mode 1 any nonzero state checks the item, so 7 gives 1. In mode 0 the present mark is
        // flipped and the state is ignored.
        EXPECT_EQ(SetMenuCheck(menu, step.setMode, ReverseItem, step.state), step.result)
            << step.what;
        const bool checked = (GetMenuState(menu, ReverseItem, MF_BYCOMMAND) & MF_CHECKED) != 0;
        EXPECT_EQ(checked, step.result == 1) << step.what;
        EXPECT_EQ(GetMenuState(menu, BookmarkMenuItem, MF_BYCOMMAND) & MF_CHECKED, 0u)
            << "the other item is left alone: " << step.what;
    }
    DestroyMenu(menu);
}

TEST_F(MenuCheckTest, TheWholeItemStateIsReplaced) {
    HMENU menu = CreateTestMenuBar();
    EnableMenuItem(menu, ReverseItem, MF_BYCOMMAND | MF_GRAYED);
    ASSERT_NE(ItemState(menu, ReverseItem) & MFS_GRAYED, 0u);
    EXPECT_EQ(SetMenuCheck(menu, 1, ReverseItem, 1), 1);
    // Compared as a whole, not by one bit: the grey set above must be gone, leaving only the check
    // mark.
    EXPECT_EQ(ItemState(menu, ReverseItem), static_cast<UINT>(MFS_CHECKED));
    DestroyMenu(menu);
}

TEST_F(MenuCheckTest, AMissingItemHasNoCheckMark) {
    HMENU menu = CreateTestMenuBar();
    EXPECT_EQ(SetMenuCheck(menu, 1, 999, 1), 0);
    EXPECT_EQ(SetMenuCheck(menu, 0, 999, 0), 0);
    EXPECT_EQ(SetMenuCheck(nullptr, 1, ReverseItem, 1), 0);
    DestroyMenu(menu);
}

TEST_F(MenuCheckTest, BookmarkCheckFollowsTheCurrentArticle) {
    // There is no DestroyMenu at the end of this test because Windows destroys a window's menu
    // together with the window.
    TestWindow window(50, 50, 300, 200, CreateTestMenuBar());
    HMENU menu = GetMenu(window.get());
    ASSERT_NE(menu, nullptr);
    appState.settings.currentArticle = 10;
    AddBookmark();
    const struct {
        std::uint16_t article;
        int setMode;
        int result;
    } steps[] = {{10, 1, 1}, {11, 1, 0}, {10, 1, 1}, {10, 0, 0}, {11, 0, 1}};
    for (const auto& step : steps) {
        appState.settings.currentArticle = step.article;
        // Only article 10 is marked. Mode 1 follows that, while mode 0 just flips the mark: it
        // clears it on 10 and then sets it on 11.
        EXPECT_EQ(UpdateBookmarkCheck(window.get(), step.setMode), step.result) << step.article;
        EXPECT_EQ((GetMenuState(menu, BookmarkMenuItem, MF_BYCOMMAND) & MF_CHECKED) != 0,
                  step.result == 1);
    }
}

// The Bookmark command: ToggleBookmark, then the check mark in set mode.
int RunBookmarkCommand(HWND window) {
    ToggleBookmark(IsBookmarked());
    return UpdateBookmarkCheck(window, 1);
}

TEST_F(MenuCheckTest, TheRemoveQuestionInARealMessageBox) {
    Win32MessagePresenter presenter;
    MessagePresenter* previous = SetMessagePresenter(&presenter);
    TestWindow window(50, 50, 300, 200, CreateTestMenuBar());
    appState.mainWindow = window.get();
    appState.settings.currentArticle = 1;
    EXPECT_EQ(RunBookmarkCommand(window.get()), 1) << "marking asks nothing";

    // Each watcher is created before the command, because the message box holds up the call until
    // it is answered.
    DialogWatcher no(IDNO);
    EXPECT_EQ(RunBookmarkCommand(window.get()), 1) << "No keeps the mark";
    const SeenDialog askedNo = no.Result();
    ASSERT_TRUE(askedNo.found) << "no question appeared";
    EXPECT_EQ(askedNo.caption, L"Bookmark");
    EXPECT_EQ(askedNo.text, L"Remove Bookmark?\n\nCancel - Don't ask again");

    DialogWatcher cancel(IDCANCEL);
    EXPECT_EQ(RunBookmarkCommand(window.get()), 0) << "Cancel removes the mark";
    EXPECT_TRUE(cancel.Result().found);
    EXPECT_TRUE(appState.skipRemoveQuestion);

    // No watcher waits here: the first call marks the article again, and the second must remove
    // the mark without opening a box.
    EXPECT_EQ(RunBookmarkCommand(window.get()), 1);
    EXPECT_EQ(RunBookmarkCommand(window.get()), 0) << "removed without a question";
    EXPECT_EQ(appState.bookmarks.count, 0);
    SetMessagePresenter(previous);
}

}  // namespace

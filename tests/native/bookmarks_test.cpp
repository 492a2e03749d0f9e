#include "prefs/bookmarks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "prefs/settings.h"
#include "prefs/stored_values.h"
#include "tests/native/support/settings_fixture.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using Entries16 = std::vector<std::uint16_t>;
using BookmarksTest = SettingsTest;

void MarkArticle(std::uint16_t article) {
    appState.settings.currentArticle = article;
    ToggleBookmark(IsBookmarked());
}

TEST_F(BookmarksTest, StoredFormat) {
    const struct {
        const char* what;
        Entries16 added;
        Bytes stored;
    } cases[] = {
        {"5 and 260", {5, 260}, {0x05, 0x00, 0x04, 0x01, 0x00, 0x00}},
        {"the empty set", {}, {0x00, 0x00}},
        {"article 1", {1}, {0x01, 0x00, 0x00, 0x00}},
        {"292 and 31", {292, 31}, {0x24, 0x01, 0x1F, 0x00, 0x00, 0x00}},
    };
    for (const auto& c : cases) {
        for (std::uint16_t article : c.added) {
            appState.settings.currentArticle = article;
            AddBookmark();
        }
        SaveBookmarks();
        EXPECT_EQ(Stored(u"Bookmarks"), c.stored) << c.what;
        EXPECT_EQ(store.Find(SettingsKeyPath(), u"Bookmarks")->type, ValueTypeBinary);
        FreeBookmarks();
    }
}

TEST_F(BookmarksTest, FirstRunBookmarkOnArticleOneIsStoredAsFourBytes) {
    LoadSettings();
    appState.settings.currentArticle = 1;  // what start-up makes of article 0
    MarkArticle(1);
    EXPECT_EQ(IsBookmarked(), 1);
    Shutdown();
    EXPECT_EQ(Stored(u"Bookmarks"), (Bytes{1, 0, 0, 0}));
}

TEST_F(BookmarksTest, LoadedValues) {
    const struct {
        const char* what;
        bool present;
        Bytes stored;
        bool hasList;
        Entries16 entries;
    } cases[] = {
        {"absent", false, {}, false, {}},
        {"5 and 260", true, {5, 0, 4, 1, 0, 0}, true, {5, 260}},
        {"empty set", true, {0, 0}, true, {}},
        {"no bytes", true, {}, true, {}},
        {"no terminator", true, {9, 0, 8, 0}, true, {9, 8}},
        {"entries after a zero entry", true, {9, 0, 0, 0, 8, 0, 0, 0}, true, {9}},
        {"odd length", true, {9, 0, 8, 0, 7}, true, {9, 8}},
        {"one byte", true, {9}, true, {}},
    };
    for (const auto& c : cases) {
        MemorySettingsStore fresh;
        SettingsStore* previous = SetSettingsStore(&fresh);
        if (c.present)
            fresh.Put(SettingsKeyPath(), u"Bookmarks", ValueTypeBinary, c.stored);
        LoadBookmarks();
        SetSettingsStore(previous);
        EXPECT_EQ(appState.bookmarks.entries != nullptr, c.hasList) << c.what;
        EXPECT_EQ(Entries(), c.entries) << c.what;
        FreeBookmarks();
    }
}

TEST_F(BookmarksTest, LoadingReplacesTheEarlierList) {
    appState.settings.currentArticle = 4;
    AddBookmark();
    store.Put(SettingsKeyPath(), u"Bookmarks", ValueTypeBinary, {6, 0, 0, 0});
    LoadBookmarks();
    EXPECT_EQ(Entries(), Entries16{6});
}

TEST_F(BookmarksTest, OrderIsKeptOnAddAndRemove) {
    for (std::uint16_t article : {7, 3, 200, 3, 7}) {  // the second 3 and 7 are no-ops
        appState.settings.currentArticle = article;
        AddBookmark();
    }
    EXPECT_EQ(Entries(), (Entries16{7, 3, 200}));
    appState.settings.currentArticle = 7;
    RemoveBookmark();
    EXPECT_EQ(Entries(), (Entries16{3, 200}));
    appState.settings.currentArticle = 5;
    RemoveBookmark();
    EXPECT_EQ(Entries(), (Entries16{3, 200})) << "removing an unmarked article changes nothing";
    appState.settings.currentArticle = 1;
    AddBookmark();
    EXPECT_EQ(Entries(), (Entries16{3, 200, 1}));
}

TEST_F(BookmarksTest, RemovingTheOnlyBookmarkLeavesAnEmptyList) {
    appState.settings.currentArticle = 12;
    AddBookmark();
    RemoveBookmark();
    ASSERT_NE(appState.bookmarks.entries, nullptr);
    EXPECT_EQ(appState.bookmarks.count, 0);
    EXPECT_EQ(appState.bookmarks.entries[0], 0);
    SaveBookmarks();
    EXPECT_EQ(Stored(u"Bookmarks"), (Bytes{0, 0}));
}

TEST_F(BookmarksTest, RemovingWithoutAListDoesNothing) {
    appState.settings.currentArticle = 12;
    RemoveBookmark();
    EXPECT_EQ(appState.bookmarks.entries, nullptr);
    EXPECT_EQ(IsBookmarked(), 0);
}

TEST_F(BookmarksTest, RemovingDropsEveryCopyOfAStoredDuplicate) {
    store.Put(SettingsKeyPath(), u"Bookmarks", ValueTypeBinary, {4, 0, 9, 0, 4, 0, 0, 0});
    LoadBookmarks();
    appState.settings.currentArticle = 4;
    RemoveBookmark();
    EXPECT_EQ(Entries(), Entries16{9});
}

TEST_F(BookmarksTest, IsBookmarkedFollowsTheCurrentArticle) {
    store.Put(SettingsKeyPath(), u"Bookmarks", ValueTypeBinary, {5, 0, 4, 1, 0, 0});
    LoadBookmarks();
    const struct {
        std::uint16_t article;
        int marked;
    } cases[] = {{5, 1}, {260, 1}, {4, 0}, {0, 0}, {1, 0}, {292, 0}};
    for (const auto& c : cases) {
        appState.settings.currentArticle = c.article;
        EXPECT_EQ(IsBookmarked(), c.marked) << c.article;
    }
}

TEST_F(BookmarksTest, TheQuestionAndItsAnswers) {
    const struct {
        const char* what;
        int answer;
        bool stays;
        bool skipAfter;
    } cases[] = {
        {"Yes", AnswerYes, false, false},
        {"No", AnswerNo, true, false},
        {"Cancel", AnswerCancel, false, true},
        {"a failed box", 0, true, false},
    };
    for (const auto& c : cases) {
        RecordingPresenter local;
        appState.skipRemoveQuestion = false;
        appState.mainWindow = reinterpret_cast<WindowHandle>(0x1234);
        appState.settings.currentArticle = 30;
        AddBookmark();
        local.answers.push_back(c.answer);
        ToggleBookmark(IsBookmarked());
        ASSERT_EQ(local.shown.size(), 1u) << c.what;
        const ShownMessage& shown = local.shown[0];
        EXPECT_EQ(shown.text, u"Remove Bookmark?\n\nCancel - Don't ask again");
        EXPECT_EQ(shown.caption, u"Bookmark");
        EXPECT_EQ(shown.style, MessageYesNoCancel);
        EXPECT_EQ(shown.owner, appState.mainWindow);
        EXPECT_EQ(IsBookmarked(), c.stays ? 1 : 0) << c.what;
        EXPECT_EQ(appState.skipRemoveQuestion, c.skipAfter) << c.what;
        FreeBookmarks();
    }
}

TEST_F(BookmarksTest, AfterCancelNoQuestionIsAskedAgain) {
    MarkArticle(8);
    MarkArticle(9);
    appState.settings.currentArticle = 8;
    presenter.answers.push_back(AnswerCancel);
    ToggleBookmark(IsBookmarked());
    EXPECT_EQ(Entries(), Entries16{9});
    appState.settings.currentArticle = 9;
    ToggleBookmark(IsBookmarked());
    EXPECT_EQ(presenter.shown.size(), 1u);
    EXPECT_EQ(Entries(), Entries16{});
}

TEST_F(BookmarksTest, ArticleZeroIsNeverAnEntry) {
    MarkArticle(8);
    appState.settings.currentArticle = 0;
    AddBookmark();
    EXPECT_EQ(Entries(), Entries16{8});
}

TEST_F(BookmarksTest, AddingAsksNothing) {
    MarkArticle(8);
    EXPECT_TRUE(presenter.shown.empty());
    EXPECT_EQ(Entries(), Entries16{8});
}

TEST_F(BookmarksTest, AFullListTakesNoMore) {
    Bytes stored;
    for (std::uint32_t i = 0; i < MaxBookmarkCount; ++i) {
        stored.push_back(static_cast<std::uint8_t>(1 + i % 250));
        stored.push_back(static_cast<std::uint8_t>(1 + i / 250));
    }
    store.Put(SettingsKeyPath(), u"Bookmarks", ValueTypeBinary, stored);
    LoadBookmarks();
    ASSERT_EQ(appState.bookmarks.count, MaxBookmarkCount);
    appState.settings.currentArticle = 0xFFFF;  // not in the list
    AddBookmark();
    EXPECT_EQ(appState.bookmarks.count, MaxBookmarkCount);
    EXPECT_EQ(IsBookmarked(), 0);
    SaveBookmarks();
    EXPECT_EQ(Stored(u"Bookmarks").size(), 2 * (MaxBookmarkCount + 1));
}

}  // namespace

#include "prefs/bookmarks.h"

#include <bit>
#include <cstdlib>
#include <cstring>

#include "base/alloc_or_quit.h"
#include "base/app_state.h"
#include "base/message_box.h"
#include "prefs/registry_ops.h"
#include "prefs/stored_values.h"

static_assert(std::endian::native == std::endian::little,
              "bookmark entries are written as they are in memory");

void LoadBookmarks() {
    BookmarkList& list = appState.bookmarks;
    std::uint16_t* previous = list.entries;
    list.entries = nullptr;
    list.count = 0;
    std::uint32_t size = 0;
    auto* data = static_cast<std::uint8_t*>(ReadSettingBlob(BookmarksValueName, nullptr, &size));
    if (data != nullptr) {
        const std::size_t count = CountStoredBookmarks(data, size);
        auto* entries =
            static_cast<std::uint16_t*>(AllocOrQuit((count + 1) * sizeof(std::uint16_t)));
        if (entries != nullptr) {
            DecodeStoredBookmarks(data, count, entries);
            list.entries = entries;
            list.count = static_cast<std::uint16_t>(count);
        }
        std::free(data);
    }
    std::free(previous);
}

void SaveBookmarks() {
    const BookmarkList& list = appState.bookmarks;
    if (list.entries == nullptr) {
        static const std::uint16_t noEntries[1] = {0};
        WriteSettingBinary(BookmarksValueName, noEntries, sizeof noEntries);
        return;
    }
    // The array is its own stored form: little-endian entries and the zero after them.
    WriteSettingBinary(BookmarksValueName, list.entries,
                       static_cast<std::uint32_t>((list.count + 1u) * sizeof(std::uint16_t)));
}

void FreeBookmarks() {
    std::free(appState.bookmarks.entries);
    appState.bookmarks.entries = nullptr;
    appState.bookmarks.count = 0;
}

int IsBookmarked() {
    const std::uint16_t* entry = appState.bookmarks.entries;
    if (entry == nullptr)
        return 0;
    for (; *entry != 0; ++entry) {
        if (*entry == appState.settings.currentArticle)
            return 1;
    }
    return 0;
}

void AddBookmark() {
    BookmarkList& list = appState.bookmarks;
    const std::uint16_t article = appState.settings.currentArticle;
    // Zero ends the list, so it cannot be an entry; a full list cannot count
    // one more. Like a failed allocation, neither adds anything.
    if (article == 0 || IsBookmarked() || list.count >= MaxBookmarkCount)
        return;
    auto* entries =
        static_cast<std::uint16_t*>(std::malloc((list.count + 2u) * sizeof(std::uint16_t)));
    if (entries == nullptr)
        return;
    if (list.entries != nullptr) {
        std::memcpy(entries, list.entries, list.count * sizeof(std::uint16_t));
        std::free(list.entries);
    }
    entries[list.count] = article;
    ++list.count;
    entries[list.count] = 0;
    list.entries = entries;
}

void RemoveBookmark() {
    BookmarkList& list = appState.bookmarks;
    if (list.entries == nullptr)
        return;
    std::uint16_t* kept = list.entries;
    for (const std::uint16_t* entry = list.entries; *entry != 0; ++entry) {
        if (*entry == appState.settings.currentArticle) {
            --list.count;
        } else {
            *kept++ = *entry;
        }
    }
    *kept = 0;
}

void ToggleBookmark(int bookmarked) {
    if (!bookmarked) {
        AddBookmark();
        return;
    }
    if (appState.skipRemoveQuestion) {
        RemoveBookmark();
        return;
    }
    const int answer =
        ShowMessage(appState.mainWindow, u"Remove Bookmark?\n\nCancel - Don't ask again",
                    u"Bookmark", MessageYesNoCancel);
    if (answer == AnswerYes) {
        RemoveBookmark();
    } else if (answer == AnswerCancel) {
        appState.skipRemoveQuestion = true;
        RemoveBookmark();
    }
}

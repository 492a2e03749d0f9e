// Stored setting values as they come back from the registry: numbers as text
// or of odd sizes, byte strings and bookmark lists of any length, through the
// parsers and the registry operations over an in-memory store.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "base/app_state.h"
#include "prefs/bookmarks.h"
#include "prefs/memory_settings_store.h"
#include "prefs/registry_ops.h"
#include "prefs/stored_values.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    // The first byte picks the value's type; the rest is its data.
    const std::uint32_t type = data[0] % 12;
    const std::vector<std::uint8_t> value(data + 1, data + size);

    ParseStoredNumberText(value.data(), value.size());
    std::uint32_t number = 0;
    DecodeStoredNumber(value.data(), value.size(), &number);
    std::uint8_t destination[SearchStringCapacity];
    std::memset(destination, 0x55, sizeof destination);
    if (CopyStoredByteString(value.data(), value.size(), destination, sizeof destination) &&
        std::memchr(destination, 0, sizeof destination) == nullptr) {
        std::abort();  // the copy must always be terminated within its capacity
    }

    StoredStringHasMarks(value.data(), value.size());
    std::vector<char16_t> units(value.size() / 2);
    if (!units.empty())
        std::memcpy(units.data(), value.data(), units.size() * sizeof(char16_t));
    char16_t marks[SearchMarksCapacity];
    const std::size_t copied =
        CopyStoredUnits(units.data(), units.size(), marks, SearchMarksCapacity);
    if (copied >= SearchMarksCapacity || marks[copied] != 0)
        std::abort();

    MemorySettingsStore store;
    SettingsStore* previous = SetSettingsStore(&store);
    ResetAppState();
    for (const char16_t* name : {u"Lesson", u"FontName", u"SearchString", u"Bookmarks"}) {
        store.Put(SettingsKeyPath(), name, type, value);
    }
    ReadSettingNumber(u"Lesson", 0);
    if (char16_t* text = ReadSettingString(u"FontName")) {
        const std::size_t units = (value.size() / 2) + 1;
        bool terminated = false;
        for (std::size_t i = 0; i < units && !terminated; ++i)
            terminated = text[i] == 0;
        if (!terminated)
            std::abort();
        std::free(text);
    }
    ReadSettingBytes(u"SearchString", appState.settings.searchString, SearchStringCapacity);
    if (appState.settings.searchString[SearchStringCapacity - 1] != 0)
        std::abort();

    LoadBookmarks();
    const BookmarkList& list = appState.bookmarks;
    if (list.entries != nullptr && list.entries[list.count] != 0)
        std::abort();
    appState.settings.currentArticle = value.empty() ? 1 : value[0];
    const int marked = IsBookmarked();
    const bool addable = appState.settings.currentArticle != 0 && list.count < MaxBookmarkCount;
    if (marked) {
        RemoveBookmark();
    } else {
        AddBookmark();
    }
    if (IsBookmarked() == marked && (marked || addable))
        std::abort();
    SaveBookmarks();
    FreeBookmarks();
    SetSettingsStore(previous);
    return 0;
}

#include "prefs/settings.h"

#include <cstdlib>

#include "base/app_state.h"
#include "prefs/bookmarks.h"
#include "prefs/page_theme_setting.h"
#include "prefs/reading_options.h"
#include "prefs/registry_ops.h"
#include "prefs/settings_platform.h"
#include "prefs/stored_values.h"
#include "view/text_view.h"

namespace {

enum class SettingsPhase { NotLoaded, Loading, Loaded, Saved };
SettingsPhase phase = SettingsPhase::NotLoaded;

void LoadFaceName(FontSettings& font) {
    char16_t* stored = ReadSettingString(u"FontName");
    if (stored == nullptr)
        return;
    if (stored[0] != 0) {
        int length = 0;
        while (length < FaceNameCapacity - 1 && stored[length] != 0) {
            font.faceName[length] = stored[length];
            ++length;
        }
        font.faceName[length] = 0;
    }
    std::free(stored);
}

BitmapHandle LoadBitmapResource(int id) {
    SettingsPlatform* platform = CurrentSettingsPlatform();
    return platform == nullptr ? nullptr : platform->LoadBitmapResource(id);
}

void DeleteBitmap(BitmapHandle& bitmap) {
    SettingsPlatform* platform = CurrentSettingsPlatform();
    if (bitmap != nullptr && platform != nullptr)
        platform->DeleteBitmap(bitmap);
    bitmap = nullptr;
}

// The search string's marks, when "SearchString" says they follow.
void LoadSearchMarks(Settings& settings) {
    settings.searchMarks[0] = 0;
    std::uint32_t size = 0;
    std::uint8_t* data = ReadSettingBinary(u"SearchString", &size);
    const bool marked = data != nullptr && StoredStringHasMarks(data, size);
    std::free(data);
    if (!marked)
        return;
    if (char16_t* text = ReadSettingString(u"SearchMarks")) {
        std::size_t units = 0;
        while (text[units] != 0) {
            ++units;
        }
        CopyStoredUnits(text, units, settings.searchMarks, SearchMarksCapacity);
        std::free(text);
    }
}

// Without marks the bytes and their zero, as ever; with them the marker
// after the zero, and the marked text beside.
void WriteSearchString(const Settings& settings) {
    if (settings.searchMarks[0] == 0) {
        WriteSettingBytes(u"SearchString", settings.searchString);
        return;
    }
    std::uint8_t bytes[SearchStringCapacity + 1] = {};
    std::size_t length = 0;
    while (length < SearchStringCapacity - 1 && settings.searchString[length] != 0) {
        bytes[length] = settings.searchString[length];
        ++length;
    }
    bytes[length + 1] = StoredMarksFollow;
    WriteSettingBinary(u"SearchString", bytes, static_cast<std::uint32_t>(length + 2));
    WriteSettingString(u"SearchMarks", settings.searchMarks);
}

void WriteSettings() {
    Settings& settings = appState.settings;
    FontSettings& font = settings.fontSettings;
    // All are kept terminated by whoever fills them; make sure before writing.
    settings.searchString[SearchStringCapacity - 1] = 0;
    settings.searchMarks[SearchMarksCapacity - 1] = 0;
    font.faceName[FaceNameCapacity - 1] = 0;
    if (settings.searchString[0] != 0)
        WriteSearchString(settings);
    if (font.faceName[0] != 0)
        WriteSettingString(u"FontName", font.faceName);
    if (font.pointSize != 0) {
        WriteSettingNumber(u"FontSize", static_cast<std::uint32_t>(font.pointSize));
    }
    if (font.letterBase != 0) {
        WriteSettingNumber(u"FontAsciiBase", static_cast<std::uint32_t>(font.letterBase));
    }
    if (appState.screenView != nullptr) {
        WriteSettingNumber(u"LastPosition", appState.screenView->topRow);
    }
    WriteSettingNumber(u"Flags", settings.flags);
    if (settings.currentArticle != 0)
        WriteSettingNumber(u"Lesson", settings.currentArticle);
}

}  // namespace

void LoadSettings() {
    phase = SettingsPhase::Loading;
    Settings& settings = appState.settings;
    FontSettings& font = settings.fontSettings;
    LoadFaceName(font);
    ReadSettingBytes(u"SearchString", settings.searchString, SearchStringCapacity);
    LoadSearchMarks(settings);
    font.pointSize = ReadSettingNumber(u"FontSize", 0);
    font.letterBase = ReadSettingNumber(u"FontAsciiBase", LetterBaseUnicode);
    settings.lastPosition = static_cast<std::uint16_t>(ReadSettingNumber(u"LastPosition", 0));
    settings.flags = static_cast<std::uint32_t>(
        ReadSettingNumber(u"Flags", static_cast<std::int32_t>(DefaultFlags)));
    settings.currentArticle = static_cast<std::uint16_t>(ReadSettingNumber(u"Lesson", 0));
    LoadReadingOptions();
    appState.plusBitmap = LoadBitmapResource(PlusBitmapResource);
    appState.minusBitmap = LoadBitmapResource(MinusBitmapResource);
    appState.pageBitmap = LoadBitmapResource(PageBitmapResource);
    LoadThemeChoice();
    LoadBookmarks();
    if (phase == SettingsPhase::Loading)
        phase = SettingsPhase::Loaded;
}

void Shutdown() {
    DeleteBitmap(appState.plusBitmap);
    DeleteBitmap(appState.minusBitmap);
    DeleteBitmap(appState.pageBitmap);
    const bool save = phase == SettingsPhase::Loaded;
    phase = SettingsPhase::Saved;
    if (save)
        WriteSettings();
    if (appState.screenView != nullptr) {
        DestroyTextView(appState.screenView, true);
        appState.screenView = nullptr;
    }
    if (save)
        SaveBookmarks();
    FreeBookmarks();
    if (SettingsPlatform* platform = CurrentSettingsPlatform())
        platform->PostQuit(0);
}

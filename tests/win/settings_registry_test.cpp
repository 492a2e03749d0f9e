// The settings store on the real registry of the Wine prefix, through
// advapi32: load, save, values of unexpected types and sizes.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "base/app_state.h"
#include "prefs/bookmarks.h"
#include "prefs/registry_ops.h"
#include "prefs/registry_store_win.h"
#include "prefs/settings.h"
#include "prefs/settings_platform_win.h"
#include "tests/win/support/registry_helpers.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Takes a posted quit message off this thread's queue: its exit code, or -1.
int TakeQuitMessage() {
    MSG message{};
    if (PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
        return static_cast<int>(message.wParam);
    }
    return -1;
}

class RegistrySettingsTest : public testing::Test {
  protected:
    void SetUp() override {
        ResetAppState();
        ClearSettingsKey();
        previousStore_ = SetSettingsStore(&store_);
        previousPlatform_ = SetSettingsPlatform(&platform_);
    }
    void TearDown() override {
        FreeBookmarks();
        SetSettingsStore(previousStore_);
        SetSettingsPlatform(previousPlatform_);
        ClearSettingsKey();
        ResetAppState();
        TakeQuitMessage();
    }

    RegistrySettingsStore store_;
    Win32SettingsPlatform platform_;

  private:
    SettingsStore* previousStore_ = nullptr;
    SettingsPlatform* previousPlatform_ = nullptr;
};

TEST_F(RegistrySettingsTest, FirstRunReadsDefaultsAndCreatesNothing) {
    LoadSettings();
    EXPECT_EQ(appState.settings.fontSettings.letterBase, 0x5D0);
    EXPECT_EQ(appState.settings.flags, 0xD1140040u);
    EXPECT_EQ(appState.settings.fontSettings.faceName[0], 0);
    EXPECT_EQ(appState.settings.searchString[0], 0);
    EXPECT_EQ(appState.settings.currentArticle, 0);
    EXPECT_EQ(appState.bookmarks.entries, nullptr);
    EXPECT_FALSE(KeyExists(SettingsKey));
    // The test executable has no bitmaps 201 to 203: none is loaded, and the
    // shut-down does not trip over them.
    EXPECT_EQ(appState.plusBitmap, nullptr);
    EXPECT_EQ(appState.pageBitmap, nullptr);
}

TEST_F(RegistrySettingsTest, ShutdownWritesTypesAndSizesAndLoadReadsThemBack) {
    LoadSettings();
    Settings& settings = appState.settings;
    const std::u16string face = u"Frank Ruehl CLM";
    face.copy(settings.fontSettings.faceName, face.size());
    settings.fontSettings.pointSize = 14;
    settings.fontSettings.letterBase = 224;
    settings.flags = DefaultFlags | FlagReverse;
    settings.currentArticle = 5;
    AddBookmark();
    settings.currentArticle = 260;
    AddBookmark();
    settings.searchString[0] = 0x61;
    settings.searchString[1] = 0x62;
    Shutdown();
    EXPECT_EQ(TakeQuitMessage(), 0) << "Shutdown posts WM_QUIT with 0";

    const struct {
        const wchar_t* name;
        DWORD type;
        Bytes data;
    } expected[] = {
        {L"FontName", REG_SZ, Utf16Data(L"Frank Ruehl CLM")},
        {L"FontSize", REG_DWORD, DwordData(14)},
        {L"FontAsciiBase", REG_DWORD, DwordData(224)},
        {L"Flags", REG_DWORD, DwordData(0xD1140840)},
        {L"Lesson", REG_DWORD, DwordData(260)},
        {L"SearchString", REG_BINARY, {0x61, 0x62, 0}},
        {L"Bookmarks", REG_BINARY, {0x05, 0x00, 0x04, 0x01, 0x00, 0x00}},
    };
    for (const auto& e : expected) {
        const RawValue value = ReadRawValue(SettingsKey, e.name);
        ASSERT_TRUE(value.found) << e.name;
        EXPECT_EQ(value.type, e.type) << e.name;
        EXPECT_EQ(value.data, e.data) << e.name;
    }
    EXPECT_FALSE(ReadRawValue(SettingsKey, L"LastPosition").found) << "no screen view";

    ResetAppState();
    LoadSettings();
    EXPECT_EQ(std::u16string(appState.settings.fontSettings.faceName), face);
    EXPECT_EQ(appState.settings.fontSettings.pointSize, 14);
    EXPECT_EQ(appState.settings.fontSettings.letterBase, 224);
    EXPECT_EQ(appState.settings.flags, DefaultFlags | FlagReverse);
    EXPECT_EQ(appState.settings.currentArticle, 260);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(appState.settings.searchString)), "ab");
    ASSERT_EQ(appState.bookmarks.count, 2);
    EXPECT_EQ(appState.bookmarks.entries[0], 5);
    EXPECT_EQ(appState.bookmarks.entries[1], 260);
    EXPECT_EQ(appState.bookmarks.entries[2], 0);
}

TEST_F(RegistrySettingsTest, EmptyValuesKeepTheStoredOnes) {
    SeedValue(SettingsKey, L"FontName", REG_SZ, Utf16Data(L"David CLM"));
    SeedValue(SettingsKey, L"Lesson", REG_DWORD, DwordData(40));
    SeedValue(SettingsKey, L"Bookmarks", REG_BINARY, {3, 0, 0, 0});
    LoadSettings();
    appState.settings.fontSettings.faceName[0] = 0;
    appState.settings.currentArticle = 0;
    FreeBookmarks();  // the set is written even when there is none
    Shutdown();
    EXPECT_EQ(ReadRawValue(SettingsKey, L"FontName").data, Utf16Data(L"David CLM"));
    EXPECT_EQ(ReadRawValue(SettingsKey, L"Lesson").data, DwordData(40));
    EXPECT_EQ(ReadRawValue(SettingsKey, L"Bookmarks").data, (Bytes{0, 0}));
    EXPECT_EQ(ReadRawValue(SettingsKey, L"Flags").data, DwordData(DefaultFlags));
}

TEST_F(RegistrySettingsTest, ValuesOfUnexpectedTypesAndSizes) {
    const std::wstring forty = L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmn";
    SeedValue(SettingsKey, L"Lesson", REG_SZ, Utf16Data(L"25"));
    SeedValue(SettingsKey, L"FontSize", REG_BINARY, Utf16Data(L"12"));
    SeedValue(SettingsKey, L"FontAsciiBase", REG_DWORD, {0xE0, 0x00});  // 2 bytes: default
    SeedValue(SettingsKey, L"LastPosition", REG_EXPAND_SZ, Utf16Data(L""));
    SeedValue(SettingsKey, L"Flags", REG_DWORD, {0x80, 0, 0, 0, 0, 0, 0, 0});  // 8 bytes: default
    SeedValue(SettingsKey, L"FontName", REG_SZ, Utf16Data(forty));
    SeedValue(SettingsKey, L"SearchString", REG_BINARY, Bytes(40, 0x63));
    SeedValue(SettingsKey, L"Bookmarks", REG_BINARY, {9, 0, 8, 0, 7});
    SeedValue(SettingsKey, L"Top", REG_QWORD, {0x37, 0, 0, 0, 0, 0, 0, 0});
    LoadSettings();
    const Settings& settings = appState.settings;
    EXPECT_EQ(settings.currentArticle, 25);
    EXPECT_EQ(settings.fontSettings.pointSize, 12);
    EXPECT_EQ(settings.fontSettings.letterBase, 0x5D0);
    EXPECT_EQ(settings.lastPosition, 0);
    EXPECT_EQ(settings.flags, DefaultFlags);
    EXPECT_EQ(std::wstring(reinterpret_cast<const wchar_t*>(settings.fontSettings.faceName)),
              forty.substr(0, 31));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(settings.searchString)),
              std::string(33, 'c'));
    ASSERT_EQ(appState.bookmarks.count, 2);
    EXPECT_EQ(appState.bookmarks.entries[0], 9);
    EXPECT_EQ(appState.bookmarks.entries[1], 8);
    EXPECT_EQ(ReadSettingNumber(u"Top", -1), 7) << "a QWORD is read as text";
}

TEST_F(RegistrySettingsTest, SurroundingGutterComesFromThePublisherKey) {
    const struct {
        const char* what;
        bool present;
        DWORD type;
        Bytes data;
        std::int32_t gutter;
    } cases[] = {
        {"absent", false, REG_NONE, {}, 10},
        {"text 0", true, REG_SZ, Utf16Data(L"0"), 0},
        {"dword 16", true, REG_DWORD, DwordData(16), 16},
        {"empty text", true, REG_SZ, Utf16Data(L""), 0},
    };
    for (const auto& c : cases) {
        HKEY key = nullptr;
        if (RegOpenKeyExW(HKEY_CURRENT_USER, PublisherKey, 0, KEY_ALL_ACCESS, &key) ==
            ERROR_SUCCESS) {
            RegDeleteValueW(key, L"SurroundingGutter");
            RegCloseKey(key);
        }
        if (c.present)
            SeedValue(PublisherKey, L"SurroundingGutter", c.type, c.data);
        EXPECT_EQ(ReadKeyNumber(PublisherKeyPath(), u"SurroundingGutter", 10), c.gutter) << c.what;
    }
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, PublisherKey, 0, KEY_ALL_ACCESS, &key) == ERROR_SUCCESS) {
        RegDeleteValueW(key, L"SurroundingGutter");
        RegCloseKey(key);
    }
}

TEST_F(RegistrySettingsTest, WritesCreateTheKey) {
    ASSERT_FALSE(KeyExists(SettingsKey));
    EXPECT_TRUE(WriteSettingNumber(u"PrintTop", 1000));
    EXPECT_TRUE(KeyExists(SettingsKey));
    const std::uint8_t devMode[] = {1, 2, 3, 0, 5};
    EXPECT_TRUE(WriteSettingBinary(u"DevMode", devMode, sizeof devMode));
    EXPECT_EQ(ReadRawValue(SettingsKey, L"DevMode").data, (Bytes{1, 2, 3, 0, 5}));
    std::uint32_t size = 0;
    void* blob = ReadSettingBlob(u"DevMode", nullptr, &size);
    ASSERT_NE(blob, nullptr);
    EXPECT_EQ(size, 5u);
    std::free(blob);
    EXPECT_EQ(ReadSettingNumber(u"PrintTop", 0), 1000);
    EXPECT_EQ(ReadSettingNumber(u"PrintLeft", 1000), 1000);
}

}  // namespace

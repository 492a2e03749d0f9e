// Reads values that Wine's own reg.exe stored beforehand, with unexpected
// types and sizes, then saves. tests/win/registry_reg_add_test.sh seeds the
// values, runs this test and checks what was written with reg.exe again; in
// the ordinary run the values are not there and the test is skipped.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <string>

#include "base/app_state.h"
#include "prefs/bookmarks.h"
#include "prefs/registry_ops.h"
#include "prefs/registry_store_win.h"
#include "prefs/settings.h"
#include "prefs/settings_platform_win.h"

namespace {

TEST(SeededByRegAdd, LoadsThenShutdownWritesNumbersBack) {
    if (std::getenv("BELVANE_SEEDED_BY_REG_ADD") == nullptr) {
        GTEST_SKIP() << "run by registry_reg_add_test.sh, which seeds the values";
    }
    ResetAppState();
    RegistrySettingsStore store;
    Win32SettingsPlatform platform;
    SettingsStore* previousStore = SetSettingsStore(&store);
    SettingsPlatform* previousPlatform = SetSettingsPlatform(&platform);

    EXPECT_EQ(ReadKeyNumber(PublisherKeyPath(), u"SurroundingGutter", 10), 0);
    LoadSettings();
    const Settings& settings = appState.settings;
    EXPECT_EQ(settings.currentArticle, 25);            // REG_SZ "25"
    EXPECT_EQ(settings.fontSettings.pointSize, 12);    // REG_EXPAND_SZ "12"
    EXPECT_EQ(settings.fontSettings.letterBase, 224);  // REG_MULTI_SZ "224"
    EXPECT_EQ(settings.lastPosition, 3);               // REG_BINARY 33 00
    EXPECT_EQ(settings.flags, 128u);                   // REG_SZ "128"
    EXPECT_EQ(std::u16string(settings.fontSettings.faceName),
              u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcde");  // 40 characters cut to 31
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(settings.searchString)),
              std::string(33, 'a'));         // 40 bytes cut to 33
    ASSERT_EQ(appState.bookmarks.count, 2);  // 5 bytes, no terminator
    EXPECT_EQ(appState.bookmarks.entries[0], 9);
    EXPECT_EQ(appState.bookmarks.entries[1], 8);
    EXPECT_EQ(ReadSettingNumber(u"Top", 77), 77) << "a REG_DWORD is 4 bytes; absent: default";

    Shutdown();
    MSG quit{};
    EXPECT_TRUE(PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    SetSettingsStore(previousStore);
    SetSettingsPlatform(previousPlatform);
    ResetAppState();
}

}  // namespace

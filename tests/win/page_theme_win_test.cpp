// Where the page's theme comes from under Wine: Windows' app mode in the
// prefix's real registry, the system's colours, High Contrast's flag, the
// Theme submenu's radio check on belvane.exe's own menu, and the dark title
// bar asked for without harm.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "app/command_ids.h"
#include "app/page_theme_win.h"
#include "base/dark_title_bar_win.h"
#include "prefs/page_theme_setting.h"
#include "prefs/registry_ops.h"
#include "prefs/registry_store_win.h"
#include "tests/win/support/dialog_template.h"
#include "tests/win/support/registry_helpers.h"
#include "tests/win/support/test_window.h"

namespace {

constexpr wchar_t Personalize[] =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";

class AppModeTest : public testing::Test {
  protected:
    void SetUp() override {
        saved_ = ReadRawValue(Personalize, L"AppsUseLightTheme");
        previous_ = SetSettingsStore(&store_);
    }
    void TearDown() override {
        SetSettingsStore(previous_);
        if (saved_.found) {
            SeedValue(Personalize, L"AppsUseLightTheme", saved_.type, saved_.data);
        } else {
            RegDeleteKeyValueW(HKEY_CURRENT_USER, Personalize, L"AppsUseLightTheme");
        }
    }

    RegistrySettingsStore store_;

  private:
    RawValue saved_;
    SettingsStore* previous_ = nullptr;
};

TEST_F(AppModeTest, DarkOnlyWhereAppsUseLightThemeIsZero) {
    const struct {
        const char* name;
        bool present;
        DWORD type;
        std::vector<std::uint8_t> data;
        bool dark;
    } cases[] = {
        {"absent", false, REG_NONE, {}, false},
        {"0", true, REG_DWORD, DwordData(0), true},
        {"1", true, REG_DWORD, DwordData(1), false},
        {"0 as text", true, REG_SZ, Utf16Data(L"0"), true},
        {"a short REG_DWORD", true, REG_DWORD, {0}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RegDeleteKeyValueW(HKEY_CURRENT_USER, Personalize, L"AppsUseLightTheme");
        if (c.present) {
            SeedValue(Personalize, L"AppsUseLightTheme", c.type, c.data);
        }
        EXPECT_EQ(AppsUseDarkMode(), c.dark);
        const ThemeInputs inputs = ReadThemeInputs(ThemeChoice::Automatic);
        EXPECT_EQ(inputs.appsUseDarkMode, c.dark);
        EXPECT_EQ(DecidePageTheme(inputs).dark, c.dark) << "Automatic follows the app mode";
        EXPECT_FALSE(DecidePageTheme(ReadThemeInputs(ThemeChoice::Light)).dark);
    }
}

// The four system colours that High Contrast and Light's selection take,
// each from its own index: set to four colours of their own for the test.
TEST(ThemeInputsTest, SystemColoursComeFromTheirOwnIndices) {
    const INT elements[] = {COLOR_WINDOW, COLOR_WINDOWTEXT, COLOR_HIGHLIGHT, COLOR_HIGHLIGHTTEXT};
    COLORREF saved[4];
    for (int i = 0; i < 4; ++i) {
        saved[i] = GetSysColor(elements[i]);
    }
    const COLORREF own[] = {RGB(250, 240, 230), RGB(10, 20, 30), RGB(40, 50, 160),
                            RGB(200, 210, 220)};
    ASSERT_TRUE(SetSysColors(4, elements, own));
    const ThemeInputs inputs = ReadThemeInputs(ThemeChoice::Light);
    SetSysColors(4, elements, saved);
    EXPECT_EQ(inputs.system.window, own[0]);
    EXPECT_EQ(inputs.system.windowText, own[1]);
    EXPECT_EQ(inputs.system.highlight, own[2]);
    EXPECT_EQ(inputs.system.highlightText, own[3]);
    const PageTheme light = DecidePageTheme(inputs);
    EXPECT_EQ(light.selectionBackground, own[2]) << "Light selects in the system's highlight";
    EXPECT_EQ(light.selectionText, own[3]);
    EXPECT_EQ(light.page, LightTheme.page);
    // High Contrast as SystemParametersInfoW reports it (Wine cannot turn it
    // on: SPI_SETHIGHCONTRAST fails there).
    HIGHCONTRASTW contrast{};
    contrast.cbSize = sizeof contrast;
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof contrast, &contrast, 0));
    EXPECT_EQ(inputs.highContrast, (contrast.dwFlags & HCF_HIGHCONTRASTON) != 0);
}

// The radio check of View > Theme on the menu that belvane.exe carries.
TEST(ThemeMenuTest, RadioCheckSitsOnTheChoiceOnly) {
    HMODULE reader = LoadLibraryExW(ReaderExePath().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(reader, nullptr);
    HMENU menu = LoadMenuW(reader, MAKEINTRESOURCEW(MenuMain));
    ASSERT_NE(menu, nullptr);
    const UINT items[] = {CmdThemeAutomatic, CmdThemeLight, CmdThemeSepia, CmdThemeDark};
    const ThemeChoice choices[] = {ThemeChoice::Dark, ThemeChoice::Automatic, ThemeChoice::Sepia,
                                   ThemeChoice::Light, ThemeChoice::Sepia};
    for (ThemeChoice choice : choices) {
        ShowThemeChoiceInMenu(menu, choice);
        for (UINT item : items) {
            MENUITEMINFOW info{};
            info.cbSize = sizeof info;
            info.fMask = MIIM_FTYPE | MIIM_STATE;
            ASSERT_TRUE(GetMenuItemInfoW(menu, item, FALSE, &info)) << item;
            const bool chosen = item == CmdThemeAutomatic + static_cast<UINT>(choice);
            EXPECT_EQ((info.fState & MFS_CHECKED) != 0, chosen)
                << "item " << item << ", choice " << static_cast<int>(choice);
            if (chosen) {
                EXPECT_NE(info.fType & MFT_RADIOCHECK, 0u) << "a radio check, not a tick";
            }
        }
    }
    DestroyMenu(menu);
    FreeLibrary(reader);
}

TEST(DarkTitleBarTest, AskingNeverBreaksTheWindow) {
    EXPECT_FALSE(AskDarkTitleBar(nullptr, true));
    TestWindow window(10, 10, 200, 120);
    const LONG_PTR style = GetWindowLongPtrW(window.get(), GWL_STYLE);
    AskDarkTitleBar(window.get(), true);
    AskDarkTitleBar(window.get(), false);
    EXPECT_TRUE(IsWindow(window.get()));
    EXPECT_EQ(GetWindowLongPtrW(window.get(), GWL_STYLE), style);
}

}  // namespace

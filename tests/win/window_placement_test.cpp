// Saving and restoring the placement of a real top-level window, through the
// real registry.
#include "prefs/window_placement_win.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <memory>

#include "base/app_state.h"
#include "prefs/registry_ops.h"
#include "prefs/registry_store_win.h"
#include "tests/win/support/registry_helpers.h"
#include "tests/win/support/test_window.h"

namespace {

struct StoredPlacement {
    int top, left, width, height, showCmd;
};

StoredPlacement ReadStoredPlacement() {
    return {ReadSettingNumber(u"Top", -1), ReadSettingNumber(u"Left", -1),
            ReadSettingNumber(u"Width", -1), ReadSettingNumber(u"Height", -1),
            ReadSettingNumber(u"showCmd", -1)};
}

// A start as the reader makes its window: created where the stored placement
// puts it (where the system would have put it, 30, 40, 200 x 150, when none
// is stored) and shown with the stored show command.
std::unique_ptr<TestWindow> OpenAsStored(int startedWith) {
    const WindowBounds bounds = StoredWindowBounds().value_or(WindowBounds{30, 40, 200, 150});
    auto window =
        std::make_unique<TestWindow>(bounds.left, bounds.top, bounds.width, bounds.height);
    ShowWindow(window->get(), StoredShowCommand(startedWith));
    return window;
}

RECT WindowRect(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect;
}

class WindowPlacementTest : public testing::Test {
  protected:
    void SetUp() override {
        ResetAppState();
        ClearSettingsKey();
        previous_ = SetSettingsStore(&store_);
    }
    void TearDown() override {
        SetSettingsStore(previous_);
        ClearSettingsKey();
    }

    // A window at (100, 120), 400 x 300, shown with `showCmd`, then saved.
    StoredPlacement SaveShownWindow(int showCmd) {
        TestWindow window(100, 120, 400, 300);
        ShowWindow(window.get(), SW_SHOWNORMAL);
        SettleWindows();
        if (showCmd != SW_SHOWNORMAL) {
            ShowWindow(window.get(), showCmd);
            SettleWindows();
        }
        SaveWindowPlacement(window.get());
        return ReadStoredPlacement();
    }

    RegistrySettingsStore store_;
    SettingsStore* previous_ = nullptr;
};

TEST_F(WindowPlacementTest, SavedAndRestoredForEveryShowCommand) {
    const struct {
        const char* what;
        int showCmd;
        bool zoomed;
        bool iconic;
    } cases[] = {
        {"normal", SW_SHOWNORMAL, false, false},
        {"maximized", SW_SHOWMAXIMIZED, true, false},
        {"minimized", SW_SHOWMINIMIZED, false, true},
    };
    for (const auto& c : cases) {
        // The normal rectangle in screen coordinates, whatever the window's state.
        const StoredPlacement stored = SaveShownWindow(c.showCmd);
        EXPECT_EQ(stored.top, 120) << c.what;
        EXPECT_EQ(stored.left, 100) << c.what;
        EXPECT_EQ(stored.width, 400) << c.what;
        EXPECT_EQ(stored.height, 300) << c.what;
        EXPECT_EQ(stored.showCmd, c.showCmd) << c.what;

        // The next start: the window opens where it was, is shown as it was,
        // and restoring it gives the old normal rectangle.
        const auto window = OpenAsStored(SW_SHOWNORMAL);
        HWND next = window->get();
        SettleWindows();
        EXPECT_TRUE(IsWindowVisible(next)) << c.what;
        EXPECT_EQ(IsZoomed(next) != FALSE, c.zoomed) << c.what;
        EXPECT_EQ(IsIconic(next) != FALSE, c.iconic) << c.what;
        WINDOWPLACEMENT placement{};
        placement.length = sizeof placement;
        GetWindowPlacement(next, &placement);
        const RECT& normal = placement.rcNormalPosition;
        EXPECT_EQ(normal.left, 100) << c.what;
        EXPECT_EQ(normal.top, 120) << c.what;
        EXPECT_EQ(normal.right - normal.left, 400) << c.what;
        EXPECT_EQ(normal.bottom - normal.top, 300) << c.what;
        if (c.iconic) {
            // A window that was never shown before it was minimized is placed
            // anew by the X window manager when it is restored under Wine.
            continue;
        }
        ShowWindow(next, SW_RESTORE);
        SettleWindows();
        const RECT rect = WindowRect(next);
        EXPECT_EQ(rect.left, 100) << c.what;
        EXPECT_EQ(rect.top, 120) << c.what;
        EXPECT_EQ(rect.right - rect.left, 400) << c.what;
        EXPECT_EQ(rect.bottom - rect.top, 300) << c.what;
    }
}

// The padded border around sizable frames: Wine reads "PaddedBorderWidth"
// (under WindowMetrics) when a process starts, and window_padded_border.sh
// sets it and says so here; 0 otherwise.
int PaddedBorderInForce() {
    const char* padded = std::getenv("BELVANE_PADDED_BORDER");
    return padded != nullptr ? std::atoi(padded) : 0;
}

// A maximized exit stores the normal place, whatever the frame around the
// maximized window: the next start opens maximized there, and its exit
// stores the same place again, run after run.
TEST_F(WindowPlacementTest, MaximizedExitsNeverMoveTheNormalPlace) {
    const int padded = PaddedBorderInForce();
    StoredPlacement stored = SaveShownWindow(SW_SHOWMAXIMIZED);
    for (int run = 0; run < 3; ++run) {
        SCOPED_TRACE(run);
        EXPECT_EQ(stored.left, 100);
        EXPECT_EQ(stored.top, 120);
        EXPECT_EQ(stored.width, 400);
        EXPECT_EQ(stored.height, 300);
        EXPECT_EQ(stored.showCmd, SW_SHOWMAXIMIZED);
        const auto window = OpenAsStored(SW_SHOWNORMAL);
        HWND next = window->get();
        SettleWindows();
        ASSERT_TRUE(IsZoomed(next));
        // The padded border is in force: the maximized frame lies that
        // much further outside the work area (under Wine
        // SM_CXPADDEDBORDER says 0 whatever the setting).
        RECT workArea{};
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &workArea, 0);
        EXPECT_EQ(WindowRect(next).left, workArea.left - GetSystemMetrics(SM_CXFRAME) - padded);
        SaveWindowPlacement(next);
        stored = ReadStoredPlacement();
    }
}

TEST_F(WindowPlacementTest, FirstRunKeepsThePositionAndUsesTheGivenShowCommand) {
    const auto window = OpenAsStored(SW_SHOWMAXIMIZED);
    SettleWindows();
    EXPECT_TRUE(IsZoomed(window->get()));
    ShowWindow(window->get(), SW_RESTORE);
    SettleWindows();
    const RECT rect = WindowRect(window->get());
    EXPECT_EQ(rect.left, 30);
    EXPECT_EQ(rect.top, 40);
    EXPECT_EQ(rect.right - rect.left, 200);
}

TEST_F(WindowPlacementTest, NoSizeStoredLeavesTheSystemsPlace) {
    const struct { int width, height; } cases[] = {{0, 0}, {-5, 0}, {0, -5}, {-5, -5}};
    for (const auto& c : cases) {
        WriteSettingNumber(u"Top", 300);
        WriteSettingNumber(u"Left", 300);
        WriteSettingNumber(u"Width", static_cast<std::uint32_t>(c.width));
        WriteSettingNumber(u"Height", static_cast<std::uint32_t>(c.height));
        WriteSettingNumber(u"showCmd", SW_SHOWNORMAL);
        const auto window = OpenAsStored(SW_SHOWMINIMIZED);
        SettleWindows();
        EXPECT_TRUE(IsWindowVisible(window->get()));
        EXPECT_FALSE(IsIconic(window->get())) << "the stored show command wins";
        const RECT rect = WindowRect(window->get());
        EXPECT_EQ(rect.left, 30) << c.width << " x " << c.height;
        EXPECT_EQ(rect.top, 40) << c.width << " x " << c.height;
    }
}

TEST_F(WindowPlacementTest, ValuesAreWrittenAsNumbers) {
    SaveShownWindow(SW_SHOWNORMAL);
    for (const wchar_t* name : {L"Top", L"Left", L"Width", L"Height", L"showCmd"}) {
        const RawValue value = ReadRawValue(SettingsKey, name);
        EXPECT_TRUE(value.found) << name;
        EXPECT_EQ(value.type, static_cast<DWORD>(REG_DWORD)) << name;
        EXPECT_EQ(value.data.size(), 4u) << name;
    }
}

}  // namespace

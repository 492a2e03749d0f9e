// The View menu's kept options: the zoom's steps through the font dialog's
// sizes, and stored values read back, bad ones falling back and rewritten.
#include "prefs/reading_options.h"

#include <gtest/gtest.h>

#include "tests/native/support/settings_fixture.h"

namespace {

TEST(SteppedSize, WalksTheFontDialogsSizes) {
    const struct {
        std::int32_t shown;
        int direction;
        std::int32_t expected;
    } cases[] = {
        {16, 1, 18},  {16, -1, 14}, {10, -1, 10}, {72, 1, 72}, {32, 1, 52},
        {52, -1, 32}, {13, 1, 14},  {13, -1, 12}, {9, 1, 10},  {9, -1, 9},
        {80, -1, 72}, {80, 1, 80},  {16, 0, 16},  {10, 5, 11}, {0, 1, 10},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SteppedSize(c.shown, c.direction), c.expected)
            << c.shown << " stepped " << c.direction;
    }
}

TEST(ShownReadingSize, ZoomThenChosenThenTheDialogsDefault) {
    EXPECT_EQ(ShownReadingSize(20, 28), 28);
    EXPECT_EQ(ShownReadingSize(20, 0), 20);
    EXPECT_EQ(ShownReadingSize(0, 0), DefaultPointSize);
    EXPECT_TRUE(IsStandardSize(DefaultPointSize));
}

using ReadingOptionsTest = SettingsTest;

TEST_F(ReadingOptionsTest, StoredValuesAndTheirFallbacks) {
    const struct {
        const char* name;
        std::int32_t zoom, statusBar;  // stored; -1: absent
        std::int32_t zoomRead;
        bool statusBarRead;
        bool zoomRewritten, statusBarRewritten;
    } cases[] = {
        {"nothing stored", -1, -1, 0, true, false, false},
        {"a standard size, bar hidden", 28, 0, 28, false, false, false},
        {"no zoom, bar shown", 0, 1, 0, true, false, false},
        {"a size the list lacks", 13, 1, 0, true, true, false},
        {"a huge size", 0x7FFFFFFF, 1, 0, true, true, false},
        {"an unknown bar state", 20, 7, 20, true, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MemorySettingsStore fresh;
        SetSettingsStore(&fresh);
        if (c.zoom >= 0) {
            fresh.PutNumber(SettingsKeyPath(), ZoomSizeValue, static_cast<std::uint32_t>(c.zoom));
        }
        if (c.statusBar >= 0) {
            fresh.PutNumber(SettingsKeyPath(), StatusBarValue,
                            static_cast<std::uint32_t>(c.statusBar));
        }
        LoadReadingOptions();
        SetSettingsStore(&store);
        EXPECT_EQ(appState.reading.zoomSize, c.zoomRead);
        EXPECT_EQ(appState.reading.statusBarShown, c.statusBarRead);
        std::vector<std::u16string> written;
        for (const LoggedWrite& write : fresh.writes) {
            written.push_back(write.name);
        }
        std::vector<std::u16string> expected;
        if (c.zoomRewritten) {
            expected.push_back(ZoomSizeValue);
            EXPECT_EQ(fresh.Find(SettingsKeyPath(), ZoomSizeValue)->data,
                      (std::vector<std::uint8_t>{0, 0, 0, 0}));
        }
        if (c.statusBarRewritten) {
            expected.push_back(StatusBarValue);
            EXPECT_EQ(fresh.Find(SettingsKeyPath(), StatusBarValue)->data,
                      (std::vector<std::uint8_t>{1, 0, 0, 0}));
        }
        EXPECT_EQ(written, expected);
    }
}

TEST_F(ReadingOptionsTest, ChangesAreWrittenAtOnce) {
    StoreZoomSize(24);
    StoreStatusBarShown(false);
    EXPECT_EQ(Stored(ZoomSizeValue), (std::vector<std::uint8_t>{24, 0, 0, 0}));
    EXPECT_EQ(Stored(StatusBarValue), (std::vector<std::uint8_t>{0, 0, 0, 0}));
    LoadReadingOptions();
    EXPECT_EQ(appState.reading.zoomSize, 24);
    EXPECT_FALSE(appState.reading.statusBarShown);
}

TEST_F(ReadingOptionsTest, CaretBrowsingIsKeptAndABadValueFallsBack) {
    const struct {
        const char* name;
        std::int32_t stored;  // -1: absent
        bool read;
        bool rewritten;
    } cases[] = {
        {"nothing stored", -1, false, false},
        {"on", 1, true, false},
        {"off", 0, false, false},
        {"an unknown state", 7, false, true},
        {"all bits", -2, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MemorySettingsStore fresh;
        SetSettingsStore(&fresh);
        if (c.stored != -1) {
            fresh.PutNumber(SettingsKeyPath(), CaretBrowsingValue,
                            static_cast<std::uint32_t>(c.stored));
        }
        LoadReadingOptions();
        SetSettingsStore(&store);
        EXPECT_EQ(appState.reading.caretBrowsing, c.read);
        const bool written = !fresh.writes.empty();
        EXPECT_EQ(written, c.rewritten);
        if (c.rewritten) {
            EXPECT_EQ(fresh.Find(SettingsKeyPath(), CaretBrowsingValue)->data,
                      (std::vector<std::uint8_t>{0, 0, 0, 0}));
        }
    }
    StoreCaretBrowsing(true);
    EXPECT_EQ(Stored(CaretBrowsingValue), (std::vector<std::uint8_t>{1, 0, 0, 0}));
    appState.reading.caretBrowsing = false;
    LoadReadingOptions();
    EXPECT_TRUE(appState.reading.caretBrowsing);
}

}  // namespace

#include "prefs/settings.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/alloc_or_quit.h"
#include "prefs/stored_values.h"
#include "tests/native/support/settings_fixture.h"
#include "tests/native/support/test_surface.h"
#include "view/text_view.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Number(std::uint32_t value) {
    return {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
            static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)};
}

Bytes Utf16(std::u16string_view text) {
    Bytes bytes;
    for (char16_t unit : text) {
        bytes.push_back(static_cast<std::uint8_t>(unit));
        bytes.push_back(static_cast<std::uint8_t>(unit >> 8));
    }
    bytes.insert(bytes.end(), {0, 0});
    return bytes;
}

std::string SearchString() {
    return reinterpret_cast<const char*>(appState.settings.searchString);
}

using LoadSettingsTest = SettingsTest;
using ShutdownTest = SettingsTest;

TEST_F(LoadSettingsTest, FirstRunGivesTheDefaults) {
    LoadSettings();
    const Settings& settings = appState.settings;
    EXPECT_EQ(settings.fontSettings.faceName[0], 0);
    EXPECT_EQ(settings.fontSettings.pointSize, 0);
    EXPECT_EQ(settings.fontSettings.letterBase, 0x5D0);
    EXPECT_EQ(settings.lastPosition, 0);
    EXPECT_EQ(settings.flags, 0xD1140040u);
    EXPECT_EQ(settings.currentArticle, 0);
    EXPECT_EQ(settings.searchString[0], 0);
    EXPECT_EQ(appState.bookmarks.entries, nullptr);
    EXPECT_EQ(appState.bookmarks.count, 0);
    EXPECT_FALSE(appState.skipRemoveQuestion);
    EXPECT_FALSE(store.HasKey(SettingsKeyPath())) << "loading creates nothing";
    EXPECT_TRUE(store.writes.empty());
}

TEST_F(LoadSettingsTest, ReadsEveryValue) {
    store.PutText(SettingsKeyPath(), u"FontName", u"Frank Ruehl CLM");
    store.Put(SettingsKeyPath(), u"SearchString", ValueTypeBinary, {0x61, 0x62, 0});
    store.PutNumber(SettingsKeyPath(), u"FontSize", 14);
    store.PutNumber(SettingsKeyPath(), u"FontAsciiBase", 224);
    store.PutNumber(SettingsKeyPath(), u"LastPosition", 0x10007);  // low 16 bits kept
    store.PutNumber(SettingsKeyPath(), u"Flags", 0x80);
    store.PutNumber(SettingsKeyPath(), u"Lesson", 0x20000 + 292);
    store.Put(SettingsKeyPath(), u"Bookmarks", ValueTypeBinary, {5, 0, 4, 1, 0, 0});
    LoadSettings();
    const Settings& settings = appState.settings;
    EXPECT_EQ(std::u16string(settings.fontSettings.faceName), u"Frank Ruehl CLM");
    EXPECT_EQ(SearchString(), "ab");
    EXPECT_EQ(settings.fontSettings.pointSize, 14);
    EXPECT_EQ(settings.fontSettings.letterBase, 224);
    EXPECT_EQ(settings.lastPosition, 7);
    EXPECT_EQ(settings.flags, 0x80u);
    EXPECT_EQ(settings.currentArticle, 292);
    EXPECT_EQ(Entries(), (std::vector<std::uint16_t>{5, 260}));
}

TEST_F(LoadSettingsTest, ValuesOfOtherTypes) {
    const struct {
        const char* what;
        const char16_t* name;
        std::uint32_t type;
        Bytes data;
        std::uint16_t lesson;
        std::int32_t pointSize;
        std::uint32_t flags;
    } cases[] = {
        {"Lesson as text", u"Lesson", ValueTypeText, Utf16(u"25"), 25, 0, DefaultFlags},
        {"empty text gives 0, not the default", u"Flags", ValueTypeText, Utf16(u""), 0, 0, 0},
        {"size as binary text", u"FontSize", ValueTypeBinary, Utf16(u"12"), 0, 12, DefaultFlags},
        {"Flags of 2 bytes", u"Flags", ValueTypeNumber, {0x80, 0}, 0, 0, DefaultFlags},
        {"Lesson of 8 bytes",
         u"Lesson",
         ValueTypeNumber,
         {7, 0, 0, 0, 0, 0, 0, 0},
         0,
         0,
         DefaultFlags},
        {"Flags as wrapping text", u"Flags", ValueTypeText, Utf16(u"4294967296"), 0, 0, 0},
        {"Lesson of 70000 keeps 16 bits", u"Lesson", ValueTypeNumber, Number(70000), 4464, 0,
         DefaultFlags},
    };
    for (const auto& c : cases) {
        MemorySettingsStore fresh;
        SettingsStore* previous = SetSettingsStore(&fresh);
        ResetAppState();
        fresh.Put(SettingsKeyPath(), c.name, c.type, c.data);
        LoadSettings();
        SetSettingsStore(previous);
        EXPECT_EQ(appState.settings.currentArticle, c.lesson) << c.what;
        EXPECT_EQ(appState.settings.fontSettings.pointSize, c.pointSize) << c.what;
        EXPECT_EQ(appState.settings.flags, c.flags) << c.what;
    }
}

TEST_F(LoadSettingsTest, SurroundingGutterFromThePublisherKey) {
    const struct {
        const char* what;
        bool present;
        std::uint32_t type;
        Bytes data;
        std::int32_t gutter;
    } cases[] = {
        {"absent", false, 0, {}, 10},
        {"text 0", true, ValueTypeText, Utf16(u"0"), 0},
        {"dword 16", true, ValueTypeNumber, Number(16), 16},
        {"empty text", true, ValueTypeText, Utf16(u""), 0},
    };
    for (const auto& c : cases) {
        MemorySettingsStore fresh;
        SettingsStore* previous = SetSettingsStore(&fresh);
        if (c.present)
            fresh.Put(u"Software\\Quorvale", u"SurroundingGutter", c.type, c.data);
        // Only the publisher's key holds it.
        fresh.PutNumber(SettingsKeyPath(), u"SurroundingGutter", 99);
        EXPECT_EQ(ReadKeyNumber(PublisherKeyPath(), u"SurroundingGutter", 10), c.gutter) << c.what;
        SetSettingsStore(previous);
    }
}

TEST_F(LoadSettingsTest, LongFaceNameIsCutTo31) {
    const std::u16string forty = u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmn";
    ASSERT_EQ(forty.size(), 40u);
    store.PutText(SettingsKeyPath(), u"FontName", forty);
    LoadSettings();
    EXPECT_EQ(std::u16string(appState.settings.fontSettings.faceName), forty.substr(0, 31));
}

TEST_F(LoadSettingsTest, EmptyFaceNameLeavesNoFace) {
    store.PutText(SettingsKeyPath(), u"FontName", u"");
    LoadSettings();
    EXPECT_EQ(appState.settings.fontSettings.faceName[0], 0);
}

TEST_F(LoadSettingsTest, SearchStringIsCutTo33) {
    const struct {
        const char* what;
        Bytes data;
        std::string result;
    } cases[] = {
        {"40 bytes", Bytes(40, 0x61), std::string(33, 'a')},
        {"no zero byte", Bytes{0x62, 0x63, 0x64}, "bcd"},
        {"33 bytes and zero",
         [] {
             Bytes b(33, 0x65);
             b.push_back(0);
             return b;
         }(),
         std::string(33, 'e')},
        {"empty", Bytes{0}, ""},
    };
    for (const auto& c : cases) {
        MemorySettingsStore fresh;
        SettingsStore* previous = SetSettingsStore(&fresh);
        ResetAppState();
        fresh.Put(SettingsKeyPath(), u"SearchString", ValueTypeBinary, c.data);
        LoadSettings();
        SetSettingsStore(previous);
        EXPECT_EQ(SearchString(), c.result) << c.what;
        EXPECT_EQ(appState.settings.searchString[33], 0) << c.what;
    }
}

TEST_F(LoadSettingsTest, LoadsTheChooserBitmaps) {
    LoadSettings();
    EXPECT_EQ(platform.loaded, (std::vector<int>{201, 202, 203}));
    EXPECT_EQ(appState.plusBitmap, reinterpret_cast<BitmapHandle>(201));
    EXPECT_EQ(appState.minusBitmap, reinterpret_cast<BitmapHandle>(202));
    EXPECT_EQ(appState.pageBitmap, reinterpret_cast<BitmapHandle>(203));
}

TEST_F(ShutdownTest, WritesEverySettingInOrder) {
    LoadSettings();
    Settings& settings = appState.settings;
    std::u16string face = u"Miriam CLM";
    face.copy(settings.fontSettings.faceName, face.size());
    settings.fontSettings.pointSize = 18;
    settings.fontSettings.letterBase = 224;
    settings.flags = DefaultFlags | FlagReverse;
    settings.currentArticle = 77;
    settings.searchString[0] = 0x61;
    settings.searchString[1] = 0x7B;
    TestSurface surface;
    const SurfaceRect rect{0, 0, 400, 300};
    appState.screenView = CreateTextView(&surface, &rect, settings.fontSettings, 0);
    ASSERT_NE(appState.screenView, nullptr);
    appState.screenView->topRow = 12;
    store.writes.clear();
    Shutdown();
    const struct {
        const char16_t* name;
        std::uint32_t type;
        Bytes data;
    } expected[] = {
        {u"SearchString", ValueTypeBinary, {0x61, 0x7B, 0}},
        {u"FontName", ValueTypeText, Utf16(u"Miriam CLM")},
        {u"FontSize", ValueTypeNumber, Number(18)},
        {u"FontAsciiBase", ValueTypeNumber, Number(224)},
        {u"LastPosition", ValueTypeNumber, Number(12)},
        {u"Flags", ValueTypeNumber, Number(0xD1140840)},
        {u"Lesson", ValueTypeNumber, Number(77)},
        {u"Bookmarks", ValueTypeBinary, {0, 0}},
    };
    ASSERT_EQ(store.writes.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(store.writes[i].keyPath, SettingsKeyPath());
        EXPECT_EQ(store.writes[i].name, expected[i].name) << i;
        EXPECT_EQ(store.writes[i].value.type, expected[i].type) << i;
        EXPECT_EQ(store.writes[i].value.data, expected[i].data) << i;
    }
    EXPECT_EQ(appState.screenView, nullptr);
    EXPECT_EQ(platform.quitCodes, (std::vector<int>{0}));
}

TEST_F(ShutdownTest, EmptyOrZeroValuesKeepTheStoredOnes) {
    store.PutText(SettingsKeyPath(), u"FontName", u"David CLM");
    store.Put(SettingsKeyPath(), u"SearchString", ValueTypeBinary, {0x61, 0});
    store.PutNumber(SettingsKeyPath(), u"FontSize", 20);
    store.PutNumber(SettingsKeyPath(), u"FontAsciiBase", 224);
    store.PutNumber(SettingsKeyPath(), u"LastPosition", 9);
    store.PutNumber(SettingsKeyPath(), u"Lesson", 40);
    LoadSettings();
    FontSettings& font = appState.settings.fontSettings;
    font.faceName[0] = 0;
    font.pointSize = 0;
    font.letterBase = 0;
    appState.settings.searchString[0] = 0;
    appState.settings.currentArticle = 0;
    appState.settings.flags = 0;  // written even when zero
    Shutdown();
    std::vector<std::u16string> written;
    for (const LoggedWrite& write : store.writes)
        written.push_back(write.name);
    EXPECT_EQ(written, (std::vector<std::u16string>{u"Flags", u"Bookmarks"}))
        << "no screen view: no LastPosition";
    EXPECT_EQ(Stored(u"FontName"), Utf16(u"David CLM"));
    EXPECT_EQ(Stored(u"SearchString"), (Bytes{0x61, 0}));
    EXPECT_EQ(Stored(u"FontSize"), Number(20));
    EXPECT_EQ(Stored(u"FontAsciiBase"), Number(224));
    EXPECT_EQ(Stored(u"LastPosition"), Number(9));
    EXPECT_EQ(Stored(u"Lesson"), Number(40));
    EXPECT_EQ(Stored(u"Flags"), Number(0));
}

// A search string with marks is stored as ever without them, with a byte
// after its zero that says "SearchMarks" holds the text with its marks; a
// later write without that byte (no marks, or a reader that knows none)
// leaves the marks behind.
TEST_F(ShutdownTest, SearchMarksBesideTheSearchString) {
    const std::u16string marked = u"\u05D0\u05B8\u05D1";
    const struct {
        const char* name;
        std::u16string marks;  // in memory at exit
        Bytes stored;          // "SearchString" written
        bool marksWritten;
    } cases[] = {
        {"without", u"", {0x62, 0x61, 0}, false},
        {"with marks", marked, {0x62, 0x61, 0, StoredMarksFollow}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FreeBookmarks();
        ResetAppState();
        LoadSettings();
        appState.settings.searchString[0] = 0x62;
        appState.settings.searchString[1] = 0x61;
        c.marks.copy(appState.settings.searchMarks, c.marks.size());
        Shutdown();
        EXPECT_EQ(Stored(u"SearchString"), c.stored);
        bool found = false;
        const Bytes marks = Stored(u"SearchMarks", &found);
        EXPECT_EQ(found, c.marksWritten);
        if (c.marksWritten) {
            EXPECT_EQ(marks, Utf16(marked));
        }
        FreeBookmarks();
        ResetAppState();
        LoadSettings();
        EXPECT_EQ(SearchString(), "ba");
        EXPECT_EQ(std::u16string(appState.settings.searchMarks), c.marks);
    }
    // An older reader's write of the same string: no byte after the zero.
    store.Put(SettingsKeyPath(), u"SearchString", ValueTypeBinary, {0x62, 0x61, 0});
    store.PutText(SettingsKeyPath(), u"SearchMarks", marked);
    FreeBookmarks();
    ResetAppState();
    LoadSettings();
    EXPECT_EQ(SearchString(), "ba");
    EXPECT_EQ(appState.settings.searchMarks[0], 0);
    // Marks too long for the box are none.
    store.Put(SettingsKeyPath(), u"SearchString", ValueTypeBinary,
              {0x62, 0x61, 0, StoredMarksFollow});
    store.PutText(SettingsKeyPath(), u"SearchMarks", std::u16string(40, u'\u05B8'));
    FreeBookmarks();
    ResetAppState();
    LoadSettings();
    EXPECT_EQ(appState.settings.searchMarks[0], 0);
}

TEST_F(ShutdownTest, FlagsAreRewrittenUnchangedAndKeepUntestedBits) {
    LoadSettings();
    Shutdown();
    EXPECT_EQ(Stored(u"Flags"), Number(0xD1140040));
    ResetAppState();
    LoadSettings();
    EXPECT_EQ(appState.settings.flags, DefaultFlags);
    EXPECT_NE(appState.settings.flags & (1u << 18), 0u);
    EXPECT_NE(appState.settings.flags & (1u << 30), 0u);
}

TEST_F(ShutdownTest, DeletesTheLoadedBitmapsAndPostsQuit) {
    LoadSettings();
    Shutdown();
    EXPECT_EQ(platform.deleted, (std::vector<BitmapHandle>{reinterpret_cast<BitmapHandle>(201),
                                                           reinterpret_cast<BitmapHandle>(202),
                                                           reinterpret_cast<BitmapHandle>(203)}));
    EXPECT_EQ(appState.plusBitmap, nullptr);
    EXPECT_EQ(appState.minusBitmap, nullptr);
    EXPECT_EQ(appState.pageBitmap, nullptr);
    EXPECT_EQ(platform.quitCodes, (std::vector<int>{0}));
}

TEST_F(ShutdownTest, AbsentBitmapsAreHarmless) {
    platform.withBitmaps = false;
    LoadSettings();
    EXPECT_EQ(appState.plusBitmap, nullptr);
    Shutdown();
    EXPECT_TRUE(platform.deleted.empty());
    EXPECT_EQ(platform.quitCodes.size(), 1u);
}

TEST_F(ShutdownTest, SavesAndFreesTheBookmarks) {
    store.Put(SettingsKeyPath(), u"Bookmarks", ValueTypeBinary, {5, 0, 4, 1});
    LoadSettings();
    Shutdown();
    EXPECT_EQ(Stored(u"Bookmarks"), (Bytes{5, 0, 4, 1, 0, 0}));
    EXPECT_EQ(appState.bookmarks.entries, nullptr);
    EXPECT_EQ(appState.bookmarks.count, 0);
}

TEST_F(ShutdownTest, ASecondShutdownWritesNothing) {
    store.Put(SettingsKeyPath(), u"Bookmarks", ValueTypeBinary, {7, 0, 0, 0});
    LoadSettings();
    Shutdown();
    const std::size_t writes = store.writes.size();
    appState.settings.flags = 0x12345678;
    Shutdown();
    EXPECT_EQ(store.writes.size(), writes);
    EXPECT_EQ(Stored(u"Bookmarks"), (Bytes{7, 0, 0, 0})) << "the bookmarks survive";
    EXPECT_EQ(Stored(u"Flags"), Number(DefaultFlags));
    EXPECT_EQ(platform.quitCodes.size(), 2u) << "every shut-down posts the quit message";
}

TEST_F(ShutdownTest, WithoutLoadedSettingsNothingIsWritten) {
    store.Put(SettingsKeyPath(), u"Bookmarks", ValueTypeBinary, {7, 0, 0, 0});
    Shutdown();
    EXPECT_TRUE(store.writes.empty());
    EXPECT_EQ(platform.quitCodes.size(), 1u);
}

TEST_F(ShutdownTest, RunsFromAllocOrQuitWhenMemoryRunsOut) {
    LoadSettings();
    appState.settings.currentArticle = 3;
    ShutdownHandler previous = SetShutdownHandler(&Shutdown);
    EXPECT_EQ(AllocOrQuit(SIZE_MAX - 64), nullptr);
    SetShutdownHandler(previous);
    ASSERT_EQ(presenter.shown.size(), 1u);
    EXPECT_EQ(presenter.shown[0].text, u"There is not enough memory, aborting");
    EXPECT_EQ(Stored(u"Lesson"), Number(3));
    EXPECT_EQ(Stored(u"Bookmarks"), (Bytes{0, 0}));
    EXPECT_EQ(platform.quitCodes, (std::vector<int>{0}));
}

TEST_F(ShutdownTest, RoundTripThroughTheStore) {
    store.PutText(SettingsKeyPath(), u"FontName", u"Nachlieli CLM");
    LoadSettings();
    appState.settings.currentArticle = 150;
    appState.settings.fontSettings.pointSize = 16;
    appState.settings.searchString[0] = 0x70;
    AddBookmark();
    Shutdown();
    ResetAppState();
    LoadSettings();
    EXPECT_EQ(std::u16string(appState.settings.fontSettings.faceName), u"Nachlieli CLM");
    EXPECT_EQ(appState.settings.currentArticle, 150);
    EXPECT_EQ(appState.settings.fontSettings.pointSize, 16);
    EXPECT_EQ(SearchString(), "p");
    EXPECT_EQ(Entries(), (std::vector<std::uint16_t>{150}));
}

}  // namespace

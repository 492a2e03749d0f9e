// The user-interface resources of belvane.exe, read with the system's own
// resource functions from the built executable.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "app/command_ids.h"
#include "chooser/chooser_resource_ids.h"
#include "tests/win/support/dialog_template.h"

namespace {

// Maps the built executable as data for each test, so its resources can be read while none of its
// code runs.
class ReaderResources : public testing::Test {
  protected:
    void SetUp() override {
        module_ = LoadLibraryExW(ReaderExePath().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
        ASSERT_NE(module_, nullptr) << "belvane.exe next to the test executable";
    }
    void TearDown() override { FreeLibrary(module_); }

    // Copies a resource's raw bytes, zero bytes included, as the length comes from SizeofResource
    // and not from a terminator. A resource that is not found gives an empty string, so callers
    // check the size before reading a header.
    std::string ResourceBytes(LPCWSTR name, LPCWSTR type) {
        HRSRC found = FindResourceW(module_, name, type);
        if (found == nullptr) {
            return {};
        }
        const void* data = LockResource(LoadResource(module_, found));
        return std::string(static_cast<const char*>(data), SizeofResource(module_, found));
    }

    HMODULE module_ = nullptr;
};

struct Item {
    std::wstring text;  // empty: a separator
    UINT id;
    bool operator==(const Item&) const = default;
};

// Lists a popup by position, in the form of the expected tables. Identifier 0 marks both
// separators and nested popups; the text tells them apart, as a separator's is empty.
std::vector<Item> PopupItems(HMENU popup) {
    std::vector<Item> items;
    for (int i = 0; i < GetMenuItemCount(popup); ++i) {
        // Buffer and structure are made anew for each item, because the call overwrites cch with
        // the length of the text it returned.
        wchar_t text[128] = {};
        MENUITEMINFOW info{};
        info.cbSize = sizeof info;
        info.fMask = MIIM_FTYPE | MIIM_ID | MIIM_STRING | MIIM_SUBMENU;
        info.dwTypeData = text;
        info.cch = 128;
        GetMenuItemInfoW(popup, i, TRUE, &info);
        // A popup inside a popup is listed with identifier 0.
        const bool separator = (info.fType & MFT_SEPARATOR) != 0;
        // The conditional binds more loosely than ||, so the identifier is 0 when the item is a
        // separator or opens a popup. "&Theme" therefore becomes {"&Theme", 0} and a separator
        // {"", 0}.
        items.push_back(
            {separator ? L"" : text, separator || info.hSubMenu != nullptr ? 0 : info.wID});
    }
    return items;
}

// Compares each popup as a whole, so a moved, added or renamed item fails. A hint after a
// backspace character and one after a tab are different texts here.
TEST_F(ReaderResources, MenuHasExactlyTheItemsIdentifiersAndHints) {
    HMENU menu = LoadMenuW(module_, MAKEINTRESOURCEW(MenuMain));
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(GetMenuItemCount(menu), 3);
    wchar_t title[32] = {};
    GetMenuStringW(menu, 0, title, 32, MF_BYPOSITION);
    EXPECT_STREQ(title, L"&File");
    GetMenuStringW(menu, 1, title, 32, MF_BYPOSITION);
    EXPECT_STREQ(title, L"&View");
    GetMenuStringW(menu, 2, title, 32, MF_BYPOSITION);
    EXPECT_STREQ(title, L"&Go");

    const std::vector<Item> file = {
        {L"&About", 40004},
        {L"Check For &Updates", 129},
        {L"&Choose Article\bCtrl+D", 119},
        {L"", 0},
        {L"F&ont\bCtrl+F", 40006},
        {L"Re&verse", 122},
        {L"", 0},
        {L"&Copy\bCtrl+C", 40007},
        {L"&Append to ClipBoard\bCtrl+E", 40009},
        {L"&Print\bCtrl+P", 40008},
        {L"E&xit\bCtrl+Q", 40005},
    };
    const std::vector<Item> go = {
        {L"&Index\bCtrl+D", 119},
        {L"&Bookmark", 123},
        {L"&Previous Article", 110},
        {L"&Next Article", 109},
        {L"", 0},
        {L"&Search\bAlt+F3", 116},
        {L"Search A&gain\bF3", 117},
        {L"", 0},
        {L"Bac&k\tAlt+Left", 40020},
        {L"&Forward\tAlt+Right", 40021},
        {L"", 0},
        {L"&Highlights and Notes\tCtrl+Shift+H", CmdHighlightsList},
    };
    const std::vector<Item> view = {
        {L"Zoom &In\tCtrl+Plus", CmdZoomIn},
        {L"Zoom &Out\tCtrl+Minus", CmdZoomOut},
        {L"&Actual Size\tCtrl+0", CmdActualSize},
        {L"", 0},
        {L"&Theme", 0},
        {L"", 0},
        {L"&Full Screen\tF11", CmdFullScreen},
        {L"&Status Bar", CmdStatusBar},
        {L"&Caret Browsing\tF7", CmdCaretBrowsing},
    };
    const std::vector<Item> theme = {
        {L"&Automatic", CmdThemeAutomatic},
        {L"&Light", CmdThemeLight},
        {L"&Sepia", CmdThemeSepia},
        {L"&Dark", CmdThemeDark},
    };
    EXPECT_EQ(PopupItems(GetSubMenu(menu, 0)), file);
    EXPECT_EQ(PopupItems(GetSubMenu(menu, 1)), view);
    // Positions count separators too: the zoom items are 0 to 2, the separator is 3, and the Theme
    // popup is 4.
    EXPECT_EQ(PopupItems(GetSubMenu(GetSubMenu(menu, 1), 4)), theme);
    EXPECT_EQ(PopupItems(GetSubMenu(menu, 2)), go);
    DestroyMenu(menu);
}

// Back and Forward start greyed (a start has no history); nothing else does.
TEST_F(ReaderResources, OnlyBackAndForwardStartGreyed) {
    HMENU menu = LoadMenuW(module_, MAKEINTRESOURCEW(MenuMain));
    ASSERT_NE(menu, nullptr);
    std::set<UINT> greyed;
    for (int popup = 0; popup < 3; ++popup) {
        HMENU items = GetSubMenu(menu, popup);
        for (int i = 0; i < GetMenuItemCount(items); ++i) {
            const UINT state = GetMenuState(items, i, MF_BYPOSITION);
            // For an item that opens a popup, GetMenuState puts the number of its items in the
            // high byte. Theme's four give 0x0400, which touches neither MF_SEPARATOR (0x0800) nor
            // MF_GRAYED (0x0001), so it is not mistaken for either.
            if ((state & MF_SEPARATOR) == 0 && (state & MF_GRAYED) != 0) {
                greyed.insert(GetMenuItemID(items, i));
            }
        }
    }
    EXPECT_EQ(greyed, (std::set<UINT>{40020, 40021}));
    DestroyMenu(menu);
}

TEST_F(ReaderResources, AcceleratorTableThree) {
    HACCEL table = LoadAcceleratorsW(module_, MAKEINTRESOURCEW(AcceleratorsMain));
    ASSERT_NE(table, nullptr);
    ACCEL entries[32] = {};
    const int count = CopyAcceleratorTableW(table, entries, 32);
    // A set makes the order of the entries irrelevant but would hide a repeated one, which is why
    // the count is checked separately.
    std::set<std::tuple<int, int, int>> actual;
    for (int i = 0; i < count; ++i) {
        actual.insert({entries[i].fVirt, entries[i].key, entries[i].cmd});
    }
    const int ctrl = FVIRTKEY | FNOINVERT | FCONTROL;
    const std::set<std::tuple<int, int, int>> expected = {
        {ctrl, 'F', 40006},
        {FVIRTKEY | FNOINVERT | FALT, VK_F3, 116},
        {FVIRTKEY | FNOINVERT, VK_F3, 117},
        {ctrl, 'P', 40008},
        {ctrl, 'C', 40007},
        {ctrl, 'E', 40009},
        {ctrl, 'D', 119},
        {ctrl, 'Q', 40005},  // Ctrl+Q exits
        {ctrl, 'N', 109},
        {ctrl, 'W', 116},
        {ctrl, 'A', 117},
        {ctrl, 0xBB, CmdZoomIn},  // "=+"
        {ctrl | FSHIFT, 0xBB, CmdZoomIn},
        {ctrl, VK_ADD, CmdZoomIn},
        {ctrl, 0xBD, CmdZoomOut},  // "-_"
        {ctrl, VK_SUBTRACT, CmdZoomOut},
        {ctrl, '0', CmdActualSize},
        {ctrl, VK_NUMPAD0, CmdActualSize},
        {FVIRTKEY | FNOINVERT, VK_F11, CmdFullScreen},
        {FVIRTKEY | FNOINVERT, VK_F7, CmdCaretBrowsing},
        {ctrl | FSHIFT, 'H', CmdHighlightsList},
    };
    EXPECT_EQ(count, 21);
    EXPECT_EQ(actual, expected);
    DestroyAcceleratorTable(table);
}

TEST_F(ReaderResources, BitmapsHaveTheirSizes) {
    // A depth of 0 means that it is not checked. Each toolbar strip is six times as wide as it is
    // high: 96 x 16, 144 x 24 and 192 x 32.
    const struct {
        int id;
        LONG width, height;
        WORD bits;
    } bitmaps[] = {
        {BitmapToolbar, 96, 16, 0}, {BitmapToolbar24, 144, 24, 0}, {BitmapToolbar32, 192, 32, 0},
        {BitmapTreePlus, 9, 9, 1},  {BitmapTreeMinus, 9, 9, 1},    {BitmapTreePage, 9, 9, 1},
    };
    for (const auto& b : bitmaps) {
        HBITMAP bitmap = LoadBitmapW(module_, MAKEINTRESOURCEW(b.id));
        ASSERT_NE(bitmap, nullptr) << b.id;
        BITMAP info{};
        GetObjectW(bitmap, sizeof info, &info);
        EXPECT_EQ(info.bmWidth, b.width) << b.id;
        EXPECT_EQ(info.bmHeight, b.height) << b.id;
        // LoadBitmapW can convert a bitmap to the display's format, so the depth is taken from the
        // stored header. A bitmap resource has no file header and starts directly with
        // BITMAPINFOHEADER.
        const std::string bytes = ResourceBytes(MAKEINTRESOURCEW(b.id), RT_BITMAP);
        ASSERT_GE(bytes.size(), sizeof(BITMAPINFOHEADER));
        const auto* header = reinterpret_cast<const BITMAPINFOHEADER*>(bytes.data());
        if (b.bits != 0) {
            EXPECT_EQ(header->biBitCount, b.bits) << b.id;  // monochrome
        }
        DeleteObject(bitmap);
    }
}

// The 32-pixel strip is drawn at its size, not the 16-pixel one enlarged:
// an enlargement is made of 2 x 2 blocks of one colour, a drawing has
// edges that run through such blocks.
TEST_F(ReaderResources, LargeToolbarStripIsDrawnNotEnlarged) {
    const std::string bytes = ResourceBytes(MAKEINTRESOURCEW(BitmapToolbar32), RT_BITMAP);
    ASSERT_GE(bytes.size(), sizeof(BITMAPINFOHEADER));
    BITMAPINFOHEADER header{};
    std::memcpy(&header, bytes.data(), sizeof header);
    ASSERT_EQ(header.biBitCount, 4);
    const int width = header.biWidth;
    const int height = header.biHeight;
    // Rows are padded to whole 32-bit units: 192 pixels are 768 bits, (768 + 31) / 32 is 24 units,
    // so a row takes 96 bytes.
    const std::size_t rowSize = ((static_cast<std::size_t>(width) * 4 + 31) / 32) * 4;
    // The palette of 16 four-byte colours lies between header and pixels; with a 40-byte header
    // the pixels begin at byte 104.
    const std::size_t pixels = header.biSize + 16 * 4;
    ASSERT_GE(bytes.size(), pixels + rowSize * height);
    // Rows are stored from the bottom up, two pixels to a byte with the left one in the high half.
    // In a 192 x 32 strip, pixel (5, 0) is in stored row 31, at byte 104 + 96 * 31 + 2 = 3082, in
    // the low half.
    auto at = [&](int x, int y) {
        const auto byte = static_cast<unsigned char>(
            bytes[pixels + rowSize * (height - 1 - y) + static_cast<std::size_t>(x) / 2]);
        return x % 2 == 0 ? byte >> 4 : byte & 0x0F;
    };
    int mixedBlocks = 0;
    for (int y = 0; y + 1 < height; y += 2) {
        for (int x = 0; x + 1 < width; x += 2) {
            const int colour = at(x, y);
            // The combined comparison counts as 0 or 1, so a block adds one at most. A strip
            // enlarged from 16 pixels would give 0 in all.
            mixedBlocks +=
                at(x + 1, y) != colour || at(x, y + 1) != colour || at(x + 1, y + 1) != colour;
        }
    }
    EXPECT_GT(mixedBlocks, 20);
}

TEST_F(ReaderResources, IconGroupHasSmallAndLargeImages) {
    for (int size : {16, 32}) {
        HICON icon = static_cast<HICON>(
            LoadImageW(module_, MAKEINTRESOURCEW(IconMain), IMAGE_ICON, size, size, 0));
        ASSERT_NE(icon, nullptr) << size;
        ICONINFO info{};
        ASSERT_TRUE(GetIconInfo(icon, &info));
        BITMAP colour{};
        GetObjectW(info.hbmColor, sizeof colour, &colour);
        EXPECT_EQ(colour.bmWidth, size);
        // GetIconInfo creates both bitmaps for the caller, so they need deleting apart from the
        // icon.
        DeleteObject(info.hbmColor);
        DeleteObject(info.hbmMask);
        DestroyIcon(icon);
    }
}

TEST_F(ReaderResources, ManifestAsksForCommonControlsSixNamesTheSystemsAndDpiAwareness) {
    const std::string manifest = ResourceBytes(MAKEINTRESOURCEW(1), RT_MANIFEST);
    ASSERT_FALSE(manifest.empty());
    // Each part is sought on its own, so their order and the markup between them may change, but
    // the text within a part must match to the letter, the space in "PerMonitorV2, System"
    // included.
    for (const char* part : {
             "name=\"Microsoft.Windows.Common-Controls\"",
             "version=\"6.0.0.0\"",
             "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}",  // Windows 7
             "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}",  // 8
             "{1f676c76-80e1-4239-95bb-83d0f6d0da78}",  // 8.1
             "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}",  // 10 and 11
             ">true</dpiAware>",                        // the system's DPI before Windows 10 1607
             ">PerMonitorV2, System</dpiAwareness>",
         }) {
        EXPECT_NE(manifest.find(part), std::string::npos) << part;
    }
}

TEST_F(ReaderResources, VersionIsOnePointEightyFourA) {
    const std::string version = ResourceBytes(MAKEINTRESOURCEW(VS_VERSION_INFO), RT_VERSION);
    ASSERT_FALSE(version.empty());
    const std::wstring wide(reinterpret_cast<const wchar_t*>(version.data()),
                            version.size() / sizeof(wchar_t));
    EXPECT_NE(wide.find(L"1.84a"), std::wstring::npos);
    // The signature 0xFEEF04BD is stored low byte first, and searching for it spares parsing the
    // blocks around it.
    const std::size_t fixed = version.find("\xBD\x04\xEF\xFE");  // VS_FIXEDFILEINFO signature
    ASSERT_NE(fixed, std::string::npos);
    const auto* info = reinterpret_cast<const VS_FIXEDFILEINFO*>(version.data() + fixed);
    // The high and low halves hold the major and minor version: 1 and 84 make 0x00010054. The
    // letter of 1.84a is checked in the text above, since these halves hold numbers.
    EXPECT_EQ(HIWORD(info->dwFileVersionMS), 1);
    EXPECT_EQ(LOWORD(info->dwFileVersionMS), 84);
}

}  // namespace

namespace {

// DIALOG 118: a resizable popup with caption and system menu, 320 x 320
// units in "MS Sans Serif" 8, centred, without a control.
TEST_F(ReaderResources, ChooserDialogTemplate) {
    const std::string bytes = ResourceBytes(MAKEINTRESOURCEW(DialogChooser), RT_DIALOG);
    ASSERT_GE(bytes.size(), sizeof(DLGTEMPLATE));
    DLGTEMPLATE header{};
    std::memcpy(&header, bytes.data(), sizeof header);
    const DWORD wanted = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | DS_CENTER;
    EXPECT_EQ(header.style & wanted, wanted);
    EXPECT_EQ(header.style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_CHILD), 0u);
    EXPECT_EQ(header.cdit, 0);
    EXPECT_EQ(header.cx, 320);
    EXPECT_EQ(header.cy, 320);
    // Menu, class, caption and font follow as UTF-16 strings (no menu, the
    // standard class).
    std::u16string rest(bytes.size() / 2 - 9, u'\0');
    // DLGTEMPLATE takes 18 bytes, nine 16-bit units, which is why rest is nine units shorter than
    // the resource.
    std::memcpy(rest.data(), bytes.data() + 18, rest.size() * 2);
    ASSERT_EQ(rest.substr(0, 2), std::u16string(2, u'\0'));
    // The caption starts at unit 2, after the two zero units for menu and class. "Choose Section"
    // has 14 characters, so captionEnd is 16, the point size is at 17 and the font name starts at
    // 18.
    const std::size_t captionEnd = rest.find(u'\0', 2);
    EXPECT_EQ(rest.substr(2, captionEnd - 2), u"Choose Section");
    // Size and font name are present only when DS_SETFONT is set, so this must hold before they
    // are read.
    ASSERT_NE(header.style & DS_SETFONT, 0u);
    EXPECT_EQ(rest[captionEnd + 1], 8);
    EXPECT_EQ(rest.substr(captionEnd + 2, 13), u"MS Sans Serif");
}

}  // namespace

// The "Search Results" window under Wine: a virtual list with one row per
// hit and the cells the list asks for, the status text, a second list
// replacing the first, and Escape closing the window and releasing its
// fonts; the list laid out right to left and a row drawn with its hit in a
// colour of its own, where the hit reads.
#include <gtest/gtest.h>
#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "base/app_state.h"
#include "content/article_text.h"
#include "search/find_all.h"
#include "search/find_all_window_win.h"
#include "tests/win/support/test_window.h"

namespace {

constexpr std::uint8_t Heading = 0xD1;
constexpr std::uint8_t Body = 0xB1;

// An article text of records (style, layout 0, text), as UnCompress gives it.
ArticleText MakeText(const std::vector<std::pair<std::uint8_t, std::string>>& records) {
    std::string bytes;
    for (const auto& [style, text] : records) {
        bytes += static_cast<char>(style);
        bytes += '\0';
        bytes += text;
        bytes += '\0';
    }
    bytes.append(3, '\0');
    ArticleText text;
    auto* block = static_cast<std::uint8_t*>(std::calloc(bytes.size() + 2, 1));
    std::memcpy(block, bytes.data(), bytes.size());
    text.bytes.reset(block);
    text.length = static_cast<std::uint16_t>(bytes.size());
    return text;
}

FoundHits Collected(const std::string& pattern, int articles) {
    FoundHits found;
    // Stored in visual order: the heading reads "hd", the paragraphs "ab cd qq" and "qq".
    const ArticleText text = MakeText({{Heading, "dh"}, {Body, "qq dc ba"}, {Body, "qq"}});
    for (int article = 1; article <= articles; ++article) {
        CollectHitsInText(text, static_cast<std::uint16_t>(article),
                          reinterpret_cast<const std::uint8_t*>(pattern.data()),
                          static_cast<std::int32_t>(pattern.size()), FindAllHitCap, &found);
    }
    return found;
}

HWND Child(HWND window, const wchar_t* className) {
    for (HWND child = GetWindow(window, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        wchar_t name[64] = {};
        GetClassNameW(child, name, 64);
        if (lstrcmpiW(name, className) == 0) {
            return child;
        }
    }
    return nullptr;
}

std::wstring Cell(HWND list, int row, int column) {
    wchar_t text[256] = {};
    LVITEMW item{};
    item.iSubItem = column;
    item.pszText = text;
    item.cchTextMax = 256;
    SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    return text;
}

std::wstring Text(HWND window) {
    wchar_t text[256] = {};
    GetWindowTextW(window, text, 256);
    return text;
}

class FindAllWindowTest : public testing::Test {
  protected:
    void SetUp() override {
        ResetAppState();
        appState.instance = GetModuleHandleW(nullptr);
    }
    void TearDown() override {
        if (SearchResultsWindow() != nullptr) {
            DestroyWindow(SearchResultsWindow());
        }
        ResetAppState();
    }
    TestWindow owner{0, 0, 300, 200};
};

TEST_F(FindAllWindowTest, ListsEveryHitInAVirtualListAndEscapeClosesIt) {
    ShowSearchResults(owner.get(), Collected("qq", 3));
    PumpMessages();
    HWND window = SearchResultsWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(Text(window), L"Search Results");
    EXPECT_EQ(GetWindow(window, GW_OWNER), owner.get());
    EXPECT_TRUE(IsWindowVisible(window));
    HWND list = Child(window, WC_LISTVIEWW);
    HWND status = Child(window, STATUSCLASSNAMEW);
    ASSERT_NE(list, nullptr);
    ASSERT_NE(status, nullptr);
    EXPECT_NE(GetWindowLongW(list, GWL_STYLE) & LVS_OWNERDATA, 0);
    EXPECT_EQ(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0), 6);
    EXPECT_EQ(Text(status), L"6 hits in 3 articles");
    EXPECT_EQ(SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED), 0);
    // Reading order, Hebrew letters, each cell between right-to-left marks,
    // no marks around the hit (the row's drawing shows it).
    const std::wstring qq = L"\u05E0\u05E0";
    EXPECT_EQ(Cell(list, 0, 0), L"\u200F\u05D7\u05D3\u200F");
    EXPECT_EQ(Cell(list, 0, 1), L"\u200F\u05D0\u05D1 \u05D2\u05D3 " + qq + L"\u200F");
    EXPECT_EQ(Cell(list, 1, 1), L"\u200F" + qq + L"\u200F");
    EXPECT_EQ(Cell(list, 6, 1), L"");  // no such row

    // Another list replaces the first in the same window.
    ShowSearchResults(owner.get(), Collected("dc", 1));
    PumpMessages();
    EXPECT_EQ(SearchResultsWindow(), window);
    EXPECT_EQ(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0), 1);
    EXPECT_EQ(Text(status), L"1 hit in 1 article");

    const auto font = reinterpret_cast<HGDIOBJ>(SendMessageW(list, WM_GETFONT, 0, 0));
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(GetObjectType(font), static_cast<DWORD>(OBJ_FONT));
    SendMessageW(list, WM_KEYDOWN, VK_ESCAPE, 0);
    PumpMessages();
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(SearchResultsWindow(), nullptr);
    EXPECT_EQ(GetObjectType(font), 0u);
}

// The list's client area as the list paints it (WM_PRINTCLIENT into a
// memory DC laid out like the list), one 0x00RRGGBB value per pixel, rows
// from the top.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
    std::uint32_t At(int x, int y) const {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(x)];
    }
};

Picture Paint(HWND list) {
    RECT client{};
    GetClientRect(list, &client);
    Picture picture{client.right, client.bottom, {}};
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = picture.width;
    info.bmiHeader.biHeight = -picture.height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap == nullptr) {
        DeleteDC(dc);
        return picture;
    }
    const HGDIOBJ old = SelectObject(dc, bitmap);
    SetLayout(dc, LAYOUT_RTL);
    SendMessageW(list, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT | PRF_ERASEBKGND);
    GdiFlush();
    const auto* words = static_cast<const std::uint32_t*>(bits);
    picture.pixels.assign(words, words + picture.width * picture.height);
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return picture;
}

bool Coloured(std::uint32_t pixel) {
    const int r = (pixel >> 16) & 0xFF;
    const int g = (pixel >> 8) & 0xFF;
    const int b = pixel & 0xFF;
    return std::max({r, g, b}) - std::min({r, g, b}) > 60;
}

bool DarkGrey(std::uint32_t pixel) {
    const int r = (pixel >> 16) & 0xFF;
    const int g = (pixel >> 8) & 0xFF;
    const int b = pixel & 0xFF;
    return std::max({r, g, b}) - std::min({r, g, b}) < 10 && std::max({r, g, b}) < 160;
}

TEST_F(FindAllWindowTest, TheListReadsFromTheRightAndDrawsTheHitInItsOwnColour) {
    ShowSearchResults(owner.get(), Collected("qq", 3));
    PumpMessages();
    HWND list = Child(SearchResultsWindow(), WC_LISTVIEWW);
    ASSERT_NE(list, nullptr);
    EXPECT_NE(GetWindowLongW(list, GWL_EXSTYLE) & WS_EX_LAYOUTRTL, 0);
    // The article's column on the screen's right of the text's.
    HWND header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
    ASSERT_NE(header, nullptr);
    RECT columns[2] = {};
    for (int i = 0; i < 2; ++i) {
        ASSERT_NE(SendMessageW(header, HDM_GETITEMRECT, static_cast<WPARAM>(i),
                               reinterpret_cast<LPARAM>(&columns[i])),
                  0);
        MapWindowPoints(header, nullptr, reinterpret_cast<POINT*>(&columns[i]), 2);
        if (columns[i].left > columns[i].right) {
            std::swap(columns[i].left, columns[i].right);
        }
    }
    EXPECT_GE(columns[0].left, columns[1].right);

    // Row 2 ("ab cd qq", not selected): the hit, read last, is drawn at the
    // left of the text, in colour; the rest in the text's grey.
    RECT row{LVIR_BOUNDS, 0, 0, 0};
    ASSERT_NE(SendMessageW(list, LVM_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&row)), 0);
    const Picture picture = Paint(list);
    ASSERT_EQ(picture.pixels.size(), static_cast<std::size_t>(picture.width * picture.height));
    RECT text{LVIR_BOUNDS, 1, 0, 0};
    ASSERT_NE(SendMessageW(list, LVM_GETSUBITEMRECT, 2, reinterpret_cast<LPARAM>(&text)), 0);
    // The text column's pixels, left to right on the screen.
    const int from = picture.width - text.right;
    const int to = picture.width - text.left;
    int colouredRight = -1;
    int greyLeft = picture.width;
    int coloured = 0;
    for (int y = std::max<int>(row.top, 0); y < std::min<int>(row.bottom, picture.height); ++y) {
        for (int x = std::max(from, 0); x < std::min(to, picture.width); ++x) {
            if (Coloured(picture.At(x, y))) {
                ++coloured;
                colouredRight = std::max(colouredRight, x);
            } else if (DarkGrey(picture.At(x, y))) {
                greyLeft = std::min(greyLeft, x);
            }
        }
    }
    EXPECT_GT(coloured, 10);
    EXPECT_LT(greyLeft, to);
    EXPECT_LT(colouredRight, greyLeft);
}

}  // namespace

// The "Search Results" window under Wine: a virtual list with one row per
// hit and the cells the list asks for, the status text, a second list
// replacing the first, and Escape closing the window and releasing its font.
#include <gtest/gtest.h>
#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>

#include <cstdlib>
#include <cstring>
#include <string>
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

}  // namespace

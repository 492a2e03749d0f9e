// The About box run from the templates of the built readers under Wine: the
// sample book's box as its template lays it out, and the twin book's (60
// characters of title and copyright, with '&') grown so that every text is
// whole in its static, with no mnemonic taken from an '&'.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "prefs/about_box_win.h"

namespace {

struct Shown {
    HWND control;
    RECT rect;  // in the dialog's client
    std::wstring text;
    DWORD style;
};

class AboutBoxTest : public testing::Test {
  protected:
    void TearDown() override {
        if (dialog_ != nullptr) {
            SendMessageW(dialog_, WM_COMMAND, IDCANCEL, 0);
            DestroyWindow(dialog_);
        }
        if (module_ != nullptr) {
            FreeLibrary(module_);
        }
    }
    // The box from `exe`'s own template, modeless; false when it cannot be made.
    bool Open(const wchar_t* exe) {
        module_ = LoadLibraryExW(exe, nullptr, LOAD_LIBRARY_AS_DATAFILE);
        if (module_ == nullptr) {
            return false;
        }
        HRSRC found = FindResourceW(module_, MAKEINTRESOURCEW(AboutDialogResource), RT_DIALOG);
        if (found == nullptr) {
            return false;
        }
        template_ = static_cast<const DLGTEMPLATE*>(LockResource(LoadResource(module_, found)));
        dialog_ = CreateDialogIndirectParamW(module_, template_, nullptr, AboutDialogProc, 0);
        return dialog_ != nullptr;
    }
    std::vector<Shown> Controls() const {
        std::vector<Shown> shown;
        for (HWND child = GetWindow(dialog_, GW_CHILD); child != nullptr;
             child = GetWindow(child, GW_HWNDNEXT)) {
            Shown item{child,
                       {},
                       std::wstring(256, L'\0'),
                       static_cast<DWORD>(GetWindowLongW(child, GWL_STYLE))};
            GetWindowRect(child, &item.rect);
            MapWindowPoints(nullptr, dialog_, reinterpret_cast<POINT*>(&item.rect), 2);
            item.text.resize(
                static_cast<std::size_t>(GetWindowTextW(child, item.text.data(), 256)));
            shown.push_back(item);
        }
        return shown;
    }
    static bool IsText(const Shown& item) {
        wchar_t className[8] = {};
        GetClassNameW(item.control, className, 8);
        return lstrcmpiW(className, L"Static") == 0 && (item.style & SS_TYPEMASK) != SS_BITMAP;
    }
    // The extent of a static's text drawn as the static draws it, at its width.
    static RECT Measured(const Shown& item, int* lineHeight) {
        HDC dc = GetDC(item.control);
        HGDIOBJ old =
            SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(item.control, WM_GETFONT, 0, 0)));
        TEXTMETRICW metrics{};
        GetTextMetricsW(dc, &metrics);
        *lineHeight = metrics.tmHeight;
        RECT rect{0, 0, item.rect.right - item.rect.left, 0};
        DrawTextW(dc, item.text.c_str(), static_cast<int>(item.text.size()), &rect,
                  DT_CALCRECT | DT_LEFT | DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX);
        SelectObject(dc, old);
        ReleaseDC(item.control, dc);
        return rect;
    }
    // A template's place and size in pixels, each mapped on its own as the
    // dialog manager maps them.
    RECT DialogUnits(int left, int top, int width, int height) const {
        RECT units{left, top, width, height};
        MapDialogRect(dialog_, &units);
        return {units.left, units.top, units.left + units.right, units.top + units.bottom};
    }

    HMODULE module_ = nullptr;
    const DLGTEMPLATE* template_ = nullptr;
    HWND dialog_ = nullptr;
};

bool SameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// The sample book's texts fit: every static keeps its place and size from
// the template, and the box its size.
TEST_F(AboutBoxTest, SampleBookKeepsTheTemplate) {
    ASSERT_TRUE(Open(L"" BELVANE_EXE));
    const std::vector<Shown> shown = Controls();
    ASSERT_EQ(shown.size(), 5U);
    const RECT expected[] = {DialogUnits(7, 7, 81, 8), DialogUnits(7, 24, 45, 8),
                             DialogUnits(7, 41, 80, 8)};
    std::size_t text = 0;
    for (const Shown& item : shown) {
        if (IsText(item)) {
            ASSERT_LT(text, 3U);
            EXPECT_TRUE(SameRect(item.rect, expected[text])) << text;
            EXPECT_NE(item.style & SS_NOPREFIX, 0U) << text;
            ++text;
        }
    }
    EXPECT_EQ(text, 3U);
    RECT client{};
    GetClientRect(dialog_, &client);
    const RECT size = DialogUnits(0, 0, 140, 85);
    EXPECT_EQ(client.right, size.right);
    EXPECT_EQ(client.bottom, size.bottom);
}

#ifdef BELVANE_TWIN_EXE
TEST_F(AboutBoxTest, LongTextsWithAmpersandsAreWhole) {
    ASSERT_TRUE(Open(L"" BELVANE_TWIN_EXE));
    const std::vector<Shown> shown = Controls();
    RECT client{};
    GetClientRect(dialog_, &client);
    const RECT size = DialogUnits(0, 0, 140, 85);
    EXPECT_GT(client.bottom, size.bottom);
    const std::wstring texts[] = {
        L"Belvane & Companion Readings: The Complete Annotated Edition", L"Version 3.2",
        L"\u00A9 2019-2026 Tamsin & Rook Publishers, Cardiff & Bristol Ltd."};
    const int lines[] = {2, 1, 2};
    std::size_t text = 0;
    for (const Shown& item : shown) {
        EXPECT_GE(item.rect.left, 0);
        EXPECT_GE(item.rect.top, 0);
        EXPECT_LE(item.rect.right, client.right);
        EXPECT_LE(item.rect.bottom, client.bottom);
        for (const Shown& other : shown) {
            RECT both{};
            EXPECT_TRUE(other.control == item.control ||
                        !IntersectRect(&both, &item.rect, &other.rect))
                << "controls overlap";
        }
        if (!IsText(item)) {
            continue;
        }
        ASSERT_LT(text, 3U);
        EXPECT_EQ(item.text, texts[text]);
        EXPECT_NE(item.style & SS_NOPREFIX, 0U) << text;
        int lineHeight = 0;
        const RECT needed = Measured(item, &lineHeight);
        EXPECT_LE(needed.right, item.rect.right - item.rect.left) << text;
        EXPECT_LE(needed.bottom, item.rect.bottom - item.rect.top) << text;
        EXPECT_EQ(needed.bottom, lines[text] * lineHeight) << text;
        ++text;
    }
    EXPECT_EQ(text, 3U);
}
#endif

}  // namespace

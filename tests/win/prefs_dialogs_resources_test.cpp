// Dialog templates 105 ("Choose Font") and 103 (About) and bitmap 113 of
// belvane.exe, read back from the built executable: styles, controls in tab
// order, their kinds, styles, places and sizes.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/book_constants.h"
#include "base/web_address.h"
#include "tests/win/support/dialog_template.h"

namespace {

struct Control {
    int id;
    std::wstring kind;  // class name
    std::wstring text;
    DWORD style;  // without WS_CHILD and WS_VISIBLE
    short x, y, cx, cy;
    bool operator==(const Control&) const = default;
};

struct Dialog {
    DWORD style = 0, exStyle = 0;
    short cx = 0, cy = 0;
    std::wstring title, fontFace;
    int fontPoints = 0;
    std::vector<Control> controls;
};

std::wstring KindName(const std::wstring& kind) {
    const struct {
        const wchar_t* ordinal;
        const wchar_t* name;
    } kinds[] = {
        {L"#128", L"Button"}, {L"#129", L"Edit"}, {L"#130", L"Static"}, {L"#131", L"ListBox"}};
    for (const auto& k : kinds) {
        if (kind == k.ordinal || lstrcmpiW(kind.c_str(), k.name) == 0) {
            return k.name;
        }
    }
    return kind;
}

Dialog ReadTemplate(const BYTE* data) {
    Dialog dialog;
    TemplateReader in(data);
    const bool extended = in.Word() == 1 && in.Word() == 0xFFFF;
    if (!extended) {
        in = TemplateReader(data);
        dialog.style = in.Dword();
        dialog.exStyle = in.Dword();
    } else {
        in.Dword();  // help identifier
        dialog.exStyle = in.Dword();
        dialog.style = in.Dword();
    }
    const WORD count = in.Word();
    in.Short();
    in.Short();
    dialog.cx = in.Short();
    dialog.cy = in.Short();
    in.Text();  // menu
    in.Text();  // class
    dialog.title = in.Text();
    if ((dialog.style & DS_SETFONT) != 0) {
        dialog.fontPoints = in.Word();
        if (extended) {
            in.Word();  // weight
            in.Word();  // italic, character set
        }
        dialog.fontFace = in.Text();
    }
    for (WORD i = 0; i < count; ++i) {
        in.AlignDword();
        Control control{};
        if (extended) {
            in.Dword();  // help identifier
            in.Dword();  // extended style
            control.style = in.Dword();
        } else {
            control.style = in.Dword();
            in.Dword();
        }
        control.x = in.Short();
        control.y = in.Short();
        control.cx = in.Short();
        control.cy = in.Short();
        control.id = extended ? static_cast<int>(in.Dword()) : static_cast<short>(in.Word());
        control.kind = KindName(in.Text());
        control.text = in.Text();
        in.Skip(in.Word());
        control.style &= ~static_cast<DWORD>(WS_CHILD | WS_VISIBLE);
        dialog.controls.push_back(control);
    }
    return dialog;
}

// The link's caption: the publisher's address without its scheme.
std::wstring PublisherHost() {
    const std::u16string_view host = AddressWithoutScheme(PublisherWebAddress);
    return std::wstring(host.begin(), host.end());
}

class PrefsDialogResources : public testing::Test {
  protected:
    void SetUp() override {
        module_ = LoadLibraryExW(ReaderExePath().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
        ASSERT_NE(module_, nullptr) << "belvane.exe next to the test executable";
    }
    void TearDown() override { FreeLibrary(module_); }

    Dialog Template(int id) {
        HRSRC found =
            FindResourceW(module_, MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(5));  // RT_DIALOG
        EXPECT_NE(found, nullptr);
        if (found == nullptr) {
            return {};
        }
        return ReadTemplate(static_cast<const BYTE*>(LockResource(LoadResource(module_, found))));
    }

    HMODULE module_ = nullptr;
};

TEST_F(PrefsDialogResources, ChooseFontIsExactlyAsLaidOut) {
    const Dialog dialog = Template(105);
    HRSRC found = FindResourceW(module_, MAKEINTRESOURCEW(105), MAKEINTRESOURCEW(5));
    ASSERT_NE(found, nullptr);
    const auto* raw = static_cast<const WORD*>(LockResource(LoadResource(module_, found)));
    EXPECT_EQ(raw[0], 1);  // an extended template
    EXPECT_EQ(raw[1], 0xFFFF);
    EXPECT_EQ(dialog.style,
              static_cast<DWORD>(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_CENTER | DS_SETFONT));
    EXPECT_EQ(dialog.exStyle, static_cast<DWORD>(WS_EX_TOOLWINDOW));
    EXPECT_EQ(dialog.title, L"Choose Font");
    EXPECT_EQ(dialog.fontFace, L"MS Sans Serif");
    EXPECT_EQ(dialog.fontPoints, 8);
    EXPECT_EQ(dialog.cx, 152);
    EXPECT_EQ(dialog.cy, 199);
    const DWORD list =
        LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_BORDER | WS_GROUP | WS_TABSTOP;
    const std::vector<Control> expected = {
        {1001, L"ListBox", L"", list | LBS_SORT, 7, 7, 107, 94},
        {1006, L"ListBox", L"", list, 120, 44, 25, 56},
        // The sample shows the sample and nothing typed.
        {1002, L"Edit", L"",
         ES_MULTILINE | ES_RIGHT | ES_AUTOVSCROLL | ES_READONLY | WS_BORDER | WS_TABSTOP, 7, 106,
         138, 50},
        {1004, L"Button", L"224", BS_AUTORADIOBUTTON, 116, 19, 29, 10},
        {1005, L"Button", L"5D0", BS_AUTORADIOBUTTON, 116, 31, 29, 10},
        // Says when the chosen face cannot show the book's letters.
        {1007, L"Static", L"", SS_LEFT | SS_NOPREFIX, 7, 159, 138, 16},
        {IDOK, L"Button", L"OK", BS_PUSHBUTTON | WS_TABSTOP, 7, 178, 50, 14},
        {IDCANCEL, L"Button", L"Cancel", BS_PUSHBUTTON | WS_TABSTOP, 95, 178, 50, 14},
    };
    ASSERT_EQ(dialog.controls.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_TRUE(dialog.controls[i] == expected[i])
            << "control " << i << ", id " << dialog.controls[i].id;
    }
}

TEST_F(PrefsDialogResources, AboutBoxIsExactlyAsLaidOut) {
    const Dialog dialog = Template(103);
    EXPECT_EQ(dialog.style & ~static_cast<DWORD>(DS_SETFONT),
              static_cast<DWORD>(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_CENTER));
    EXPECT_EQ(dialog.exStyle, static_cast<DWORD>(WS_EX_TOOLWINDOW));
    EXPECT_EQ(dialog.title, L"Belvane - 1-10");
    EXPECT_EQ(dialog.fontFace, L"MS Sans Serif");
    EXPECT_EQ(dialog.fontPoints, 8);
    EXPECT_EQ(dialog.cx, 140);
    EXPECT_EQ(dialog.cy, 85);
    ASSERT_EQ(dialog.controls.size(), 5U);
    const std::vector<Control> expected = {
        {-1, L"Static", L"Belvane - Volume 1-10", SS_LEFT | SS_NOPREFIX, 7, 7, 81, 8},
        {-1, L"Static", L"#113", SS_BITMAP, 88, 7, 47, 20},
        {-1, L"Static", L"Version 1.84a", SS_LEFT | SS_NOPREFIX, 7, 24, 45, 8},
        {-1, L"Static", dialog.controls[3].text, SS_LEFT | SS_NOPREFIX, 7, 41, 80, 8},
        {1025, L"Button", PublisherHost(), BS_OWNERDRAW | WS_TABSTOP, 7, 58, 100, 8},
    };
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_TRUE(dialog.controls[i] == expected[i]) << "control " << i;
    }
    EXPECT_NE(dialog.controls[3].text.find(L"1995-2026"), std::wstring::npos);
    HBITMAP picture = LoadBitmapW(module_, MAKEINTRESOURCEW(113));
    ASSERT_NE(picture, nullptr);
    BITMAP info{};
    GetObjectW(picture, sizeof info, &info);
    EXPECT_EQ(info.bmWidth, 70);
    EXPECT_EQ(info.bmHeight, 32);
    DeleteObject(picture);
}

}  // namespace

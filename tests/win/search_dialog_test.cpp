// The search dialog of belvane.exe: its template and keyboard picture as
// built, and the dialog itself run from that template under Wine, with
// typed characters, clicks on the picture and Return.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/app_state.h"
#include "search/search_dialog_ids.h"
#include "search/search_dialog_win.h"
#include "tests/native/support/letter_base_text.h"
#include "tests/win/support/dialog_template.h"

namespace {

struct Resource {
    const std::uint8_t* data = nullptr;
    DWORD size = 0;
};

class SearchDialogTest : public testing::Test {
  protected:
    void SetUp() override {
        module_ = LoadLibraryExW(L"" BELVANE_EXE, nullptr, LOAD_LIBRARY_AS_DATAFILE);
        ASSERT_NE(module_, nullptr);
        ResetAppState();
        appState.settings.fontSettings.letterBase = LetterBaseUnicode;
        appState.settings.flags = DefaultFlags;
    }
    void TearDown() override {
        if (dialog_ != nullptr) {
            DestroyWindow(dialog_);
        }
        FreeLibrary(module_);
        ResetAppState();
    }
    Resource Find(WORD id, LPCWSTR type) {
        HRSRC found = FindResourceW(module_, MAKEINTRESOURCEW(id), type);
        if (found == nullptr) {
            return {};
        }
        return {static_cast<const std::uint8_t*>(LockResource(LoadResource(module_, found))),
                SizeofResource(module_, found)};
    }
    // The dialog from belvane.exe's own template (modeless, so the test can
    // drive it with messages).
    void Open() {
        const Resource dialog = Find(DialogSearch, RT_DIALOG);
        ASSERT_NE(dialog.data, nullptr);
        // The picture's bitmap is looked up in the module given here.
        dialog_ = CreateDialogIndirectParamW(
            module_, reinterpret_cast<LPCDLGTEMPLATEW>(dialog.data), nullptr, SearchDialogProc, 0);
        ASSERT_NE(dialog_, nullptr);
        box_ = GetDlgItem(dialog_, SearchBoxId);
        ASSERT_NE(box_, nullptr);
    }
    std::u16string BoxText() const {
        wchar_t text[64] = {};
        GetWindowTextW(box_, text, 64);
        return reinterpret_cast<const char16_t*>(text);
    }
    void Type(const std::string& keys) const {
        for (char key : keys) {
            SendMessageW(box_, WM_CHAR, static_cast<unsigned char>(key), 1);
        }
    }
    std::string Stored() const {
        return reinterpret_cast<const char*>(appState.settings.searchString);
    }

    HMODULE module_ = nullptr;
    HWND dialog_ = nullptr;
    HWND box_ = nullptr;
};

struct ItemTemplate {
    DWORD exStyle;
    DWORD style;
    short x, y, cx, cy;
    int id;
    std::wstring windowClass;
    std::wstring text;
};

TEST_F(SearchDialogTest, TemplateAndPictureAreAsBuilt) {
    const Resource dialog = Find(DialogSearch, RT_DIALOG);
    ASSERT_NE(dialog.data, nullptr);
    TemplateReader reader(dialog.data);
    ASSERT_EQ(reader.Word(), 1);       // dlgVer
    ASSERT_EQ(reader.Word(), 0xFFFF);  // signature: DIALOGEX
    reader.Dword();                    // helpID
    reader.Dword();                    // exStyle
    const DWORD style = reader.Dword();
    EXPECT_EQ(style & (DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU),
              static_cast<DWORD>(DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU));
    const WORD items = reader.Word();
    reader.Short();
    reader.Short();
    EXPECT_EQ(reader.Short(), 286);
    EXPECT_EQ(reader.Short(), 136);
    EXPECT_EQ(reader.Text(), L"");  // no menu
    EXPECT_EQ(reader.Text(), L"");  // the standard class
    EXPECT_EQ(reader.Text(), L"Belvane - 1-10");
    EXPECT_EQ(reader.Word(), 8);  // point size
    reader.Word();
    reader.Word();  // italic, character set
    EXPECT_EQ(reader.Text(), L"MS Sans Serif");
    ASSERT_EQ(items, 4);
    std::vector<ItemTemplate> found;
    for (int i = 0; i < items; ++i) {
        reader.AlignDword();
        ItemTemplate item{};
        reader.Dword();  // helpID
        item.exStyle = reader.Dword();
        item.style = reader.Dword();
        item.x = reader.Short();
        item.y = reader.Short();
        item.cx = reader.Short();
        item.cy = reader.Short();
        item.id = static_cast<int>(reader.Dword());
        item.windowClass = reader.Text();
        item.text = reader.Text();
        reader.Skip(reader.Word());  // creation data
        found.push_back(item);
    }
    const DWORD edit = ES_RIGHT | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
    EXPECT_EQ(found[0].text, L"Search");
    EXPECT_EQ(found[0].windowClass, L"#130");  // static
    EXPECT_EQ(found[0].style & (SS_TYPEMASK | SS_NOPREFIX),
              static_cast<DWORD>(SS_CENTER | SS_NOPREFIX));
    EXPECT_EQ(std::vector<short>({found[0].x, found[0].y, found[0].cx, found[0].cy}),
              std::vector<short>({7, 7, 272, 8}));
    EXPECT_EQ(found[0].id, -1);
    EXPECT_EQ(found[1].windowClass, L"#129");  // edit
    EXPECT_EQ(found[1].id, SearchBoxId);
    EXPECT_EQ(found[1].style & (edit | ES_MULTILINE), edit);
    EXPECT_EQ(found[1].exStyle & WS_EX_RTLREADING, static_cast<DWORD>(WS_EX_RTLREADING));
    EXPECT_EQ(std::vector<short>({found[1].x, found[1].y, found[1].cx, found[1].cy}),
              std::vector<short>({7, 21, 272, 43}));
    EXPECT_TRUE(found[2].windowClass == L"#130" || found[2].windowClass == L"STATIC");
    EXPECT_EQ(found[2].text, L"#119");
    EXPECT_EQ(found[2].style & SS_TYPEMASK, static_cast<DWORD>(SS_BITMAP));
    EXPECT_EQ(std::vector<short>({found[2].x, found[2].y}), std::vector<short>({104, 71}));
    EXPECT_EQ(found[2].id, -1);
    // Find All, left of the picture and below the box.
    EXPECT_TRUE(found[3].windowClass == L"#128" || found[3].windowClass == L"BUTTON");
    EXPECT_EQ(found[3].text, L"Find &All");
    EXPECT_EQ(found[3].id, SearchFindAllId);
    EXPECT_EQ(found[3].style & (BS_TYPEMASK | WS_TABSTOP),
              static_cast<DWORD>(BS_PUSHBUTTON | WS_TABSTOP));
    EXPECT_LT(found[3].x + found[3].cx, 104);
    EXPECT_GT(found[3].y, 21 + 43);
    EXPECT_LE(found[3].y + found[3].cy, 136);

    const Resource picture = Find(BitmapKeyboard, RT_BITMAP);
    ASSERT_GE(picture.size, sizeof(BITMAPINFOHEADER));
    BITMAPINFOHEADER header;
    std::memcpy(&header, picture.data, sizeof header);
    EXPECT_EQ(header.biWidth, 154);
    EXPECT_EQ(header.biHeight, 95);
    EXPECT_EQ(header.biBitCount, 1);
}

TEST_F(SearchDialogTest, TypedKeysAreMappedAndStoredInVisualOrder) {
    const struct {
        const char* name;
        std::string keys;
        std::u16string shown;  // reading order
        std::string stored;    // visual order
    } cases[] = {
        {"t then c: alef, bet", "tc", u"\u05D0\u05D1", "ba"},
        {"Shift+T types alef", "T", u"\u05D0", "a"},
        {"q w / ' type / ' . ,", "qw/'", u"/'.,", ",.'/"},
        {"digits stay in typing order", "t12", u"\u05D012", "12a"},
        {"two spaces search for one", "t  c", u"\u05D0  \u05D1", "b a"},
        {"tav is a letter", "t,", u"\u05D0\u05EA", "{a"},
    };
    // The letters the box shows depend on the letter base (with 97 they are
    // a to z and the brace); what is stored does not.
    for (const std::int32_t base : {LetterBaseUnicode, LetterBaseCodePage, LetterBaseStored}) {
        appState.settings.fontSettings.letterBase = base;
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + ", letter base " + std::to_string(base));
            Open();
            Type(c.keys);
            EXPECT_EQ(BoxText(), InLetterBase(c.shown, base));
            // No screen view: the search finds nothing and the dialog stays open.
            SendMessageW(dialog_, WM_COMMAND, IDOK, 0);
            EXPECT_EQ(Stored(), c.stored);
            EXPECT_TRUE(IsWindow(dialog_));
            DestroyWindow(dialog_);
            dialog_ = nullptr;
        }
    }
}

TEST_F(SearchDialogTest, BoxTakesThirtyThreeCharactersAndFillsFromTheStoredString) {
    std::memcpy(appState.settings.searchString, "12 ba", 6);
    Open();
    EXPECT_EQ(BoxText(), u"\u05D0\u05D1 12");
    SetWindowTextW(box_, L"");
    Type(std::string(34, 'm'));
    EXPECT_EQ(BoxText(), std::u16string(33, u'\u05E6'));
}

TEST_F(SearchDialogTest, ClicksOnThePictureInsertKeys) {
    Open();
    HWND picture = nullptr;
    for (HWND child = GetWindow(dialog_, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        if ((GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_BITMAP) {
            picture = child;
        }
    }
    ASSERT_NE(picture, nullptr);
    RECT area{};
    GetWindowRect(picture, &area);
    POINT origin{area.left, area.top};
    ScreenToClient(dialog_, &origin);
    const struct {
        int x, y;
        int result;
    } clicks[] = {
        {150, 3, 0},  // top right: alef
        {60, 85, 0},  // the space bar
        {2, 60, 0},   // bottom left of the letters: tav
        {8, 85, 1},   // the strip's left end: nothing
        {-3, 10, 1},  // outside the picture
        {160, 10, 1},
    };
    for (const auto& click : clicks) {
        EXPECT_EQ(KeyboardHitTest(dialog_, origin.x + click.x, origin.y + click.y), click.result)
            << click.x << "," << click.y;
    }
    EXPECT_EQ(BoxText(), u"\u05D0 \u05EA");
}

TEST_F(SearchDialogTest, EmptyReturnClosesWithoutASearch) {
    std::memcpy(appState.settings.searchString, "ba", 3);
    Open();
    SetWindowTextW(box_, L"");
    SendMessageW(dialog_, WM_COMMAND, IDOK, 0);
    EXPECT_EQ(Stored(), "");
}

}  // namespace

// The chooser on GDI: the tree icons of belvane.exe copied by the surface,
// and the book's table of contents drawn with a Culmus face, every row's
// ink inside its text and icon.
#include <gtest/gtest.h>
#include <windows.h>

#include <cwchar>
#include <fstream>
#include <iterator>
#include <string>

#include "app/command_ids.h"
#include "base/app_state.h"
#include "chooser/chooser_view.h"
#include "chooser/toc_text.h"
#include "content/load_article.h"
#include "content/module_resources_win.h"
#include "tests/native/support/article_builder.h"
#include "tests/win/support/dib_canvas.h"
#include "view/gdi_surface_win.h"

namespace {

class ChooserGdiTest : public testing::Test {
  protected:
    void SetUp() override {
        module_ = LoadLibraryExW(L"" BELVANE_EXE, nullptr, LOAD_LIBRARY_AS_DATAFILE);
        ASSERT_NE(module_, nullptr);
        ResetAppState();
        appState.plusBitmap = LoadBitmapW(module_, MAKEINTRESOURCEW(BitmapTreePlus));
        appState.minusBitmap = LoadBitmapW(module_, MAKEINTRESOURCEW(BitmapTreeMinus));
        appState.pageBitmap = LoadBitmapW(module_, MAKEINTRESOURCEW(BitmapTreePage));
        ASSERT_NE(appState.plusBitmap, nullptr);
        appState.settings.fontSettings.letterBase = LetterBaseUnicode;
    }
    void TearDown() override {
        for (BitmapHandle bitmap :
             {appState.plusBitmap, appState.minusBitmap, appState.pageBitmap}) {
            DeleteObject(static_cast<HBITMAP>(bitmap));
        }
        FreeLibrary(module_);
    }
    HMODULE module_ = nullptr;
};

TEST_F(ChooserGdiTest, IconsAreCopiedNineByNine) {
    DibCanvas canvas(40, 40);
    GdiSurface surface(canvas.dc());
    surface.DrawBitmap(appState.plusBitmap, 10, 10, 9, 9, 9, 9);
    EXPECT_GT(canvas.InkIn(10, 10, 19, 19), 0);
    EXPECT_EQ(canvas.InkIn(0, 0, 40, 40), canvas.InkIn(10, 10, 19, 19)) << "nothing outside 9 x 9";
    // The plus has a vertical stroke where the minus has none.
    DibCanvas minus(40, 40);
    GdiSurface minusSurface(minus.dc());
    minusSurface.DrawBitmap(appState.minusBitmap, 10, 10, 9, 9, 9, 9);
    EXPECT_LT(minus.InkIn(10, 10, 19, 19), canvas.InkIn(10, 10, 19, 19));
    DibCanvas none(40, 40);
    GdiSurface noneSurface(none.dc());
    noneSurface.DrawBitmap(nullptr, 10, 10, 9, 9, 9, 9);
    EXPECT_EQ(none.InkIn(0, 0, 40, 40), 0);
}

// At 192 DPI the 9 x 9 icon is stretched whole into 18 x 18: its frame
// reaches the far corner, and nothing is drawn outside.
TEST_F(ChooserGdiTest, IconsAreStretchedToTheirScaledSize) {
    DibCanvas canvas(40, 40);
    GdiSurface surface(canvas.dc());
    surface.DrawBitmap(appState.plusBitmap, 10, 10, 18, 18, 9, 9);
    EXPECT_GT(canvas.InkIn(26, 26, 28, 28), 0) << "the frame's bottom right corner";
    EXPECT_EQ(canvas.InkIn(0, 0, 40, 40), canvas.InkIn(10, 10, 28, 28)) << "nothing outside";
    DibCanvas plain(40, 40);
    GdiSurface plainSurface(plain.dc());
    plainSurface.DrawBitmap(appState.plusBitmap, 10, 10, 9, 9, 9, 9);
    EXPECT_GT(canvas.InkIn(10, 10, 28, 28), 3 * plain.InkIn(10, 10, 19, 19));
}

TEST_F(ChooserGdiTest, BookTableOfContentsDrawsInsideItsRows) {
    ModuleResourceSource source(module_);
    std::int32_t error = 0;
    ArticleText text = LoadArticle(source, TableOfContentsArticle, &error);
    ASSERT_TRUE(text);
    DibCanvas canvas(420, 400);
    GdiSurface surface(canvas.dc());
    FontSettings font{};
    std::wcsncpy(reinterpret_cast<wchar_t*>(font.faceName), L"Frank Ruehl CLM",
                 FaceNameCapacity - 1);
    font.pointSize = 16;
    ChooserView* view = CreateChooserView(&surface, SurfaceRect{0, 0, 400, 400}, font, 100);
    ASSERT_EQ(LayoutToc(view, &text, true), 0);
    RevealArticle(view, 1);
    ComputeMaxTop(view);
    ASSERT_EQ(DrawToc(view, true), 0);
    EXPECT_EQ(view->rowsDrawn, 12);
    int y = 0;
    int ink = 0;
    for (int i = 0; i < view->tableRows; ++i) {
        const TocRow& row = view->rows[i];
        if ((row.style & TocShown) == 0) {
            continue;
        }
        EXPECT_EQ(row.height, (row.id & TocSectionBit) != 0 ? 20 : 16) << "cell heights";
        // Text, then the gap and the icon: nothing left of the text.
        EXPECT_EQ(canvas.InkIn(0, y, row.x, y + row.height), 0) << "row " << i;
        const int inside = canvas.InkIn(row.x, y, row.x + row.width + 13, y + row.height);
        EXPECT_GT(inside, 0) << "row " << i;
        ink += inside;
        y += row.height;
    }
    EXPECT_EQ(canvas.InkIn(0, 0, 420, 400), ink) << "no ink outside the rows";
    DestroyChooserView(view, true);
}

#ifdef POINTED_BOOK_DIR
// The rows of the pointed book's table of contents: every row's ink inside
// its text and icon, the pointed section title's marks drawn on its letters:
// more ink than its bare letters in the same rows make, in the same columns.
TEST_F(ChooserGdiTest, PointedTitlesDrawTheirMarksOnTheirLetters) {
    std::ifstream in(std::string(POINTED_BOOK_DIR) + "/32767.txt", std::ios::binary);
    const std::string toc{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ASSERT_FALSE(toc.empty());
    const std::string bare =
        std::string("\xFC\xBF\x9F\x01\x8C") + "בראשית" + '\0' + std::string(5, '\0');
    FontSettings font{};
    std::wcsncpy(reinterpret_cast<wchar_t*>(font.faceName), L"Frank Ruehl CLM",
                 FaceNameCapacity - 1);
    font.pointSize = 16;
    struct Drawn {
        int ink = 0;
        int first = -1;  // columns of the pointed section's row
        int last = -1;
    };
    auto draw = [&](const std::string& bytes, bool expectLogical) {
        DibCanvas canvas(420, 200);
        GdiSurface surface(canvas.dc());
        ChooserView* view = CreateChooserView(&surface, SurfaceRect{0, 0, 400, 200}, font, 100);
        ArticleText text = MakeRawArticle(bytes);
        EXPECT_EQ(LayoutToc(view, &text, true), 0);
        RevealArticle(view, 2);
        EXPECT_EQ(DrawToc(view, true), 0);
        Drawn drawn;
        int y = 0;
        int ink = 0;
        for (int i = 0; i < view->tableRows; ++i) {
            const TocRow& row = view->rows[i];
            if ((row.style & TocShown) == 0) {
                continue;
            }
            const bool pointedEntry = row.id == 0xBFFC || row.id == 0x4002;
            EXPECT_EQ(row.logical, expectLogical || pointedEntry) << "row " << i;
            EXPECT_EQ(canvas.InkIn(0, y, row.x, y + row.height), 0) << "row " << i;
            const int inside = canvas.InkIn(row.x, y, row.x + row.width + 13, y + row.height);
            EXPECT_GT(inside, 0) << "row " << i;
            ink += inside;
            if (row.id == 0xBFFC) {
                drawn.ink = canvas.InkIn(row.x, y, row.x + row.width, y + row.height);
                for (int x = row.x; x < row.x + row.width; ++x) {
                    if (canvas.InkIn(x, y, x + 1, y + row.height) > 0) {
                        drawn.first = drawn.first < 0 ? x : drawn.first;
                        drawn.last = x;
                    }
                }
            }
            y += row.height;
        }
        EXPECT_EQ(canvas.InkIn(0, 0, 420, 200), ink) << "no ink outside the rows";
        DestroyChooserView(view, true);
        return drawn;
    };
    const Drawn pointed = draw(toc, false);
    const Drawn letters = draw(bare, true);
    ASSERT_GT(letters.ink, 0);
    EXPECT_GT(pointed.ink, letters.ink + 20) << "the marks are drawn";
    // A dotted circle, or a mark beside its letter, would widen the title.
    EXPECT_GE(pointed.first, letters.first - 2);
    EXPECT_LE(pointed.last, letters.last + 2);
}
#endif

}  // namespace

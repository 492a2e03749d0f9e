// Text in its reading order shaped by Uniscribe on real GDI under Wine: the
// marks take no width of their own and sit inside their letters' columns, a
// right-to-left run comes out in the order a visual-order string is drawn,
// and a logical-form article is laid out and drawn through it, over and
// over without leaving anything behind.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cwchar>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/app_state.h"
#include "tests/native/support/article_builder.h"
#include "tests/win/support/dib_canvas.h"
#include "tests/win/support/process_use.h"
#include "view/gdi_surface_win.h"
#include "view/hit_test.h"
#include "view/layout.h"
#include "view/text_view.h"

namespace {

constexpr wchar_t Face[] = L"Frank Ruehl CLM";
// A face made for pointed and cantillated text (Debian's fonts-sil-ezra).
constexpr wchar_t PointedFace[] = L"Ezra SIL";

class ShapedTextTest : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(canvas.ok());
        UseFace(Face);
    }
    void UseFace(const wchar_t* face) {
        LOGFONTW request{};
        request.lfHeight = -48;
        request.lfWeight = 400;
        request.lfCharSet = DEFAULT_CHARSET;
        std::wcsncpy(request.lfFaceName, face, LF_FACESIZE - 1);
        HFONT made = CreateFontIndirectW(&request);
        HGDIOBJ was = SelectObject(canvas.dc(), made);
        if (font != nullptr) {
            DeleteObject(font);
        } else {
            previous = was;
        }
        font = made;
    }
    void TearDown() override {
        SelectObject(canvas.dc(), previous);
        DeleteObject(font);
    }

    std::int32_t Width(const std::u16string& text, bool rightToLeft) {
        std::vector<std::int32_t> widths(text.size());
        surface.ShapedWidths(text.data(), static_cast<std::int32_t>(text.size()), rightToLeft,
                             widths.data());
        std::int32_t total = 0;
        for (std::int32_t w : widths) {
            total += w;
        }
        return total;
    }

    // The columns that hold ink, as [first, last].
    std::pair<int, int> InkColumns() const {
        int first = -1;
        int last = -1;
        for (int x = 0; x < canvas.width(); ++x) {
            if (canvas.InkIn(x, 0, x + 1, canvas.height()) > 0) {
                first = first < 0 ? x : first;
                last = x;
            }
        }
        return {first, last};
    }

    DibCanvas canvas{600, 90};
    GdiSurface surface{canvas.dc()};
    HFONT font = nullptr;
    HGDIOBJ previous = nullptr;
};

// Genesis 1:1's first word, with and without its points.
const std::u16string Pointed = u"בְּרֵאשִׁית";
const std::u16string Bare = u"בראשית";

TEST_F(ShapedTextTest, MarksTakeNoWidthAndStayInsideTheirWord) {
    for (const wchar_t* face : {Face, PointedFace}) {
        SCOPED_TRACE(testing::Message() << (face == Face ? "Frank Ruehl CLM" : "Ezra SIL"));
        UseFace(face);
        wchar_t used[LF_FACESIZE] = {};
        GetTextFaceW(canvas.dc(), LF_FACESIZE, used);
        EXPECT_STREQ(used, face) << "the face is installed and used";
        canvas.Clear();
        EXPECT_GT(Width(Bare, true), 100);
        // A dotted circle, or a mark set beside its letter, would widen the word.
        EXPECT_NEAR(Width(Pointed, true), Width(Bare, true), 2);
        const SurfaceRect clip{0, 0, canvas.width(), canvas.height()};
        surface.DrawShaped(Bare.data(), static_cast<std::int32_t>(Bare.size()), true, 50, 10, clip);
        const auto bare = InkColumns();
        const int bareInk = canvas.InkIn(0, 0, canvas.width(), canvas.height());
        canvas.Clear();
        surface.DrawShaped(Pointed.data(), static_cast<std::int32_t>(Pointed.size()), true, 50, 10,
                           clip);
        const auto pointed = InkColumns();
        EXPECT_GT(canvas.InkIn(0, 0, canvas.width(), canvas.height()), bareInk + 40)
            << "marks drawn";
        EXPECT_GE(pointed.first, bare.first - 2);
        EXPECT_LE(pointed.second, bare.second + 2);
        canvas.Clear();
    }
}

// ExtTextOutW with ETO_IGNORELANGUAGE draws the units as given, left to
// right: the visual order that the bidi algorithm must give the run.
TEST_F(ShapedTextTest, ARightToLeftRunReadsInTheBidiAlgorithmsOrder) {
    const struct {
        std::u16string logical;
        std::u16string visual;
    } cases[] = {
        {u"שלום עולם", u"םלוע םולש"},
        {u"שנת 3.14 ו-1948-1950", u"1948-1950-ו 3.14 תנש"},
        {u"עם iPhone 12 כאן", u"ןאכ iPhone 12 םע"},
        {u"פרק (א)", u"(א) קרפ"},  // mirrored: the logical ")" is drawn as "("
    };
    const SurfaceRect clip{0, 0, canvas.width(), canvas.height()};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.visual.size() << " units");
        canvas.Clear();
        surface.DrawShaped(c.logical.data(), static_cast<std::int32_t>(c.logical.size()), true, 10,
                           10, clip);
        DibCanvas plain(canvas.width(), canvas.height());
        HGDIOBJ old = SelectObject(plain.dc(), font);
        ExtTextOutW(plain.dc(), 10, 10, ETO_IGNORELANGUAGE, nullptr,
                    reinterpret_cast<const wchar_t*>(c.visual.data()),
                    static_cast<UINT>(c.visual.size()), nullptr);
        SelectObject(plain.dc(), old);
        EXPECT_TRUE(canvas.SameAs(plain));
    }
}

TEST_F(ShapedTextTest, ALogicalFormArticleIsLaidOutAndDrawnOnGdi) {
    ResetAppState();
    FontSettings settings{};
    std::wcsncpy(reinterpret_cast<wchar_t*>(settings.faceName), Face, FaceNameCapacity - 1);
    settings.pointSize = 24;
    settings.letterBase = LetterBaseUnicode;
    const SurfaceRect rect{0, 0, canvas.width(), canvas.height()};
    TextView* view = CreateTextView(&surface, &rect, settings, ScreenViewLineCapacity);
    ASSERT_NE(view, nullptr);
    ArticleText text = MakeArticle({{0xBF, 0xB1, "\x01\x01" + std::string("בְּרֵאשִׁית בָּרָא")}});
    ASSERT_EQ(LayoutArticle(view, &text, true), 0);
    ASSERT_EQ(view->lineCount, 1);
    const LineEntry line = view->lines[0];
    EXPECT_EQ(line.x + line.width, canvas.width()) << "right-aligned";
    canvas.Clear();
    ASSERT_EQ(DrawView(view, true), 0);
    const auto ink = InkColumns();
    EXPECT_GE(ink.first, line.x - 2);
    EXPECT_LE(ink.second, line.x + line.width + 2);
    EXPECT_GT(ink.second - ink.first, line.width * 3 / 4);
    DestroyTextView(view, true);
}

}  // namespace

#ifdef POINTED_BOOK_DIR
namespace {

std::string ReadText(int id) {
    std::ifstream in(std::string(POINTED_BOOK_DIR) + "/" + std::to_string(id) + ".txt",
                     std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// 2,400 article steps over the pointed book, each laid out, painted with a
// search highlight and a selection, its title box drawn and hit-tested: no
// GDI object and no memory is left behind.
TEST_F(ShapedTextTest, ArticleStepsOverThePointedBookLeaveNothingBehind) {
    const std::string texts[] = {ReadText(1001), ReadText(1002)};
    ASSERT_FALSE(texts[0].empty()) << "no pointed book in " << POINTED_BOOK_DIR;
    ResetAppState();
    FontSettings settings{};
    std::wcsncpy(reinterpret_cast<wchar_t*>(settings.faceName), Face, FaceNameCapacity - 1);
    settings.pointSize = 16;
    settings.letterBase = LetterBaseUnicode;
    const SurfaceRect rect{0, 0, canvas.width(), canvas.height()};
    TextView* view = CreateTextView(&surface, &rect, settings, ScreenViewLineCapacity);
    ASSERT_NE(view, nullptr);
    auto step = [&](int n) {
        ArticleText text = MakeRawArticle(texts[n % 2]);
        ASSERT_EQ(LayoutArticle(view, &text, true), 0);
        view->highlightStart = 10;
        view->highlightEnd = 26;
        view->selection.active = true;
        view->selection.anchor = 30;
        view->selection.focus = 60;
        DrawView(view, true);
        DrawTitleBox(view);
        HitTestView(view, canvas.width() / 2, 30);
    };
    for (int n = 0; n < 20; ++n) {
        step(n);
    }
    const DWORD objects = GdiObjectCount();
    const std::size_t memory = HeapBytesInUse();
    for (int n = 0; n < 2400; ++n) {
        step(n);
    }
    EXPECT_EQ(GdiObjectCount(), objects);
    EXPECT_LT(HeapBytesInUse(), memory + 64 * 1024) << "memory grew";
    DestroyTextView(view, true);
}

}  // namespace
#endif

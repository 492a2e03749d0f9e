// The text view on real GDI under Wine: font sizes and faces, the order in
// which cells are drawn, and a whole article of the book drawn into a
// bitmap (also saved for the OCR check, tests/win/view_ocr_check.py).
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

#include "base/app_state.h"
#include "content/load_article.h"
#include "content/module_resources_win.h"
#include "tests/native/support/article_builder.h"
#include "tests/win/support/dib_canvas.h"
#include "view/drawn_lines.h"
#include "view/font_cache.h"
#include "view/gdi_surface_win.h"
#include "view/layout.h"
#include "view/passage_marks.h"
#include "view/render.h"
#include "view/selection_paint.h"
#include "view/text_view.h"

namespace {

// Draws with real GDI into memory bitmaps and checks what reaches them: fonts, extents, colours
// and pixels. The GdiViewTest cases share one canvas, a surface on its device context and one
// view, which is replaced whenever a test needs another font or size. Where a whole picture has to
// be right, the expected one is painted on a second canvas and the two are compared. The book test
// lays an article out twice, first to learn its height and then on a bitmap cut to that height,
// and saves the result as image files.
constexpr wchar_t TrueTypeFace[] = L"Frank Ruehl CLM";

FontSettings Font(const wchar_t* face, std::int32_t pointSize) {
    FontSettings font{};
    // The settings keep the face name as 16-bit units, which is what wchar_t is on Windows. At
    // most FaceNameCapacity - 1 of them are copied, so the zeroed struct supplies the terminator
    // even for a name that is too long.
    std::wcsncpy(reinterpret_cast<wchar_t*>(font.faceName), face, FaceNameCapacity - 1);
    font.pointSize = pointSize;
    font.letterBase = LetterBaseUnicode;
    return font;
}

std::wstring FaceOf(HDC dc) {
    wchar_t face[LF_FACESIZE] = {};
    GetTextFaceW(dc, LF_FACESIZE, face);
    return face;
}

class GdiViewTest : public testing::Test {
  protected:
    // The settings are global, so each test starts by resetting them; a test that stops early with
    // Reverse on cannot pass it to the next one.
    void SetUp() override {
        ResetAppState();
        appState.settings.fontSettings = Font(TrueTypeFace, 16);
        appState.settings.flags = DefaultFlags;
        ASSERT_TRUE(canvas.ok());
    }
    // Runs after a failed ASSERT too, and before the members are destroyed, so the view goes while
    // the surface and canvas it draws on still exist.
    void TearDown() override { DestroyTextView(view, true); }

    // Replaces the fixture's view, so a loop can go through many fonts on the same canvas. The
    // pointer is null before the first call.
    void MakeView(const FontSettings& font, int width, int height) {
        DestroyTextView(view, true);
        const SurfaceRect rect{0, 0, width, height};
        view = CreateTextView(&surface, &rect, font, ScreenViewLineCapacity);
        ASSERT_NE(view, nullptr);
    }

    DibCanvas canvas{400, 120};
    // Built from the canvas's device context, so it must stay declared after the canvas: members
    // are constructed in this order and destroyed in reverse.
    GdiSurface surface{canvas.dc()};
    TextView* view = nullptr;
};

// SelectStyleFont leaves its font in the canvas's device context, and the test reads it back from
// there. The table gives the expected points: with 12 stored, small is 9, large 15 and tiny 8, and
// large wins when small is set as well. With 0 stored, the regular size is 16.
TEST_F(GdiViewTest, FontsHaveTheSizesOfTheirStyles) {
    const int dpi = GetDeviceCaps(canvas.dc(), LOGPIXELSY);
    const struct {
        std::int32_t pointSize;
        std::uint32_t flags;
        int points;
        LONG weight;
    } cases[] = {
        {0, StyleRegular, 16, 400},  {0, StyleSmall, 14, 400},  // 0: none stored yet
        {0, StyleLarge, 20, 400},    {0, StyleLarge | StyleBold, 20, 700},
        {12, StyleRegular, 12, 400}, {12, StyleSmall, 9, 400},
        {12, StyleLarge, 15, 400},   {12, StyleSmall | StyleLarge, 15, 400},
        {12, StyleTiny, 8, 400},     {12, StyleBold, 12, 700},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pointSize << " pt, flags " << c.flags);
        MakeView(Font(TrueTypeFace, c.pointSize), 400, 120);
        const FontHandle previous = SelectStyleFont(view, c.flags);
        LOGFONTW font{};
        ASSERT_NE(GetObjectW(GetCurrentObject(canvas.dc(), OBJ_FONT), sizeof font, &font), 0);
        // A negative lfHeight asks for a character height without internal leading. At 96 dpi, 12
        // points become MulDiv(12, 96, 72) = 16, so the font must hold -16.
        EXPECT_EQ(font.lfHeight, -MulDiv(c.points, dpi, 72));
        EXPECT_EQ(font.lfWeight, c.weight);
        EXPECT_EQ(font.lfCharSet, DEFAULT_CHARSET);
        EXPECT_EQ(FaceOf(canvas.dc()), TrueTypeFace) << "the chosen face is really used";
        TEXTMETRICW metrics{};
        GetTextMetricsW(canvas.dc(), &metrics);
        if (c.points != 0) {
            // Character heights, within the rasteriser's rounding.
            EXPECT_NEAR(metrics.tmHeight - metrics.tmInternalLeading, -font.lfHeight, 1);
        }
        EXPECT_EQ(surface.Metrics().height, metrics.tmHeight);
        // The device context gets its earlier font back before the next round replaces the view.
        surface.SelectFont(previous);
    }
}

TEST_F(GdiViewTest, AHebrewOnlyFaceIsUsedOnlyWithTheDefaultCharacterSet) {
    for (const wchar_t* face : {L"David CLM", L"Frank Ruehl CLM", L"Miriam CLM"}) {
        FontRequest request{reinterpret_cast<const char16_t*>(face), -20, 400};
        // The first font is made exactly as StyleLogFont describes it. The second changes nothing
        // but the character set, so a different face can only come from that field.
        LOGFONTW asked = StyleLogFont(request);
        HFONT font = CreateFontIndirectW(&asked);
        HGDIOBJ previous = SelectObject(canvas.dc(), font);
        EXPECT_EQ(FaceOf(canvas.dc()), face);
        asked.lfCharSet = ANSI_CHARSET;
        HFONT ansi = CreateFontIndirectW(&asked);
        SelectObject(canvas.dc(), ansi);
        EXPECT_NE(FaceOf(canvas.dc()), face) << "replaced by the font mapper";
        // Both fonts must be out of the device context before they are deleted, since GDI does not
        // delete a font that is still selected.
        SelectObject(canvas.dc(), previous);
        DeleteObject(font);
        DeleteObject(ansi);
    }
}

// DrawCell against the described DrawTextW call, pixel for pixel: Latin
// text is the same either way; a visual-order Hebrew cell drawn in the
// order given looks like DrawTextW of its reading order.
TEST_F(GdiViewTest, CellsLookLikeCentredDrawTextWithTheGlyphsInTheOrderGiven) {
    const struct {
        const wchar_t* name;
        std::wstring cell;
        std::wstring drawText;
        RECT box;
    } cases[] = {
        {L"latin", L"Hello, world", L"Hello, world", {10, 10, 390, 60}},
        {L"latin clipped", L"Hello, world", L"Hello, world", {30, 20, 90, 35}},
        {L"hebrew",
         L"\u05D0\u05D1\u05D2 \u05D3\u05D4",
         L"\u05D4\u05D3 \u05D2\u05D1\u05D0",
         {0, 0, 400, 120}},
        {L"hebrew clipped",
         L"\u05E9\u05DC\u05D5\u05DD",
         L"\u05DD\u05D5\u05DC\u05E9",
         {50, 40, 70, 50}},
    };
    DibCanvas reference(400, 120);
    ASSERT_TRUE(reference.ok());
    MakeView(Font(TrueTypeFace, 24), 400, 120);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        canvas.Clear();
        reference.Clear();
        const FontHandle previous = SelectStyleFont(view, StyleRegular | StyleVisualOrder);
        // The very same font handle is selected into both device contexts, so a difference in
        // pixels can come only from the way the text is drawn.
        const HGDIOBJ referencePrevious =
            SelectObject(reference.dc(), GetCurrentObject(canvas.dc(), OBJ_FONT));
        // The same background colour on both sides makes any background painted behind the glyphs
        // part of the comparison.
        SetBkColor(canvas.dc(), RGB(255, 255, 0));
        SetBkColor(reference.dc(), RGB(255, 255, 0));
        surface.DrawCell(reinterpret_cast<const char16_t*>(c.cell.c_str()),
                         static_cast<std::int32_t>(c.cell.size()),
                         SurfaceRect{c.box.left, c.box.top, c.box.right, c.box.bottom});
        RECT box = c.box;
        DrawTextW(reference.dc(), c.drawText.c_str(), static_cast<int>(c.drawText.size()), &box,
                  DT_NOPREFIX | DT_SINGLELINE | DT_VCENTER | DT_CENTER);
        // Two blank canvases would also be equal, so there must be some ink first. Equal ink
        // counts for the whole canvas and for the box then mean that nothing lies outside the box.
        EXPECT_GT(canvas.InkIn(0, 0, 400, 120), 0);
        EXPECT_EQ(canvas.InkIn(0, 0, 400, 120),
                  canvas.InkIn(c.box.left, c.box.top, c.box.right, c.box.bottom))
            << "clipped to the box";
        EXPECT_TRUE(canvas.SameAs(reference));
        // Only the Hebrew cases have two different strings. Handing DrawTextW the cell's own order
        // must give another picture, which shows that the match above really depends on the order
        // of the glyphs.
        if (c.cell != c.drawText) {
            reference.Clear();
            box = c.box;
            DrawTextW(reference.dc(), c.cell.c_str(), static_cast<int>(c.cell.size()), &box,
                      DT_NOPREFIX | DT_SINGLELINE | DT_VCENTER | DT_CENTER);
            EXPECT_FALSE(canvas.SameAs(reference)) << "DrawTextW reorders Hebrew";
        }
        SelectObject(reference.dc(), referencePrevious);
        surface.SelectFont(previous);
    }
}

// The hit test and the selection stand on the partial extents: on real
// fonts each is the extent of its prefix, as drawn, growing with every
// character.
TEST_F(GdiViewTest, PartialExtentsAreTheExtentsOfEveryPrefix) {
    const std::wstring texts[] = {L"\u05E9\u05DC\u05D5\u05DD \u05E2\u05D5\u05DC\u05DD",
                                  L"(12) \u05D0-\u05D1.", L"Wide iiii WWW"};
    for (const wchar_t* face : {TrueTypeFace, L"Miriam CLM", L"David CLM"}) {
        for (std::int32_t size : {9, 16, 37}) {
            MakeView(Font(face, size), 400, 120);
            const FontHandle previous = SelectStyleFont(view, StyleRegular | StyleBold);
            for (const std::wstring& text : texts) {
                SCOPED_TRACE(text);
                const auto* units = reinterpret_cast<const char16_t*>(text.c_str());
                const auto count = static_cast<std::int32_t>(text.size());
                std::vector<std::int32_t> extents(text.size());
                surface.PartialExtents(units, count, extents.data());
                std::int32_t before = 0;
                for (std::int32_t i = 0; i < count; ++i) {
                    // Entry i covers i + 1 characters: entry 0 is the width of the first character
                    // alone, and the last entry is the width of the whole text.
                    EXPECT_EQ(extents[i], surface.Extent(units, i + 1).cx) << i;
                    // Equal neighbours are accepted, so a character that adds no width passes, but
                    // an extent may never shrink.
                    EXPECT_GE(extents[i], before) << i;
                    before = extents[i];
                }
                EXPECT_GT(before, 0);
            }
            surface.SelectFont(previous);
        }
    }
}

// The colours that reach the device: rule, highlight, title box frame.
TEST_F(GdiViewTest, RulesHighlightAndTitleBoxHaveTheirColours) {
    MakeView(Font(TrueTypeFace, 12), 400, 120);
    // Heading "shalom" (visual order), a full-width rule, a body line.
    const std::string bytes(
        "\xD1\x00"
        "mfly\0\xC7\xD2\0\xB1\x00"
        "dcba\0\0\0",
        20);
    // The length is given because the text contains zero bytes: 19 are written out and the
    // literal's own terminator is the twentieth. The literal is split before "dcba" because a hex
    // escape takes every hex digit that follows, and would swallow the "d".
    ArticleText text = MakeRawArticle(bytes);
    ASSERT_EQ(LayoutArticle(view, &text, true), 0);
    const LineEntry rule = view->lines[1];
    ASSERT_TRUE(IsRuleStyle(rule.style));
    // Counting bytes from 0, the heading's letters are at 2 to 5 and the body's at 12 to 15, so 16
    // is the place just after the last letter.
    view->highlightStart = 12;  // "dcba"
    view->highlightEnd = 16;
    ASSERT_EQ(DrawView(view, true), 0);

    std::int32_t ruleY = view->lines[0].height * 2 + rule.height / 2;
    EXPECT_EQ(canvas.Pixel(rule.x, ruleY), 0x000000u);
    EXPECT_EQ(canvas.Pixel(rule.x + rule.width - 1, ruleY), 0x000000u);
    EXPECT_EQ(canvas.InkIn(0, ruleY - 1, 400, ruleY), 0) << "one pixel high";
    EXPECT_EQ(canvas.InkIn(0, ruleY + 1, 400, ruleY + 2), 0) << "one pixel high";
    EXPECT_EQ(rule.width, 400);

    const LineEntry body = view->lines[2];
    // Goes back to the top of the rule's line and past its two rows. The same halved height is
    // subtracted as was added above, so odd heights cancel out: 47 - 7 + 30 = 70.
    const std::int32_t bodyY = ruleY - rule.height / 2 + rule.height * 2;
    int yellow = 0;
    int blue = 0;
    for (int y = bodyY; y < bodyY + body.height; ++y) {
        for (int x = body.x; x < body.x + body.width; ++x) {
            // Only the exact colours are counted; a smoothed edge pixel of mixed colour counts for
            // neither.
            yellow += canvas.Pixel(x, y) == 0xFFFF00u ? 1 : 0;
            blue += canvas.Pixel(x, y) == 0x0000FFu ? 1 : 0;
        }
    }
    EXPECT_GT(yellow, 0) << "highlight background";
    EXPECT_GT(blue, 0) << "highlight text";

    DrawTitleBox(view);
    TEXTMETRICW metrics{};
    const FontHandle previous = SelectStyleFont(view, StyleSmall);
    GetTextMetricsW(canvas.dc(), &metrics);
    surface.SelectFont(previous);
    // The box is as high as the small font plus a frame of five pixels above and below, and its
    // last row is 117. With a font 15 high it starts at 120 - 15 - 12 = 93 and covers 25 rows.
    const int top = 120 - metrics.tmHeight - 12;
    int left = 0;
    // The left edge depends on the width of the heading, so it is searched for along the top row.
    // If there is no frame, the search ends at 400 and the assertion below fails.
    while (left < 400 && canvas.Pixel(left, top) != 0xFF0000u) {
        ++left;
    }
    ASSERT_LT(left, 200) << "the frame's top edge";
    EXPECT_EQ(canvas.Pixel(left, 117), 0xFF0000u) << "bottom edge at the view's bottom minus 2";
    // Each step down the diagonal goes one pixel further into the frame: two red, one white, two
    // blue, then the background of the box.
    EXPECT_EQ(canvas.Pixel(left + 1, top + 1), 0xFF0000u);
    EXPECT_EQ(canvas.Pixel(left + 2, top + 2), 0xFFFFFFu);
    EXPECT_EQ(canvas.Pixel(left + 3, top + 3), 0x0000FFu);
    EXPECT_EQ(canvas.Pixel(left + 4, top + 4), 0x0000FFu);
    EXPECT_EQ(canvas.Pixel(left + 5, top + 5), 0xFFFF00u);
    // The mirror column of the left edge on a canvas 400 wide: for left = 150 it is 249.
    EXPECT_EQ(canvas.Pixel(399 - left, top), 0xFF0000u) << "centred";
    int red = 0;
    // The bounds leave out the five frame pixels on every side, so red found here belongs to the
    // text and not to the frame.
    for (int y = top + 5; y < 113; ++y) {
        for (int x = left + 5; x < 395 - left; ++x) {
            red += canvas.Pixel(x, y) == 0xFF0000u ? 1 : 0;
        }
    }
    EXPECT_GT(red, 0) << "the heading in red";
}

// Highlights are filled under the text and the text drawn over them: the
// pixels are those of the text drawn first and each marked passage drawn
// again on its colour, later marks over earlier ones, with Reverse off and on.
TEST_F(GdiViewTest, HighlightsFilledUnderTheTextLookAsPassagesDrawnAgainOnTheirColour) {
    // A heading, then a body of two lines at this width (visual order).
    const std::string bytes = std::string("\xD1\x00mfly\0\xB1\x00", 8) +
                              "ktb hzh hva mbxn lsimvn hdgwt bcbim wbmilim rbot" +
                              std::string(3, '\0');
    // Places of the body: 8 (its start) to 55.
    const struct {
        const char* name;
        std::vector<PassageMark> marks;
    } cases[] = {
        {"inside a word", {{{10, 12}, HighlightColours[0], false}}},
        {"over the heading and into the body", {{{3, 20}, HighlightColours[1], true}}},
        {"over both lines", {{{20, 50}, HighlightColours[2], false}}},
        {"one inside another",
         {{{9, 40}, HighlightColours[3], false}, {{15, 18}, HighlightColours[0], true}}},
        {"touching ones",
         {{{9, 14}, HighlightColours[1], false}, {{15, 22}, HighlightColours[2], false}}},
    };
    DibCanvas reference(400, 120);
    ASSERT_TRUE(reference.ok());
    GdiSurface referenceSurface(reference.dc());
    // Narrower than the canvas, so that the body wraps onto a second line.
    const SurfaceRect rect{0, 0, 300, 120};
    for (const bool reverse : {false, true}) {
        appState.settings.flags = reverse ? (DefaultFlags | FlagReverse) : DefaultFlags;
        DestroyTextView(view, true);
        view = CreateTextView(&surface, &rect, Font(TrueTypeFace, 16), ScreenViewLineCapacity);
        // This view is never given marks. It draws the plain text, and the loop below then paints
        // the passages over it to make the expected picture.
        TextView* plain = CreateTextView(&referenceSurface, &rect, Font(TrueTypeFace, 16),
                                         ScreenViewLineCapacity);
        ASSERT_NE(view, nullptr);
        ASSERT_NE(plain, nullptr);
        // LayoutArticle moves the text into its view, so each view needs an article of its own.
        ArticleText text = MakeRawArticle(bytes);
        ArticleText again = MakeRawArticle(bytes);
        ASSERT_EQ(LayoutArticle(view, &text, true), 0);
        ASSERT_EQ(LayoutArticle(plain, &again, true), 0);
        ASSERT_GE(view->lineCount, 3) << "the body takes two lines";
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (reverse ? ", Reverse" : ""));
            canvas.Clear();
            reference.Clear();
            // The pointer, the count and the reach describe the same array and have to be changed
            // together for each case.
            view->marks = c.marks.data();
            view->markCount = static_cast<std::uint32_t>(c.marks.size());
            view->markReach = LongestMarkReach(c.marks.data(), view->markCount);
            ASSERT_EQ(DrawView(view, true), 0);
            ASSERT_EQ(DrawView(plain, true), 0);
            const FontHandle previous = SelectStyleFont(plain, StyleRegular);
            // The marks are painted in list order, so where two overlap the later one covers the
            // earlier, as with 15 to 18 inside 9 to 40.
            for (const PassageMark& mark : c.marks) {
                PaintStart start = FindFirstLine(plain, false);
                // Every mark walks the lines again from the first one shown. The walk ends at the
                // closing entry, whose style is 0, or at the first line that no longer fits in the
                // space left.
                for (LineEntry* line = start.line;
                     line->style != 0 && start.available >= line->height; ++line) {
                    const auto record = RecordHolding(plain->text, line->offset);
                    if (record) {
                        referenceSurface.SetTextColour(StyleColour(line->style));
                        referenceSurface.SetBackgroundColour(mark.background);
                        PaintLinePlaces(plain, *line, start.y, mark.places, *record);
                    }
                    // Done for lines without a record too; otherwise y would stay behind and the
                    // lines after them would be painted too high.
                    AdvancePast(*line, &start.y, &start.available, nullptr);
                }
            }
            referenceSurface.SelectFont(previous);
            EXPECT_GT(canvas.InkIn(0, 0, 300, 120), 0);
            // Differences are counted first, so a mismatch gives one failure with its size instead
            // of one for every pixel.
            int differ = 0;
            for (int y = 0; y < 120; ++y) {
                for (int x = 0; x < 300; ++x) {
                    differ += canvas.Pixel(x, y) != reference.Pixel(x, y) ? 1 : 0;
                }
            }
            EXPECT_EQ(differ, 0);
        }
        DestroyTextView(plain, true);
    }
    appState.settings.flags = DefaultFlags;
}

// A variable that is set but empty counts as unset and gives the fallback.
std::wstring Environment(const wchar_t* name, const std::wstring& fallback) {
    const wchar_t* value = _wgetenv(name);
    return (value != nullptr && *value != 0) ? std::wstring(value) : fallback;
}

// Cuts the path before its last slash of either kind, so the result has no slash at the end and
// callers add their own: C:\a\b.exe gives C:\a.
std::wstring ExeDirectory() {
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring dir(path);
    return dir.substr(0, dir.find_last_of(L"\\/"));
}

// One article of the real book (belvane.exe's own resources) laid out and
// drawn whole into a bitmap with a Culmus face; then with Reverse on.
// BELVANE_OCR_ARTICLE, BELVANE_OCR_BOOK (the exe) and BELVANE_OCR_OUT (the
// folder for the images) override the defaults.
class BookArticleImageTest : public testing::Test {
  protected:
    // Blank space on all four sides of the text, where ink drawn outside its line would show up.
    static constexpr int Margin = 24;
    static constexpr int TextWidth = 720;

    void SetUp() override {
        ResetAppState();
        appState.settings.fontSettings = Font(TrueTypeFace, 16);
        appState.settings.flags = DefaultFlags;
        article = std::stoi(Environment(L"BELVANE_OCR_ARTICLE", L"1"));
        const std::wstring book =
            Environment(L"BELVANE_OCR_BOOK", ExeDirectory() + L"\\belvane.exe");
        // Opened as a data file, the program is mapped for its resources only and none of its code
        // runs.
        module = LoadLibraryExW(book.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
        ASSERT_NE(module, nullptr)
            << "cannot open the book in " << std::string(book.begin(), book.end());
    }
    void TearDown() override {
        if (module != nullptr) {
            FreeLibrary(module);
        }
    }

    int article = 1;
    HMODULE module = nullptr;
};

std::int32_t ContentHeight(const TextView& view) {
    std::int32_t height = 0;
    for (const LineEntry* line = view.lines; line->style != 0; ++line) {
        height += line->height * RowsOfLine(*line);
    }
    return height;
}

TEST_F(BookArticleImageTest, DrawsEveryLineInItsPlaceAndSavesTheImages) {
    ModuleResourceSource source(module);
    std::int32_t error = 0;
    ArticleText text = LoadArticle(source, article, &error);
    ASSERT_TRUE(text) << "article " << article << " error " << error;

    // Measure on a small canvas first, to know how tall the whole article is.
    DibCanvas measuring(8, 8);
    GdiSurface measuringSurface(measuring.dc());
    // Has the same left edge and width as the final view, so the lines break at the same places;
    // only the bottom is far lower.
    const SurfaceRect tall{Margin, Margin, Margin + TextWidth, 30000};
    TextView* probe = CreateTextView(&measuringSurface, &tall, appState.settings.fontSettings, 100);
    ASSERT_EQ(LayoutArticle(probe, &text, true), 0);
    const std::int32_t height = ContentHeight(*probe);
    // The layout put the text into the probe. It is taken back before the probe is destroyed, and
    // is then laid out again in the real view.
    text = std::move(probe->text);
    DestroyTextView(probe, true);
    ASSERT_GT(height, 0);
    ASSERT_LT(height, 20000);

    DibCanvas canvas(TextWidth + 2 * Margin, height + 2 * Margin);
    ASSERT_TRUE(canvas.ok());
    GdiSurface surface(canvas.dc());
    const SurfaceRect rect{Margin, Margin, Margin + TextWidth, Margin + height};
    TextView* view = CreateTextView(&surface, &rect, appState.settings.fontSettings, 100);
    ASSERT_EQ(LayoutArticle(view, &text, true), 0);
    // The rectangle was cut to the measured height, so a layout of any other height would not fit
    // it exactly.
    ASSERT_EQ(ContentHeight(*view), height);
    ASSERT_EQ(DrawView(view, true), 0);
    EXPECT_EQ(view->rowsDrawn, view->rowCount);

    // Ink inside every text line's box, and nowhere outside the boxes.
    int inkInside = 0;
    std::int32_t y = view->top;
    for (const LineEntry* line = view->lines; line->style != 0; ++line) {
        const bool rule = IsRuleStyle(line->style);
        // A label stands to the right of a visual-order line and to the left of any other. For x =
        // 100, width 200 and a label 30 wide, the box is 100 to 330 or 70 to 300.
        const int left = line->x - ((line->style & StyleVisualOrder) ? 0 : line->labelWidth);
        const int right =
            line->x + line->width + ((line->style & StyleVisualOrder) ? line->labelWidth : 0);
        // Only the first row of a line is searched, while y moves on by all its rows. Ink in an
        // extra row is therefore missing from the sum and fails the comparison after the loop.
        const int ink = canvas.InkIn(left, y, right, y + line->height);
        if (!rule && line->length > 0) {
            EXPECT_GT(ink, 0) << "line at offset " << line->offset;
        }
        inkInside += ink;
        y += line->height * RowsOfLine(*line);
    }
    EXPECT_EQ(canvas.InkIn(0, 0, canvas.width(), canvas.height()), inkInside);

    const std::wstring out = Environment(L"BELVANE_OCR_OUT", ExeDirectory() + L"\\view_images");
    // The result is not checked because the folder may exist from an earlier run; a folder that
    // cannot be used shows up when the image is saved.
    CreateDirectoryW(out.c_str(), nullptr);
    const std::wstring name = out + L"\\article_" + std::to_wstring(article);
    EXPECT_TRUE(canvas.SaveBmp(name + L".bmp"));

    DibCanvas reversed(canvas.width(), canvas.height());
    GdiSurface reversedSurface(reversed.dc());
    TextView* reversedView =
        CreateTextView(&reversedSurface, &rect, appState.settings.fontSettings, 100);
    ArticleText again = LoadArticle(source, article, &error);
    ASSERT_EQ(LayoutArticle(reversedView, &again, true), 0);
    // Reverse is switched on after the layout and only for this drawing, so both images have the
    // same lines and differ in how they are painted.
    appState.settings.flags |= FlagReverse;
    EXPECT_EQ(DrawView(reversedView, true), 0);
    appState.settings.flags &= ~FlagReverse;
    EXPECT_FALSE(reversed.SameAs(canvas));
    EXPECT_TRUE(reversed.SaveBmp(name + L"_reverse.bmp"));
    DestroyTextView(reversedView, true);
    DestroyTextView(view, true);
}

}  // namespace

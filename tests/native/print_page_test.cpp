#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <string>
#include <vector>

#include "output/print_page_area.h"
#include "output/print_pages.h"
#include "output/print_texts.h"
#include "tests/native/support/view_fixture.h"

namespace {

// ---- The margin rectangle and the bands --------------------------------

struct AreaCase {
    const char* name;
    PrinterPage page;
    std::int32_t margin;  // all four
    PageArea margins;     // the margin rectangle
    std::int32_t band;    // tmHeight of the 8-point band font at that resolution
    PageArea text;        // what is left between the bands
};

// A letter-size printable area of 8.17 by 11 inches at both resolutions.
const AreaCase AreaCases[] = {
    {"300 dpi, one inch",
     {300, 300, 2450, 3300},
     1000,
     {300, 300, 1850, 2700},
     33,
     {300, 338, 1850, 2624}},
    {"300 dpi, half an inch",
     {300, 300, 2450, 3300},
     500,
     {150, 150, 2150, 3000},
     33,
     {150, 188, 2150, 2924}},
    {"600 dpi, one inch",
     {600, 600, 4900, 6600},
     1000,
     {600, 600, 3700, 5400},
     67,
     {600, 672, 3700, 5256}},
    {"600 dpi, half an inch",
     {600, 600, 4900, 6600},
     500,
     {300, 300, 4300, 6000},
     67,
     {300, 372, 4300, 5856}},
};

void ExpectArea(const PageArea& actual, const PageArea& expected, const char* what) {
    EXPECT_EQ(actual.left, expected.left) << what;
    EXPECT_EQ(actual.top, expected.top) << what;
    EXPECT_EQ(actual.width, expected.width) << what;
    EXPECT_EQ(actual.height, expected.height) << what;
}

class PrintAreaTest : public ViewFixture {};

TEST_F(PrintAreaTest, MarginRectangleAndBandsForResolutionsAndMargins) {
    for (const AreaCase& c : AreaCases) {
        SCOPED_TRACE(c.name);
        const PageMargins margins{c.margin, c.margin, c.margin, c.margin};
        const PageArea area = MarginArea(c.page, margins);
        ExpectArea(area, c.margins, "margin rectangle");

        surface.dpi = c.page.pixelsPerInchY;
        MakeView(0, 0);
        view->left = area.left;
        view->top = area.top;
        view->width = area.width;
        view->height = area.height;
        const FontHandle before = surface.selected;
        std::int32_t header = 0;
        std::int32_t footer = 0;
        ReserveBands(view, &header, &footer);
        EXPECT_EQ(header, c.band);
        EXPECT_EQ(footer, c.band);
        EXPECT_EQ(surface.selected, before) << "the band fonts stay selected";
        const PageArea text{view->left, view->top, view->width, view->height};
        ExpectArea(text, c.text, "text area");

        // The header band starts at the top margin, the footer band ends at
        // the bottom margin.
        const BandBox head = HeaderBand(text, header);
        const BandBox foot = FooterBand(text, footer);
        EXPECT_EQ(head.top, area.top);
        EXPECT_EQ(head.bottom, text.top - 5);
        EXPECT_EQ(foot.top, text.top + text.height + 5);
        EXPECT_EQ(foot.bottom, area.top + area.height);
        EXPECT_EQ(head.left, area.left);
        EXPECT_EQ(foot.right, area.left + area.width);
    }
}

TEST(PrintArea, MarginsTruncateTowardZero) {
    // 300 * 333 / 1000 = 99.9 and 300 * -333 / 1000 = -99.9.
    const PageArea area = MarginArea({300, 600, 2400, 3000}, {333, 333, -333, 1999});
    EXPECT_EQ(area.left, 99);
    EXPECT_EQ(area.top, 199);
    EXPECT_EQ(area.width, 2400 + 99 - 99);
    EXPECT_EQ(area.height, 3000 - 1199 - 199);
}

TEST(PrintArea, MarginsOfAnyValueStayInsideTheCoordinateSpace) {
    const std::int32_t extremes[] = {INT32_MIN, -1, 0, INT32_MAX};
    const PrinterPage pages[] = {{600, 600, 4900, 6600},
                                 {INT32_MAX, INT32_MAX, INT32_MAX, INT32_MIN}};
    for (const PrinterPage& page : pages) {
        for (std::int32_t a : extremes) {
            for (std::int32_t b : extremes) {
                const PageArea area = MarginArea(page, {a, b, b, a});
                const PageArea text = TextAreaInside(area, INT32_MAX, INT32_MAX);
                const BandBox head = HeaderBand(text, INT32_MAX);
                const BandBox foot = FooterBand(text, INT32_MAX);
                for (std::int32_t value :
                     {area.left, area.top, area.width, area.height, text.top, text.height, head.top,
                      head.bottom, head.right, foot.top, foot.bottom}) {
                    EXPECT_LE(value, PageCoordinateLimit);
                    EXPECT_GE(value, -PageCoordinateLimit);
                }
            }
        }
    }
}

// ---- Texts ---------------------------------------------------------------

TEST(PrintTexts, HeaderMarkForEachLetterBase) {
    struct Case {
        std::int32_t letterBase;
        std::array<char16_t, 4> units;
    };
    const Case cases[] = {
        {224, {0xE3, 0x22, 0xF1, 0xE1}},
        {0x5D0, {0x5D3, 0x22, 0x5E1, 0x5D1}},
        {97, {0xE3, 0x22, 0xF1, 0xE1}},
        {0x5D1, {0xE3, 0x22, 0xF1, 0xE1}},  // only exactly 0x5D0 raises
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HeaderMarkUnits(c.letterBase), c.units) << "letter base " << c.letterBase;
    }
}

TEST(PrintTexts, FooterAndPageNumber) {
    EXPECT_EQ(FooterText(), u"www.belvane-books.example -- Belvane - Volume 1-10");
    EXPECT_EQ(PageNumberText(1), u" Page 1");
    EXPECT_EQ(PageNumberText(12), u" Page 12");
}

TEST(PrintTexts, ErrorTextForEveryCode) {
    struct Case {
        std::uint32_t code;
        const char16_t* text;
    };
    const Case cases[] = {
        {1, u"Struct Size"},
        {2, u"Initialization"},
        {3, u"No Template"},
        {4, u"No hInstance"},
        {5, u"Load String Failure"},
        {6, u"Find Resource Failure"},
        {7, u"Load Resource Failure"},
        {8, u"Lock Resource Failure"},
        {9, u"Memory Allocation Failure"},
        {10, u"Memory Lock Failure"},
        {11, u"No Hook"},
        {12, u"RegisterWindowMessage Fail"},
        {0x1001, u"Setup Failure"},
        {0x1002, u"Parse Failure"},
        {0x1003, u"Return Default Failure"},
        {0x1004, u"Load Driver Failure"},
        {0x1005, u"GetDevMode Fail"},
        {0x1006, u"Init Failure"},
        {0x1007, u"No Printer Drivers Were Found"},
        {0x1008, u"No Default Printer"},
        {0x1009, u"DevMode and DevNames Are For Different Printers"},
        {0x100A, u"Create Information Context  Failure"},
        {0x100B, u"Printer Not Found"},
        {0x100C, u"Default Different"},
        {0xFFFF, u"Dialog Failure"},
        {0, nullptr},
        {13, nullptr},
        {0x1000, nullptr},
        {0x100D, nullptr},
        {0x3001, nullptr},  // a font dialog code
        {0xFFFE, nullptr},
    };
    for (const Case& c : cases) {
        const char16_t* text = PrintErrorText(c.code);
        if (c.text == nullptr) {
            EXPECT_EQ(text, nullptr) << "code " << c.code;
        } else {
            ASSERT_NE(text, nullptr) << "code " << c.code;
            EXPECT_EQ(std::u16string(text), c.text) << "code " << c.code;
        }
    }
}

// ---- Pages ----------------------------------------------------------------

// Records where each page begins and ends in the surface's call list.
class RecordingPages : public PageDevice {
  public:
    explicit RecordingPages(TestSurface* surface) : surface_(surface) {}
    bool StartPage() override {
        if (refuseFrom != 0 && starts + 1 >= refuseFrom) {
            return false;
        }
        ++starts;
        begin_ = surface_->calls.size();
        open_ = true;
        return true;
    }
    void EndPage() override {
        EXPECT_TRUE(open_) << "EndPage without StartPage";
        open_ = false;
        std::vector<DrawCall> page(surface_->calls.begin() + begin_, surface_->calls.end());
        pages.push_back(page);
    }
    void BeginBands() override { ++bandScopes; }

    int refuseFrom = 0;  // the page number from which StartPage fails
    int starts = 0;
    int bandScopes = 0;
    std::vector<std::vector<DrawCall>> pages;

  private:
    TestSurface* surface_;
    std::size_t begin_ = 0;
    bool open_ = false;
};

const std::u16string Mark = u"\u05D3\"\u05E1\u05D1";
const std::u16string Footer = u"www.belvane-books.example -- Belvane - Volume 1-10";

std::vector<std::u16string> TextsOf(const std::vector<DrawCall>& calls) {
    std::vector<std::u16string> texts;
    for (const DrawCall& call : calls) {
        if (call.kind == DrawKind::Cell) {
            texts.push_back(call.text);
        }
    }
    return texts;
}

// Lines of the page followed by its bands.
std::vector<std::u16string> Page(std::vector<std::u16string> lines, int number) {
    lines.push_back(Footer);
    lines.push_back(u" Page " + std::u16string(1, static_cast<char16_t>(u'0' + number)));
    lines.push_back(Mark);
    return lines;
}

// Regular lines are 20 pixels high, large ones 25; the band font at 72 dpi
// is 8 pixels high, so a printable area of height h with no margins leaves a
// text area of h - 26.
constexpr std::int32_t BandsAndGaps = 8 + 8 + 10;
constexpr std::uint8_t Line = 0x21;     // right-aligned regular, no gap row
constexpr std::uint8_t GapLine = 0xA1;  // the same with a gap row after it
constexpr std::uint8_t Large = 0x24;

struct PagesCase {
    const char* name;
    std::vector<RecordSpec> records;
    std::int32_t textHeight;
    std::vector<std::vector<std::u16string>> pages;
};

class PrintPagesTest : public ViewFixture {
  protected:
    int Print(const std::vector<RecordSpec>& records, std::int32_t textHeight,
              RecordingPages* device, const PageMargins& margins = {0, 0, 0, 0}) {
        MakeView(0, 0);
        ArticleText text = MakeArticle(records);
        const std::uint8_t* bytes = text.data();
        const int printed =
            PrintViewPages(view, &text, {72, 72, 200, textHeight + BandsAndGaps}, margins, device);
        EXPECT_EQ(text.data(), bytes) << "the borrowed text is back with its owner";
        EXPECT_FALSE(view->text) << "the print view keeps no text";
        return printed;
    }
};

TEST_F(PrintPagesTest, PagesHoldWholeLinesAndEndWithTheLastLine) {
    const PagesCase cases[] = {
        {"one page", {{Line, 0, "aa"}, {Line, 0, "bb"}}, 60, {Page({u"aa", u"bb"}, 1)}},
        {"three lines a page, exactly filled",
         {{Line, 0, "aa"},
          {Line, 0, "bb"},
          {Line, 0, "cc"},
          {Line, 0, "dd"},
          {Line, 0, "ee"},
          {Line, 0, "ff"}},
         60,
         {Page({u"aa", u"bb", u"cc"}, 1), Page({u"dd", u"ee", u"ff"}, 2)}},
        {"a line does not fit in what is left",
         {{Line, 0, "aa"}, {Line, 0, "bb"}, {Line, 0, "cc"}, {Line, 0, "dd"}},
         59,
         {Page({u"aa", u"bb"}, 1), Page({u"cc", u"dd"}, 2)}},
        {"a gap row that does not fit: the next page starts with the next line",
         {{Line, 0, "aa"}, {GapLine, 0, "bb"}, {Line, 0, "cc"}},
         50,
         {Page({u"aa", u"bb"}, 1), Page({u"cc"}, 2)}},
        {"gap rows that fit stay on the page",
         {{GapLine, 0, "aa"}, {GapLine, 0, "bb"}, {Line, 0, "cc"}},
         80,
         {Page({u"aa", u"bb"}, 1), Page({u"cc"}, 2)}},
        {"a line taller than the text area ends the job",
         {{Line, 0, "aa"}, {Large, 0, "bb"}, {Line, 0, "cc"}},
         22,
         {Page({u"aa"}, 1)}},
        {"a first line taller than the text area: no page at all",
         {{Large, 0, "aa"}, {Line, 0, "bb"}},
         24,
         {}},
    };
    for (const PagesCase& c : cases) {
        SCOPED_TRACE(c.name);
        surface.calls.clear();
        RecordingPages device(&surface);
        EXPECT_EQ(Print(c.records, c.textHeight, &device), static_cast<int>(c.pages.size()));
        EXPECT_EQ(device.starts, static_cast<int>(c.pages.size()));
        EXPECT_EQ(device.bandScopes, static_cast<int>(c.pages.size()));
        ASSERT_EQ(device.pages.size(), c.pages.size());
        for (std::size_t i = 0; i < c.pages.size(); ++i) {
            EXPECT_EQ(TextsOf(device.pages[i]), c.pages[i]) << "page " << i + 1;
            // Every page begins at the top of the text area (8 + 5).
            ASSERT_FALSE(device.pages[i].empty());
            EXPECT_EQ(device.pages[i][0].box.top, 13) << "page " << i + 1;
        }
    }
}

TEST_F(PrintPagesTest, BandsAroundTheTextArea) {
    RecordingPages device(&surface);
    const PageMargins margins{100, 72, 50, 144};  // 7, 5, 3 and 10 pixels at 72 dpi
    ASSERT_EQ(Print({{Line, 0, "aa"}}, 100, &device, margins), 1);
    const std::vector<DrawCall>& page = device.pages.at(0);
    ASSERT_EQ(page.size(), 4u);
    // Printable area 200 x 126; margin rectangle x 7..197, y 5..116.
    const SurfaceRect line = page[0].box;
    EXPECT_EQ(line.top, 5 + 8 + 5);
    EXPECT_EQ(line.right, 197);
    struct Expected {
        std::u16string text;
        SurfaceRect box;
    };
    // 4 pixels a character in the 8-pixel band font.
    const Expected bands[] = {
        {Footer, {7, 108, 7 + 4 * 50, 116}},
        {u" Page 1", {197 - 4 * 7, 108, 197, 116}},
        {Mark, {197 - 4 * 4, 5, 197, 13}},
    };
    for (int i = 0; i < 3; ++i) {
        const DrawCall& call = page[1 + i];
        EXPECT_EQ(call.text, bands[i].text);
        EXPECT_EQ(call.box.left, bands[i].box.left) << i;
        EXPECT_EQ(call.box.top, bands[i].box.top) << i;
        EXPECT_EQ(call.box.right, bands[i].box.right) << i;
        EXPECT_EQ(call.box.bottom, bands[i].box.bottom) << i;
        EXPECT_EQ(call.font->height, 8) << i;
    }
}

TEST_F(PrintPagesTest, NoTextAreaOrARefusedPageEndsTheJobCleanly) {
    const std::vector<RecordSpec> records = {{Line, 0, "aa"}, {Line, 0, "bb"}, {Line, 0, "cc"}};
    {
        SCOPED_TRACE("margins wider than the page");
        RecordingPages device(&surface);
        EXPECT_EQ(Print(records, 100, &device, {1500, 0, 1500, 0}), 0);
        EXPECT_EQ(device.starts, 0);
    }
    {
        SCOPED_TRACE("margins of the extremes");
        for (const PageMargins& margins :
             {PageMargins{INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX},
              PageMargins{INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN},
              PageMargins{INT32_MIN, INT32_MAX, INT32_MAX, INT32_MIN}}) {
            RecordingPages device(&surface);
            EXPECT_EQ(Print(records, 100, &device, margins), device.starts);
        }
    }
    {
        SCOPED_TRACE("the printer refuses the second page");
        RecordingPages device(&surface);
        device.refuseFrom = 2;
        EXPECT_EQ(Print(records, 20, &device), 1);
        ASSERT_EQ(device.pages.size(), 1u);
        EXPECT_EQ(TextsOf(device.pages[0]), Page({u"aa"}, 1));
    }
}

TEST_F(PrintPagesTest, ReverseAndLetterBaseAreTheScreensAndStayUnchanged) {
    appState.settings.flags = DefaultFlags | FlagReverse;
    RecordingPages device(&surface);
    ASSERT_EQ(Print({{0x31, 0, "ab"}}, 100, &device), 1);  // a visual-order line
    EXPECT_EQ(TextsOf(device.pages.at(0)).at(0), Hebrew("ba"));
    EXPECT_EQ(appState.settings.flags, DefaultFlags | FlagReverse);
}

}  // namespace

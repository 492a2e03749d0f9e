// The clipboard's HTML: the fragment of an article (reading order, Unicode
// letters, right to left, headings, rules, the reading face), our CF_HTML
// document around it, and Append into CF_HTML that we or another program put
// on the clipboard, with the header's offsets moved.
#include "output/html_export.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "base/app_state.h"
#include "output/export_text.h"
#include "tests/native/support/article_builder.h"
#include "view/display_converter.h"
#include "view/text_selection.h"

namespace {

// UTF-8 of BMP text, written here independently of the code under test.
std::string Utf8(const std::u16string& text) {
    // Surrogates are not combined, so expected texts must stay within the BMP. Alef, 0x05D0, takes
    // the middle branch: 0xC0 | 0x17 gives 0xD7, then 0x80 | 0x10 gives 0x90.
    std::string out;
    for (const char16_t u : text) {
        if (u < 0x80) {
            out += static_cast<char>(u);
        } else if (u < 0x800) {
            out += static_cast<char>(0xC0 | (u >> 6));
            out += static_cast<char>(0x80 | (u & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (u >> 12));
            out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (u & 0x3F));
        }
    }
    return out;
}

// Each test starts from Unicode letters, default flags and a converter in stored mode. The
// converter is shared state, so code that switches its mode for an export has to switch it back;
// TearDown catches a mode left behind.
class HtmlExportTest : public testing::Test {
  protected:
    void SetUp() override {
        ResetAppState();
        appState.settings.fontSettings.letterBase = LetterBaseUnicode;
        appState.settings.flags = DefaultFlags;
        displayConverter.mode = LetterBaseStored;
    }
    void TearDown() override { EXPECT_EQ(displayConverter.mode, LetterBaseStored); }
};

// The fragment, measured and written; the write must fill exactly the
// measure.
std::string Fragment(const ArticleText& text, const PlaceRange* range = nullptr,
                     const char16_t* face = u"Frank Ruehl CLM", bool separator = false) {
    // The first call passes no buffer and yields the size; the second fills that size plus four
    // guard bytes, which must survive. The checks are EXPECT because ASSERT cannot be used in a
    // function that returns a value.
    const HtmlFragmentSource source{&text, range, face, separator};
    std::size_t measured = 0;
    EXPECT_TRUE(WriteHtmlFragment(source, nullptr, &measured));
    std::string out(measured + 4, '#');
    std::size_t written = 0;
    EXPECT_TRUE(WriteHtmlFragment(source, out.data(), &written));
    EXPECT_EQ(written, measured);
    EXPECT_EQ(out.substr(measured), "####") << "written past the measure";
    return out.substr(0, written);
}

const std::string Div = "<div dir=\"rtl\" style=\"font-family:'Frank Ruehl CLM',serif\">\r\n";

// Each row gives two header bytes and the stored text. Where the first byte has 0x10 set, the text
// is in visual order, so "ba" reads alef bet. In a rule the second byte is the width: above 160
// each step counts two percent, so 0xAC (172) gives 24% and 0xD2 (210) gives 100%.
const std::vector<RecordSpec> Article = {
    {0xD1, 0x00, "ba"},   {0xB2, 0x40, "(d) 1948 c .12"},
    {0xB2, 0x40, " e"},   {0xC7, 0xAC, ""},
    {0x07, 0x00, ""},     {0xC7, 0xD2, ""},
    {0x81, 0x02, "*  *"},
};

TEST_F(HtmlExportTest, AnArticleReadsRightToLeftInReadingOrderWhateverTheSettings) {
    // Reversal leaves digit runs alone: "(d) 1948 c .12" becomes 12, dot, gimel, 1948 and dalet,
    // with the brackets mirrored so that they still enclose it. The blank of " e" ends up last and
    // is kept. Seven records give six elements, because the rule of width 0 leaves nothing.
    const std::string expected =
        Div + Utf8(u"<h2 dir=\"rtl\" style=\"text-align:center\">\u05D0\u05D1</h2>\r\n") +
        Utf8(u"<p dir=\"rtl\">12. \u05D2 1948 (\u05D3)</p>\r\n") +
        Utf8(u"<p dir=\"rtl\">\u05D4 </p>\r\n") +
        "<hr style=\"width:24%\">\r\n"
        "<hr style=\"width:100%\">\r\n"
        "<p dir=\"rtl\" style=\"text-align:left\">* &nbsp;*</p>\r\n"
        "</div>";
    // The fragment must come out the same under all six combinations of letter base and reverse
    // flag. An export that changes these settings for its own use has to restore them.
    for (const std::int32_t letterBase :
         {LetterBaseUnicode, LetterBaseCodePage, LetterBaseStored}) {
        for (const bool reverse : {false, true}) {
            SCOPED_TRACE(testing::Message() << letterBase << " reverse " << reverse);
            appState.settings.fontSettings.letterBase = letterBase;
            const std::uint32_t flags = DefaultFlags | (reverse ? FlagReverse : 0);
            appState.settings.flags = flags;
            EXPECT_EQ(Fragment(MakeArticle(Article)), expected);
            EXPECT_EQ(appState.settings.flags, flags);
            EXPECT_EQ(appState.settings.fontSettings.letterBase, letterBase);
        }
    }
}

// The first byte of a record carries several fields. 0xDC has low digit C for an upper heading,
// 0x10 for visual order and 0x40 in the 0x60 field for centring; 0xCC lacks the 0x10 bit, so its
// text keeps the stored order. In the 0x60 field, 0 and 0x60 both align left, while 0x20 writes no
// alignment.
TEST_F(HtmlExportTest, EachRecordKindGivesItsElement) {
    const struct {
        const char* name;
        RecordSpec record;
        std::string element;
    } cases[] = {
        {"upper heading",
         {0xDC, 0, "ba"},
         Utf8(u"<h1 dir=\"rtl\" style=\"text-align:center\">"
              u"\u05D0\u05D1</h1>\r\n")},
        {"upper heading, logical order",
         {0xCC, 0, "AB"},
         "<h1 dir=\"rtl\" style=\"text-align:center\">AB</h1>\r\n"},
        {"heading, logical order",
         {0xC1, 0, "AB"},
         "<h2 dir=\"rtl\" style=\"text-align:center\">AB</h2>\r\n"},
        {"centred, not a heading",
         {0xD2, 0, "a"},
         Utf8(u"<p dir=\"rtl\" style=\"text-align:center\">\u05D0</p>\r\n")},
        {"markup characters",
         {0x81, 0, "a<b & c>d"},
         "<p dir=\"rtl\" style=\"text-align:left\">a&lt;b &amp; c&gt;d</p>\r\n"},
        {"alignment field 0x60 is left",
         {0xE1, 0, "x"},
         "<p dir=\"rtl\" style=\"text-align:left\">x</p>\r\n"},
        {"an empty text keeps its line",
         {0x81, 0, ""},
         "<p dir=\"rtl\" style=\"text-align:left\"><br></p>\r\n"},
        {"the brace of a visual-order text",
         {0xB1, 0, "~a}"},
         Utf8(u"<p dir=\"rtl\">{\u05D0}</p>\r\n")},
        {"rule in pixels", {0x07, 100, "ignored"}, "<hr style=\"width:100px\">\r\n"},
        {"rule of 2 %", {0x07, 161, ""}, "<hr style=\"width:2%\">\r\n"},
        {"rule past the width", {0x07, 0xFF, ""}, "<hr style=\"width:100%\">\r\n"},
        {"empty rule", {0xC7, 0, ""}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Fragment(MakeArticle({c.record})), Div + c.element + "</div>");
    }
}

TEST_F(HtmlExportTest, TheFaceIsNamedInsideItsQuotes) {
    const struct {
        const char16_t* face;
        std::string named;
    } cases[] = {
        {u"", "David"},
        {nullptr, "David"},
        {u"A'B\\C\"D&E<F>", "A\\'B\\\\C&quot;D&amp;E&lt;F&gt;"},
        {u"\u05D3\u05D5\u05D3", Utf8(u"\u05D3\u05D5\u05D3")},
        {u"a\tb", "a\\9 b"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Fragment(MakeArticle({{0x81, 0, "x"}}), nullptr, c.face),
                  "<div dir=\"rtl\" style=\"font-family:'" + c.named +
                      "',serif\">\r\n<p dir=\"rtl\" style=\"text-align:left\">x</p>\r\n</div>");
    }
}

// The separator goes inside the div, so it takes the same face and the appended fragment remains
// one closed element. Non-breaking blanks keep its gaps, as HTML folds a run of plain ones.
TEST_F(HtmlExportTest, AnAppendedFragmentStartsWithTheSeparator) {
    EXPECT_EQ(Fragment(MakeArticle({{0x81, 0, "x"}}), nullptr, u"Frank Ruehl CLM", true),
              Div +
                  "<p dir=\"rtl\" style=\"text-align:center;color:#ff0000;font-size:36pt;"
                  "font-weight:bold\">* &nbsp;* &nbsp;* &nbsp;* &nbsp;*</p>\r\n"
                  "<p dir=\"rtl\" style=\"text-align:left\">x</p>\r\n</div>");
}

TEST_F(HtmlExportTest, APassageInsideOneWord) {
    // Stored "edc ba" reads alef bet, gimel dalet he.
    const ArticleText text = MakeArticle({{0xB1, 0, "edc ba"}, {0xB1, 0, "x"}});
    const ParagraphRecord record = *FirstParagraph(text);
    for (const bool reverse : {false, true}) {
        appState.settings.flags = DefaultFlags | (reverse ? FlagReverse : 0);
        const std::uint16_t a = RecordPlace(record, 3);
        const std::uint16_t b = RecordPlace(record, 4);
        // The lower place goes first, whichever it is under the reverse flag. Both ends belong to
        // the range: places 3 and 4 give two letters, gimel and dalet. The second record lies
        // outside it and adds not even an empty paragraph.
        const PlaceRange range{std::min(a, b), std::max(a, b)};
        EXPECT_EQ(Fragment(text, &range),
                  Div + Utf8(u"<p dir=\"rtl\">\u05D2\u05D3</p>\r\n") + "</div>")
            << reverse;
    }
}

// The clipboard's HTML for `fragment` after `held`; every byte of the plan
// is written (two fills give the same bytes) and none past it.
std::optional<std::string> Clipboard(const std::string& held, const std::string& fragment) {
    // No plan means that the held data cannot be appended to, which is settled before any output
    // is sized. Empty held data gives a fresh document.
    const std::optional<HtmlClipboardPlan> plan =
        PlanHtmlClipboard(held.data(), held.size(), fragment.size());
    if (!plan) {
        return std::nullopt;
    }
    std::string results[2];
    for (int fill = 0; fill < 2; ++fill) {
        std::string out(plan->size + 4, fill == 0 ? '\x01' : '\x02');
        WriteHtmlClipboard(*plan, held.data(), out.data());
        // The writer is handed the plan but not the fragment, so the caller copies those bytes to
        // fragmentAt. They replace an equal length, which keeps what follows at its offset and the
        // guard bytes last.
        out.replace(plan->fragmentAt, fragment.size(), fragment);
        EXPECT_EQ(out.substr(plan->size), std::string(4, fill == 0 ? '\x01' : '\x02'));
        results[fill] = out.substr(0, plan->size);
    }
    EXPECT_EQ(results[0], results[1]) << "bytes of the plan left unwritten";
    return results[0];
}

// A header number as any reader of the format finds it.
long long Field(const std::string& data, const std::string& name) {
    // Position 0 makes rfind a test for how the data starts, since the first line has no line end
    // before it. Elsewhere the name must directly follow a line end.
    std::size_t at = data.rfind(name + ":", 0) == 0 ? 0 : std::string::npos;
    for (const char* end : {"\r\n", "\n", "\r"}) {
        if (at == std::string::npos) {
            const std::size_t found = data.find(end + name + ":");
            at = found == std::string::npos ? found : found + std::char_traits<char>::length(end);
        }
    }
    // A name beyond the first < lies in the markup, not in the header. A missing field gives -2
    // because -1 is a number the header may hold.
    if (at == std::string::npos || at > data.find('<')) {
        return -2;
    }
    return std::stoll(data.substr(at + name.size() + 1, 20));
}

std::string FragmentOf(const std::string& data) {
    // Offsets count bytes from the start of the data and the end is exclusive. Both fields must be
    // present: a start of -2 becomes a huge position and substr throws.
    const long long start = Field(data, "StartFragment");
    const long long end = Field(data, "EndFragment");
    return data.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start));
}

TEST_F(HtmlExportTest, CopyIsADocumentWhoseHeaderPointsAtItsParts) {
    const std::string fragment = Fragment(MakeArticle(Article));
    const std::string copy = *Clipboard("", fragment);
    // The header is 105 bytes long: 13 for the version line, then 22, 20, 26 and 24 for the four
    // numbered lines. Ten digits in each number keep that length fixed whatever the offsets are.
    EXPECT_EQ(copy.rfind("Version:0.9\r\nStartHTML:0000000105\r\nEndHTML:", 0), 0u);
    EXPECT_EQ(Field(copy, "StartHTML"), 105);
    EXPECT_EQ(copy.substr(105, 6), "<html>");
    EXPECT_EQ(Field(copy, "EndHTML"), static_cast<long long>(copy.size()));
    EXPECT_EQ(copy.substr(copy.size() - 7), "</html>");
    // The offsets enclose what lies between the two comments: the 20 characters of the first end
    // at StartFragment, and the 18 of the second begin at EndFragment.
    const auto start = static_cast<std::size_t>(Field(copy, "StartFragment"));
    EXPECT_EQ(copy.substr(start - 20, 20), "<!--StartFragment-->");
    EXPECT_EQ(FragmentOf(copy), fragment);
    const auto end = static_cast<std::size_t>(Field(copy, "EndFragment"));
    EXPECT_EQ(copy.substr(end, 18), "<!--EndFragment-->");
    EXPECT_NE(copy.find("<meta charset=\"utf-8\">"), std::string::npos);
}

TEST_F(HtmlExportTest, AppendsAddTheirFragmentsToOurDocument) {
    const std::string first = Fragment(MakeArticle(Article));
    const std::string second =
        Fragment(MakeArticle({{0x81, 0, "x"}}), nullptr, u"Frank Ruehl CLM", true);
    const std::string copy = *Clipboard("", first);
    // Each append reads the header that the previous one wrote and inserts at its EndFragment, so
    // an offset left unmoved would misplace the next fragment.
    const std::string once = *Clipboard(copy, second);
    const std::string twice = *Clipboard(once, second);
    EXPECT_EQ(FragmentOf(once), first + second);
    EXPECT_EQ(FragmentOf(twice), first + second + second);
    EXPECT_EQ(Field(twice, "EndHTML"), static_cast<long long>(twice.size()));
    // The same as one document written around the three.
    EXPECT_EQ(twice, *Clipboard("", first + second + second));
}

// CF_HTML as Wine makes it of another program's text/html: LF line ends,
// no document around the fragment, the fragment's end after a line feed.
std::string WineHtml(const std::string& html) {
    // The literal offsets follow from the header's length: 12 + 21 + 19 + 25 + 23 = 100 bytes, and
    // the 20 of the start comment put the fragment at 120. The extra 1 in its end takes in the
    // line feed.
    const std::string comment = "<!--StartFragment-->";
    const std::string trailer = "\n<!--EndFragment-->";
    const std::size_t total = 100 + comment.size() + html.size() + trailer.size();
    char header[128];
    std::snprintf(header, sizeof header,
                  "Version:0.9\nStartHTML:0000000100\nEndHTML:%010zu\nStartFragment:%010zu\n"
                  "EndFragment:%010zu\n",
                  total, std::size_t{120}, 120 + html.size() + 1);
    return header + comment + html + trailer;
}

std::string Padded(std::size_t value) {
    const std::string digits = std::to_string(value);
    return std::string(10 - digits.size(), '0') + digits;
}

TEST_F(HtmlExportTest, AppendKeepsAnotherProgramsHtmlWhole) {
    const std::string ours = "<div>ours</div>";
    const std::string theirs = "<meta charset='utf-8'><p>Theirs: <b>12 items</b> &amp; more</p>";
    // New text goes in at EndFragment, and end offsets other than -1 grow by its 15 bytes. In the
    // second case both fragment numbers also gain seven digits, which moves the text 14 bytes on:
    // the start goes from 116 to 130, the end from 121 to 121 + 14 + 15 = 150. In the third the
    // numbers are already wide, so 107 becomes 122 while 105 and 106 stay.
    const struct {
        const char* name;
        std::string held;
        std::string result;
    } cases[] = {
        {"as Wine imports text/html", WineHtml(theirs),
         "Version:0.9\nStartHTML:0000000100\nEndHTML:" +
             Padded(WineHtml(theirs).size() + ours.size()) + "\nStartFragment:0000000120\n" +
             "EndFragment:" + Padded(120 + theirs.size() + 1 + ours.size()) +
             "\n<!--StartFragment-->" + theirs + "\n" + ours + "<!--EndFragment-->"},
        // Short numbers are widened to ten digits; the rest of the header
        // (here a source address and -1 for no context) stays as written.
        {"short numbers, CR LF, no context",
         "Version:1.0\r\nStartHTML:-1\r\nEndHTML:-1\r\nStartFragment:116\r\nEndFragment:121\r\n"
         "SourceURL:http://x/\r\n<!--StartFragment-->theirs",
         "Version:1.0\r\nStartHTML:-1\r\nEndHTML:-1\r\nStartFragment:0000000130\r\n"
         "EndFragment:0000000150\r\nSourceURL:http://x/\r\n<!--StartFragment-->their" +
             ours + "s"},
        // A selection inside the fragment moves as the fragment does; one
        // that ends where the fragment ends takes the new fragment.
        {"selection and a blank before a number",
         "StartFragment: 0000000105\rEndFragment:0000000107\rStartSelection:0000000106\r"
         "EndSelection:0000000107\r<html>ab</html>",
         "StartFragment: 0000000105\rEndFragment:0000000122\rStartSelection:0000000106\r"
         "EndSelection:0000000122\r<html>ab" +
             ours + "</html>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<std::string> result = Clipboard(c.held, ours);
        ASSERT_TRUE(result);
        EXPECT_EQ(*result, c.result);
    }
}

TEST_F(HtmlExportTest, AppendIsRefusedWithoutAFragmentToAppendTo) {
    // With start 40 and end 38, trailing blanks bring the data to 49 bytes, so both offsets lie
    // inside it and their order is the reason for refusal. 0x24 would be 36, exactly where that
    // header ends, so there it is the hexadecimal form that is refused.
    const struct {
        const char* name;
        std::string held;
    } cases[] = {
        {"no header", "<html><body>x</body></html>"},
        {"no end of the fragment", "Version:0.9\r\nStartFragment:0000000030\r\n<p>x</p>"},
        {"no start of the fragment", "Version:0.9\r\nEndFragment:0000000028\r\n<p>x</p>"},
        {"the end past the data", "StartFragment:42\r\nEndFragment:0000000999\r\n<p>x</p>"},
        {"start after end", "StartFragment:40\r\nEndFragment:38\r\n<p>x</p>       "},
        {"start inside the header", "StartFragment:2\r\nEndFragment:35\r\n<p>x</p>"},
        {"not a number", "StartFragment:0x24\r\nEndFragment:36\r\n<p>x</p>"},
        {"a number too long", "StartFragment:00000000000000000000036\r\nEndFragment:36\r\n<p>"},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(Clipboard(c.held, "<div>ours</div>")) << c.name;
    }
}

}  // namespace

// The clipboard's plain text: the export text in reading order with Unicode
// letters for Unicode letter bases (whatever Reverse says), the screen's
// letters and order for 224 and 97; and Append after the text that was there.
#include "output/plain_text_export.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/app_state.h"
#include "output/export_text.h"
#include "tests/native/support/article_builder.h"
#include "view/display_converter.h"
#include "view/text_selection.h"

namespace {

class PlainTextExportTest : public testing::Test {
  protected:
    void SetUp() override {
        ResetAppState();
        appState.settings.fontSettings.letterBase = LetterBaseUnicode;
        appState.settings.flags = DefaultFlags;
        displayConverter.mode = LetterBaseStored;
    }
    void TearDown() override { EXPECT_EQ(displayConverter.mode, LetterBaseStored); }

    std::u16string Plain(const ArticleText& text, const PlaceRange* range = nullptr) {
        const auto exported = MakeArticleExport(text, range, PlainTextForm());
        EXPECT_TRUE(exported);
        return exported ? std::u16string(exported.get()) : std::u16string();
    }
};

const std::u16string crlf = u"\r\n";

std::u16string Hyphens(std::size_t n) {
    return std::u16string(n, u'-');
}

// A heading, a labelled paragraph with a number of several digits and
// brackets, a continuation, a short and a full rule, an empty rule, and a
// logical-order line of signs with an indent.
const std::vector<RecordSpec> Article = {
    {0xD1, 0x00, "ba"},              // reads alef bet
    {0xB2, 0x40, "(d) 1948 c .12"},  // reads "12. gimel 1948 (dalet)"
    {0xB2, 0x40, " e"},              // continuation: reads "he "
    {0xC7, 0xAC, ""},
    {0x07, 0x00, ""},
    {0xC7, 0xD2, ""},
    {0x81, 0x02, "*  *"},
};

TEST_F(PlainTextExportTest, LetterBaseAndReverseGiveTheText) {
    const std::u16string unicode = u"\u05D0\u05D1" + crlf + crlf + u"12. \u05D2 1948 (\u05D3)" +
                                   crlf + crlf + u"\u05D4 " + crlf + crlf + Hyphens(24) + crlf +
                                   crlf + crlf + Hyphens(100) + crlf + crlf + u"  *  *" + crlf +
                                   crlf;
    const std::u16string stored = u"ba" + crlf + crlf + u"(d) 1948 c .12" + crlf + crlf + u" e" +
                                  crlf + crlf + Hyphens(24) + crlf + crlf + crlf + Hyphens(100) +
                                  crlf + crlf + u"  *  *" + crlf + crlf;
    const struct {
        std::int32_t letterBase;
        bool reverse;
        std::u16string plain;
    } cases[] = {
        // Unicode letters: reading order either way.
        {LetterBaseUnicode, false, unicode},
        {LetterBaseUnicode, true, unicode},
        // 224: the letters U+00E0.., in the order the screen shows them.
        {LetterBaseCodePage, false,
         u"\u00E1\u00E0" + crlf + crlf + u"(\u00E3) 1948 \u00E2 .12" + crlf + crlf + u" \u00E4" +
             crlf + crlf + Hyphens(24) + crlf + crlf + crlf + Hyphens(100) + crlf + crlf +
             u"  *  *" + crlf + crlf},
        {LetterBaseCodePage, true,
         u"\u00E0\u00E1" + crlf + crlf + u"12. \u00E2 1948 (\u00E3)" + crlf + crlf + u"\u00E4 " +
             crlf + crlf + Hyphens(24) + crlf + crlf + crlf + Hyphens(100) + crlf + crlf +
             u"  *  *" + crlf + crlf},
        // 97: the stored bytes themselves, as the screen shows them; Reverse
        // does not turn them.
        {LetterBaseStored, false, stored},
        {LetterBaseStored, true, stored},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.letterBase << " reverse " << c.reverse);
        appState.settings.fontSettings.letterBase = c.letterBase;
        const std::uint32_t flags = DefaultFlags | (c.reverse ? FlagReverse : 0);
        appState.settings.flags = flags;
        EXPECT_EQ(Plain(MakeArticle(Article)), c.plain);
        EXPECT_EQ(appState.settings.flags, flags);
        EXPECT_EQ(appState.settings.fontSettings.letterBase, c.letterBase);
    }
}

// The place of the stored offset `offset` in the record at the start.
std::uint16_t PlaceOf(const ArticleText& text, std::uint16_t offset) {
    return RecordPlace(*FirstParagraph(text), offset);
}

TEST_F(PlainTextExportTest, APassageInsideOneWord) {
    // Stored "edc ba" reads alef bet, gimel dalet he.
    const ArticleText text = MakeArticle({{0xB1, 0x03, "edc ba"}, {0xB1, 0, "x"}});
    const struct {
        const char* name;
        std::uint16_t from;
        std::uint16_t to;
        bool reverse;
        std::u16string plain;
    } cases[] = {
        {"one letter", 3, 3, false, u"\u05D3" + crlf},
        {"one letter, Reverse on", 3, 3, true, u"\u05D3" + crlf},
        {"two letters", 3, 4, false, u"\u05D2\u05D3" + crlf},
        {"two letters, Reverse on", 3, 4, true, u"\u05D2\u05D3" + crlf},
        // The word that ends the record takes its gap line, the first word
        // its indent (after the text, as the export text has it).
        {"the last word", 2, 4, false, u"\u05D2\u05D3\u05D4" + crlf + crlf},
        {"the first word", 6, 7, false, u"\u05D0\u05D1   " + crlf},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        appState.settings.flags = DefaultFlags | (c.reverse ? FlagReverse : 0);
        const std::uint16_t a = PlaceOf(text, c.from);
        const std::uint16_t b = PlaceOf(text, c.to);
        const PlaceRange range{std::min(a, b), std::max(a, b)};
        EXPECT_EQ(Plain(text, &range), c.plain);
    }
}

std::u16string Appended(const std::u16string& previous, const std::u16string& text) {
    const std::size_t units = PlainTextUnits(previous.data(), previous.size(), text.c_str());
    std::u16string out(units + 4, u'#');
    WritePlainText(previous.data(), previous.size(), text.c_str(), out.data());
    EXPECT_EQ(out.substr(units), u"####") << "written past the measured units";
    EXPECT_EQ(out[units - 1], u'\0');
    return out.substr(0, units - 1);
}

TEST_F(PlainTextExportTest, AppendKeepsThePreviousTextWholeBeforeABlankLineAndTheSeparator) {
    const std::u16string separated = u"*  *  *  *  *\r\n\r\nnew\r\n";
    const struct {
        std::u16string previous;
        std::u16string result;
    } cases[] = {
        {u"", u"new\r\n"},  // nothing there: the article alone
        {u"theirs", u"theirs\r\n\r\n" + separated},
        {u"theirs\r\n", u"theirs\r\n\r\n" + separated},
        {u"theirs\r\n\r\n", u"theirs\r\n\r\n" + separated},  // already a blank line
        {u"theirs\r\n\r\n\r\n", u"theirs\r\n\r\n\r\n" + separated},
        {u"theirs\n", u"theirs\n\r\n" + separated},  // a lone LF is a line end
        {u"theirs\n\n", u"theirs\n\n" + separated},
        {u"theirs\r", u"theirs\r\r\n" + separated},
        {u"\r\n", u"\r\n\r\n" + separated},
        {u"  ", u"  \r\n\r\n" + separated},  // blanks are kept
        {u"\u05E9\u05DC\u05D5\u05DD 12", u"\u05E9\u05DC\u05D5\u05DD 12\r\n\r\n" + separated},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Appended(c.previous, u"new\r\n"), c.result);
    }
}

TEST_F(PlainTextExportTest, CopyThenAppendsOfAnArticle) {
    const std::u16string article = Plain(MakeArticle(Article));
    const std::u16string once = Appended(u"", article);
    EXPECT_EQ(once, article);
    const std::u16string twice = Appended(once, article);
    // The article ends with its gap line: that is the blank line.
    EXPECT_EQ(twice, article + u"*  *  *  *  *\r\n\r\n" + article);
    EXPECT_EQ(Appended(twice, article), twice + u"*  *  *  *  *\r\n\r\n" + article);
}

}  // namespace

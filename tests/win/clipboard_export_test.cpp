// Copy and Append on the real clipboard of the Wine session, with what other
// programs may have left there: data without a terminating zero, a lone
// brace, only blanks, plain text where Rich Text was expected, HTML without a
// header to append to. Every Copy and Append sets the three formats at once.
#include "output/clipboard_export_win.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>

#include "base/app_state.h"
#include "output/html_export.h"
#include "output/rtf_append.h"
#include "output/rtf_body.h"
#include "output/rtf_document.h"
#include "tests/native/support/article_builder.h"
#include "view/display_converter.h"
#include "view/text_view.h"

namespace {

UINT RichText() {
    return RichTextFormat();
}

// Replaces the clipboard with exactly these bytes (no zero added).
void PutRaw(UINT format, const std::string& bytes) {
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    ASSERT_NE(block, nullptr);
    std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
    GlobalUnlock(block);
    SetClipboardData(format, block);
    CloseClipboard();
}

// Adds exactly these bytes to what the clipboard holds.
void PutRawKeeping(UINT format, const std::string& bytes) {
    ASSERT_TRUE(OpenClipboard(nullptr));
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    ASSERT_NE(block, nullptr);
    std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
    GlobalUnlock(block);
    SetClipboardData(format, block);
    CloseClipboard();
}

std::string Utf16(const std::u16string& text) {
    return std::string(reinterpret_cast<const char*>(text.data()), 2 * text.size());
}

// Our three formats that the clipboard holds.
int CountFormatsOfOurs() {
    int n = 0;
    for (const UINT format : {RichTextFormat(), UINT{CF_UNICODETEXT}, HtmlFormat()}) {
        n += IsClipboardFormatAvailable(format) ? 1 : 0;
    }
    return n;
}

std::string Held(UINT format) {
    std::size_t length = 0;
    const auto data = ReadClipboardData(format, &length);
    return data ? std::string(data.get(), length) : std::string();
}

std::string Body(const char16_t* text) {
    std::string body(WriteRtfBody(text, nullptr) + 1, '\0');
    body.resize(WriteRtfBody(text, body.data()));
    return body;
}

class ClipboardExportTest : public testing::Test {
  protected:
    void SetUp() override {
        ResetAppState();
        appState.settings.fontSettings.letterBase = LetterBaseUnicode;
        appState.settings.flags = DefaultFlags;
        displayConverter.mode = LetterBaseStored;
    }
    void TearDown() override {
        if (OpenClipboard(nullptr)) {
            EmptyClipboard();
            CloseClipboard();
        }
    }

    // Copy or Append of a one-record article: its text reads "1. alef".
    void Export(bool append) {
        TextView view;
        view.text = MakeArticle({{0x11, 0, "a .1"}});
        ExportArticle(&view, append);
    }

    const char16_t* text_ = u"1. \u05D0\r\n";
    const std::string copy_ = std::string(RtfHeader) + Body(text_) + RtfClosing;
};

TEST_F(ClipboardExportTest, ReadsDataUpToItsZeroOrItsEnd) {
    const struct {
        UINT format;
        std::string data;
        std::string read;
    } cases[] = {
        {RichText(), "{\\rtf1 x}", "{\\rtf1 x}"},  // no zero at the end
        {RichText(), std::string("ab\0cd", 5), "ab"},
        {RichText(), std::string(70000, 'r'), std::string(70000, 'r')},
        // Text: Wine itself puts a zero unit into the last place of the block.
        {CF_UNICODETEXT, std::string("h\0i\0\0\0", 6), std::string("h\0i\0", 4)},
        {CF_UNICODETEXT, std::string("h\0\0\0i\0\0\0", 8), std::string("h\0", 2)},
    };
    for (const auto& c : cases) {
        PutRaw(c.format, c.data);
        EXPECT_EQ(Held(c.format == CF_UNICODETEXT ? 0 : c.format), c.read) << c.data.size();
    }
    PutRaw(CF_UNICODETEXT, std::string("h\0", 2));
    std::size_t length = 5;
    EXPECT_FALSE(ReadClipboardData(RichText(), &length));
    EXPECT_EQ(length, 0u);
}

TEST_F(ClipboardExportTest, AppendWithNothingToAppendToIsACopy) {
    const struct {
        UINT format;
        std::string previous;
    } cases[] = {
        // Rich Text with nothing to append to; nothing else is there.
        {RichText(), "}"},
        {RichText(), "    "},
        {RichText(), std::string("\0{\\rtf1 x}", 10)},
    };
    Export(false);
    const std::string copiedText = Held(0);
    const std::string copiedHtml = Held(HtmlFormat());
    for (const auto& c : cases) {
        PutRaw(c.format, c.previous);
        Export(true);
        EXPECT_EQ(Held(RichText()), copy_) << c.previous;
        EXPECT_EQ(Held(0), copiedText) << c.previous;
        EXPECT_EQ(Held(HtmlFormat()), copiedHtml) << c.previous;
    }
}

TEST_F(ClipboardExportTest, AppendKeepsAnotherProgramsDocumentWithoutItsEnd) {
    PutRaw(RichText(), "{\\rtf1 other}\r\n ");  // and no zero
    Export(true);
    // It had no tables: ours go in, and the separator names our font and colours.
    EXPECT_EQ(Held(RichText()),
              "{\\rtf1 {\\fonttbl{\\f0\\fcharset177\\cpg1255 David;}}"
              "{\\colortbl\\red0\\green0\\blue0;\\red255\\green0\\blue0;}other" +
                  AppendSeparator(0, 0, 1) + Body(text_) + "}\r\n");
}

TEST_F(ClipboardExportTest, CopyAppendAppendOfAnArticleIsOneDocumentInEveryFormat) {
    Export(false);
    EXPECT_EQ(CountFormatsOfOurs(), 3);
    const std::string copied = Held(RichText());
    ASSERT_EQ(copied, copy_);
    const std::string text = Held(0);
    EXPECT_EQ(text, Utf16(text_));
    const std::string html = Held(HtmlFormat());
    const std::optional<HtmlHeader> header = ReadHtmlHeader(html.data(), html.size());
    ASSERT_TRUE(header);
    Export(true);
    Export(true);
    const std::string body = Body(text_);
    const std::string separator = AppendSeparator(0, 0, 2);
    EXPECT_EQ(Held(RichText()),
              std::string(RtfHeader) + body + separator + body + separator + body + RtfClosing);
    // The article ends with a line end: then the blank line, the separator line
    // and a blank line.
    const std::string between = Utf16(u"\r\n*  *  *  *  *\r\n\r\n");
    EXPECT_EQ(Held(0), text + between + text + between + text);
    const std::string appended = Held(HtmlFormat());
    const std::optional<HtmlHeader> after = ReadHtmlHeader(appended.data(), appended.size());
    ASSERT_TRUE(after);
    // Our first fragment stands whole before the two appended ones, each of
    // which starts with the separator, and the document's end after them.
    const std::size_t start = html.find("<!--StartFragment-->");
    ASSERT_NE(start, std::string::npos);
    EXPECT_EQ(appended.compare(start, header->fragmentEnd - start, html, start,
                               header->fragmentEnd - start),
              0);
    EXPECT_EQ(appended.substr(after->fragmentEnd), html.substr(header->fragmentEnd));
    std::size_t separators = 0;
    const std::string line = "* &nbsp;* &nbsp;* &nbsp;* &nbsp;*</p>";
    for (std::size_t at = appended.find(line); at != std::string::npos;
         at = appended.find(line, at + 1)) {
        ++separators;
    }
    EXPECT_EQ(separators, 2u);
}

TEST_F(ClipboardExportTest, ReplacesTheClipboardOnlyWhenEveryFormatIsBuilt) {
    // Without every block (a format could not be built or allocated) the
    // clipboard keeps the user's data; with them it holds exactly those.
    PutRaw(CF_UNICODETEXT, std::string("k\0e\0e\0p\0\0\0", 10));
    auto block = [](const std::string& bytes) {
        HGLOBAL handle = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
        std::memcpy(GlobalLock(handle), bytes.data(), bytes.size());  // handed over locked
        return handle;
    };
    EXPECT_FALSE(ReplaceClipboard({block("rtf"), nullptr, block("html")}));
    EXPECT_FALSE(ReplaceClipboard({nullptr, nullptr, nullptr}));
    EXPECT_EQ(Held(0), std::string("k\0e\0e\0p\0", 8));
    EXPECT_FALSE(IsClipboardFormatAvailable(RichText()));
    EXPECT_FALSE(IsClipboardFormatAvailable(HtmlFormat()));

    EXPECT_TRUE(ReplaceClipboard({block("new"), block(std::string("t\0\0\0", 4)), block("<p>")}));
    EXPECT_EQ(Held(RichText()), "new");
    EXPECT_EQ(Held(0), std::string("t\0", 2));
    EXPECT_EQ(Held(HtmlFormat()), "<p>");
}

TEST_F(ClipboardExportTest, AppendAfterAnotherProgramsTextAndHtml) {
    appState.settings.fontSettings.letterBase = LetterBaseCodePage;
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    CloseClipboard();
    PutRawKeeping(CF_UNICODETEXT, std::string("x\0y\0\0\0", 6));
    const std::string theirs =
        "Version:0.9\r\nStartHTML:-1\r\nEndHTML:-1\r\nStartFragment:0000000089\r\n"
        "EndFragment:0000000102\r\n<p>theirs</p>";
    PutRawKeeping(HtmlFormat(), theirs);
    Export(true);
    // The text is what letter base 224 has always given: the screen's letters
    // and order.
    EXPECT_EQ(Held(0), Utf16(u"xy\r\n\r\n*  *  *  *  *\r\n\r\n\u00E0 .1\r\n"));
    EXPECT_EQ(appState.settings.flags, DefaultFlags);
    // Their HTML whole, ours after it, and their fragment's end moved past ours.
    const std::string html = Held(HtmlFormat());
    const std::optional<HtmlHeader> header = ReadHtmlHeader(html.data(), html.size());
    ASSERT_TRUE(header);
    EXPECT_EQ(html.substr(0, 65), theirs.substr(0, 65));
    EXPECT_EQ(html.substr(89, 13), "<p>theirs</p>");
    EXPECT_EQ(html.find("<div dir=\"rtl\""), 102u);
    EXPECT_EQ(header->fragmentEnd, html.size());
    // The Rich Text was not there: it is the article's alone, in Unicode letters.
    EXPECT_EQ(Held(RichText()), copy_);
}

TEST_F(ClipboardExportTest, HtmlWithoutAHeaderLeavesTheClipboardAsItWas) {
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    CloseClipboard();
    PutRawKeeping(CF_UNICODETEXT, std::string("x\0\0\0", 4));
    PutRawKeeping(HtmlFormat(), "<p>no header</p>");
    Export(true);
    EXPECT_EQ(Held(0), std::string("x\0", 2));
    EXPECT_EQ(Held(HtmlFormat()), "<p>no header</p>");
    EXPECT_FALSE(IsClipboardFormatAvailable(RichText()));
}

}  // namespace

// Copy and Append on the real clipboard of the Wine session, with what other
// programs may have left there: data without a terminating zero, a lone
// brace, only blanks, plain text where Rich Text was expected.
#include "output/clipboard_export_win.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "base/app_state.h"
#include "output/rtf_append.h"
#include "output/rtf_body.h"
#include "output/rtf_document.h"
#include "tests/native/support/article_builder.h"
#include "view/display_converter.h"
#include "view/text_view.h"

namespace {

UINT RichText() {
    return RegisterClipboardFormatW(L"Rich Text Format");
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

    const char16_t* text_ = u"\u05D0 1.\r\n";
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
        {CF_UNICODETEXT, std::string("p\0l\0a\0i\0n\0", 10)},
        {RichText(), "}"},
        {RichText(), "    "},
        {RichText(), std::string("\0{\\rtf1 x}", 10)},
    };
    for (const auto& c : cases) {
        PutRaw(c.format, c.previous);
        PutRtf(text_, true);
        EXPECT_EQ(Held(RichText()), copy_) << c.previous;
        EXPECT_EQ(CountClipboardFormats(), 1);
    }
}

TEST_F(ClipboardExportTest, AppendKeepsAnotherProgramsDocumentWithoutItsEnd) {
    PutRaw(RichText(), "{\\rtf1 other}\r\n ");  // and no zero
    PutRtf(text_, true);
    // It had no tables: ours go in, and the separator names our font and colours.
    EXPECT_EQ(Held(RichText()),
              "{\\rtf1 {\\fonttbl{\\f0\\fcharset177\\cpg1255 David;}}"
              "{\\colortbl\\red0\\green0\\blue0;\\red255\\green0\\blue0;}other" +
                  AppendSeparator(0, 0, 1) + Body(text_) + "}\r\n");
}

TEST_F(ClipboardExportTest, CopyAppendAppendOfAnArticleIsOneDocument) {
    TextView view;
    view.text = MakeArticle({{0xD1, 0, "ba .12"}});
    ExportArticle(&view, false);
    const std::string copied = Held(RichText());
    ASSERT_EQ(copied.rfind(RtfHeader, 0), 0u);
    EXPECT_EQ(CountClipboardFormats(), 1);
    ExportArticle(&view, true);
    ExportArticle(&view, true);
    const std::string appended = Held(RichText());
    const std::string body = copied.substr(RtfHeaderLength, copied.size() - RtfHeaderLength - 3);
    const std::string separator = AppendSeparator(0, 0, 2);
    EXPECT_EQ(appended,
              std::string(RtfHeader) + body + separator + body + separator + body + RtfClosing);
}

TEST_F(ClipboardExportTest, ReplacesTheClipboardOnlyWithABuiltBlock) {
    // Without a block (the export could not be built or allocated) the
    // clipboard keeps the user's data; with one it holds exactly that.
    PutRaw(CF_UNICODETEXT, std::string("k\0e\0e\0p\0\0\0", 10));
    EXPECT_FALSE(ReplaceClipboard(RichText(), nullptr));
    EXPECT_EQ(Held(0), std::string("k\0e\0e\0p\0", 8));
    EXPECT_FALSE(IsClipboardFormatAvailable(RichText()));

    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 4);
    ASSERT_NE(block, nullptr);
    std::memcpy(GlobalLock(block), "new", 4);  // handed over locked, as built
    EXPECT_TRUE(ReplaceClipboard(RichText(), block));
    EXPECT_EQ(Held(RichText()), "new");
    EXPECT_EQ(Held(0), "");
    EXPECT_EQ(CountClipboardFormats(), 1);
}

TEST_F(ClipboardExportTest, UnicodeTextFollowsAnotherProgramsText) {
    appState.settings.fontSettings.letterBase = LetterBaseCodePage;
    PutRaw(CF_UNICODETEXT, std::string("x\0y\0\0\0", 6));
    TextView view;
    view.text = MakeArticle({{0xD1, 0, "ba .12"}});
    ExportArticle(&view, true);
    std::size_t length = 0;
    const auto held = ReadClipboardData(0, &length);
    ASSERT_TRUE(held);
    const std::u16string text(reinterpret_cast<const char16_t*>(held.get()), length / 2);
    EXPECT_EQ(text, u"xy\u00E1\u00E0 .12\r\n\r\n");
    EXPECT_EQ(appState.settings.flags, DefaultFlags);
}

}  // namespace

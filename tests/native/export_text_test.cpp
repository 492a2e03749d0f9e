/*
 * Turns small hand-made articles into export text and compares the result character by character,
 * then tests how the buffer for it is sized. Record specs go through MakeArticle to
 * MakeArticleExport; the lower-level tests take a size in bytes from MeasureExport and give
 * BuildExportText a buffer of that size, or one that is too small. The export reads the letter
 * base and flags from the global appState, so the fixture sets them afresh before each test, and
 * TearDown checks that the display converter's mode has come back unchanged.
 */
#include "output/export_text.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "base/app_state.h"
#include "tests/native/support/article_builder.h"
#include "tests/native/support/recording_presenter.h"
#include "tests/native/support/sample_book.h"
#include "view/display_converter.h"

namespace {

class ExportTextTest : public testing::Test {
  protected:
    // The converter starts in LetterBaseStored while the settings ask for LetterBaseUnicode.
    // Because the two differ, an export that left the converter in the settings' mode would show
    // up in TearDown.
    void SetUp() override {
        ResetAppState();
        appState.settings.fontSettings.letterBase = LetterBaseUnicode;
        appState.settings.flags = DefaultFlags;
        displayConverter.mode = LetterBaseStored;
    }
    void TearDown() override { EXPECT_EQ(displayConverter.mode, LetterBaseStored); }

    std::u16string Export(const std::vector<RecordSpec>& records) {
        const auto text = MakeArticleExport(MakeArticle(records));
        EXPECT_TRUE(text);
        return text ? std::u16string(text.get()) : std::u16string();
    }

    RecordingPresenter presenter;
};

std::u16string Hyphens(std::size_t n) {
    return std::u16string(n, u'-');
}

// Unicode letters, Reverse off: visual-order text comes out in reading order.
TEST_F(ExportTextTest, EachRecordKindGivesItsLine) {
    // In these cases bit 0x80 of the style adds the blank line after a record that has a line of
    // its own, and bit 0x10 marks text stored in visual order: "ba .12" under 0x31 is turned
    // round, while "~x" under 0x81 stays as it is. For a rule, the layouts 0 and 100 are the
    // number of hyphens, and the high ones fit 2 * (layout - 160): 0xAC is 172, hence 24, and 0xFF
    // is 255, hence 190.
    const struct {
        RecordSpec record;
        std::u16string exported;
    } cases[] = {
        {{0x01, 0x03, "a\\b"}, u"   a\\b\r\n"},                      // indent before
        {{0x81, 0x43, "~x"}, u"   ~x\r\n\r\n"},                      // label bits ignored
        {{0x31, 0x02, "ba .12"}, u"12. \u05D0\u05D1  \r\n"},         // indent after
        {{0xB2, 0x40, "ab (c)"}, u"(\u05D2) \u05D1\u05D0\r\n\r\n"},  // brackets mirrored
        {{0x11, 0x00, "{AB"}, u"AB\u05EA\r\n"},                      // Latin run kept
        {{0xC7, 0xAC, ""}, Hyphens(24) + u"\r\n\r\n"},
        {{0x07, 0xD2, ""}, Hyphens(100) + u"\r\n"},
        {{0x07, 100, "ignored"}, Hyphens(100) + u"\r\n"},
        {{0x47, 0x00, ""}, u"\r\n"},
        {{0x07, 0xFF, ""}, Hyphens(190) + u"\r\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Export({c.record}), c.exported)
            << "style " << int{c.record.style} << " layout " << int{c.record.layout};
    }
}

// Logical-form records come out as written, marks and all, in reading order,
// whatever Reverse and the letter base say.
TEST_F(ExportTextTest, LogicalFormRecordsKeepEveryMarkInReadingOrder) {
    // The text has two lead bytes, the first of which is the indent plus one: 4 gives three
    // spaces, 1 gives none. UTF-8 follows. The literals are split there because a hex escape takes
    // in every hex digit after it, so \x01a would be one byte.
    const std::vector<RecordSpec> records = {
        {0xBF, 0xB2,
         "\x04\x02"
         "1.5 \xD7\x91\xD6\xB0\xD6\xBC\xD7\xA8\xD6\xB5 iPhone"},
        {0x1F, 0x01,
         "\x01\x01"
         "a\xE2\x98\x85"},
        {0xDF, 0xD1,
         "\x01\x01"
         "3.14-\xD7\xB4"},
    };
    const std::u16string expected =
        u"1.5 \u05D1\u05B0\u05BC\u05E8\u05B5 iPhone   \r\n\r\n"  // the indent after
        u"a\u2605\r\n"
        u"3.14-\u05F4\r\n\r\n";
    EXPECT_EQ(Export(records), expected);
    appState.settings.flags |= FlagReverse;
    EXPECT_EQ(Export(records), expected);
    appState.settings.fontSettings.letterBase = LetterBaseCodePage;
    EXPECT_EQ(Export(records), expected);
    // A left-to-right paragraph has its indent before.
    appState.settings.fontSettings.letterBase = LetterBaseUnicode;
    appState.settings.flags = DefaultFlags;
    EXPECT_EQ(Export({{0x9F, 0x81,
                       "\x03\x01"
                       "ab"}}),
              u"  ab\r\n\r\n");
    // A damaged one gives nothing.
    EXPECT_EQ(Export({{0xB1, 0, "ba"}, {0xBF, 0xB1, "\x01\x01\xD7"}}), u"\u05D0\u05D1\r\n\r\n");
}

TEST_F(ExportTextTest, RecordsFollowInOrderAndTheLastGapStays) {
    EXPECT_EQ(Export({{0xD1, 0, "ba"}, {0x81, 1, "*"}, {0xC7, 3, ""}}),
              u"\u05D0\u05D1\r\n\r\n *\r\n\r\n---\r\n\r\n");
}

// Reverse is inverted for Unicode letters only, and restored afterwards.
TEST_F(ExportTextTest, ReverseAndLetterBaseChooseTheOrder) {
    // The letter a becomes the letter base itself, so b is 0x5D1 with the first base and 225 with
    // the other. The ~ shows the direction too: it comes out as { in stored order and as } once
    // the text is turned round.
    const struct {
        std::int32_t letterBase;
        bool reverse;
        std::u16string exported;
    } cases[] = {
        {0x5D0, false, u"12. \u05D0\u05D1}\r\n"},  // reading order
        {0x5D0, true, u"{\u05D1\u05D0 .12\r\n"},   // stored order
        {224, false, u"{\u00E1\u00E0 .12\r\n"},    // as on the screen
        {224, true, u"12. \u00E0\u00E1}\r\n"},
    };
    for (const auto& c : cases) {
        appState.settings.fontSettings.letterBase = c.letterBase;
        const std::uint32_t flags = c.reverse ? (DefaultFlags | FlagReverse) : DefaultFlags;
        appState.settings.flags = flags;
        EXPECT_EQ(Export({{0x11, 0, "~ba .12"}}), c.exported) << c.letterBase << " " << c.reverse;
        EXPECT_EQ(appState.settings.flags, flags);
    }
}

// The Rich Text is written from Unicode letters whatever the letter base:
// with 224 or 97 it is what the Unicode letter base gives with the same
// Reverse.
TEST_F(ExportTextTest, TheRichTextHasUnicodeLettersForEveryLetterBase) {
    const ArticleText text = MakeArticle({{0x11, 0, "~ba .12"}, {0x81, 0, "ab"}});
    for (const bool reverse : {false, true}) {
        const std::uint32_t flags = reverse ? (DefaultFlags | FlagReverse) : DefaultFlags;
        appState.settings.flags = flags;
        appState.settings.fontSettings.letterBase = LetterBaseUnicode;
        // The string copies the characters before the temporary export is freed at the end of the
        // statement; a pointer kept from get() would be left dangling.
        const std::u16string unicode(MakeArticleExport(text, nullptr, RichTextForm()).get());
        EXPECT_EQ(unicode, std::u16string(MakeArticleExport(text).get()));
        for (const std::int32_t letterBase : {LetterBaseCodePage, LetterBaseStored}) {
            appState.settings.fontSettings.letterBase = letterBase;
            EXPECT_EQ(std::u16string(MakeArticleExport(text, nullptr, RichTextForm()).get()),
                      unicode)
                << letterBase << " " << reverse;
            EXPECT_EQ(appState.settings.flags, flags);
            EXPECT_EQ(appState.settings.fontSettings.letterBase, letterBase);
        }
    }
}

TEST_F(ExportTextTest, AnOverflowStopsInsideTheBufferAndIsShown) {
    const ArticleText text = MakeArticle({{0x81, 0x10, "abcdef"}, {0xC7, 0xD2, ""}});
    for (const std::size_t size :
         {std::size_t{0}, std::size_t{1}, std::size_t{30}, std::size_t{233}}) {
        // Sizes are in bytes and a char16_t takes two, so at most size / 2 units may be written,
        // none at all for sizes 0 and 1. The eight units after them are guards. The rule's 100
        // hyphens alone need 200 bytes, so 30 is far too small; 233 is odd and ends in half a
        // unit.
        std::vector<char16_t> buffer(size / 2 + 8, u'#');
        EXPECT_EQ(BuildExportText(text, buffer.data(), size), ExportOverflow) << size;
        for (std::size_t i = size / 2; i < buffer.size(); ++i) {
            ASSERT_EQ(buffer[i], u'#') << "written past " << size << " bytes at unit " << i;
        }
    }
    ASSERT_EQ(presenter.shown.size(), 4u);
    EXPECT_EQ(presenter.shown[0].text, u"(obuf > (start + size))");
    EXPECT_FALSE(presenter.shown[0].hasCaption);
    EXPECT_EQ(presenter.shown[0].style, MessageOk);
}

// The measure holds the export text, and the export fills it no further.
void ExpectMeasureIsEnough(const ArticleText& text, const std::string& what) {
    const std::size_t size = MeasureExport(text);
    std::unique_ptr<char16_t[], FreeDeleter> buffer(static_cast<char16_t*>(std::malloc(size)));
    // A failed ASSERT returns from this helper only: the length of an unfinished export is not
    // read, but the calling loop goes on.
    ASSERT_EQ(BuildExportText(text, buffer.get(), size), ExportBuilt) << what;
    EXPECT_LE(2 * (std::char_traits<char16_t>::length(buffer.get()) + 1), size) << what;
}

TEST_F(ExportTextTest, TheMeasureIsNeverTooSmall) {
    for (const std::uint32_t flags : {DefaultFlags, DefaultFlags | FlagReverse}) {
        appState.settings.flags = flags;
        for (const BookResource& resource : SampleBookResources()) {
            ExpectMeasureIsEnough(MakeRawArticle(resource.text),
                                  "resource " + std::to_string(resource.id));
        }
    }
    // The fixed seed gives the same byte strings in every run, so a failing round can be repeated.
    // Reverse is still on here, left so by the loop above.
    std::mt19937 random(14);
    for (int round = 0; round < 200; ++round) {
        std::string bytes(random() % 600, '\0');
        for (char& byte : bytes) {
            // Mostly record-like bytes, with zeros, rules and big layout bytes.
            const std::uint32_t pick = random() % 8;
            byte = static_cast<char>(pick == 0   ? 0
                                     : pick == 1 ? 0xC7
                                     : pick == 2 ? 0xFF
                                                 : random() % 256);
        }
        ExpectMeasureIsEnough(MakeRawArticle(bytes), "round " + std::to_string(round));
    }
    EXPECT_TRUE(presenter.shown.empty());
}

TEST_F(ExportTextTest, MeasureFollowsTheRecords) {
    // L = 2 + 3 + 1 + 2 + 1 = 9, R = 2 + 1, I = 5, D = 24.
    const ArticleText text = MakeArticle({{0x81, 0x45, "abc"}, {0x07, 0xAC, ""}});
    // This comes to 2 * 48 + 2 = 98 bytes. The export itself needs 5 + 3 + 4 units for the first
    // record, 24 + 2 for the rule and one closing zero, 39 units or 78 bytes, so the measure is an
    // upper bound and not the exact size.
    EXPECT_EQ(MeasureExport(text), 2u * (5 + 2 * 3 + 24 + 9 + 4) + 2);
    EXPECT_EQ(MeasureExport(MakeRawArticle(std::string(3, '\0'))), 2u);
}

}  // namespace

// The shell's highlights over a real store in memory and articles loaded
// from resources: what a command writes, the marks the screen view is handed
// as the article changes, and highlights found again when the text moved.
#include "app/highlights.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/article_display.h"
#include "app/highlights_list.h"
#include "base/app_state.h"
#include "content/resource_source.h"
#include "notes/highlight_record.h"
#include "prefs/memory_settings_store.h"
#include "prefs/registry_ops.h"
#include "tests/native/support/resource_record.h"
#include "tests/native/support/scoped_article_count.h"
#include "tests/native/support/test_surface.h"
#include "view/page_theme.h"
#include "view/passage_marks.h"
#include "view/text_view.h"

namespace {

// Article 1 reads "one two three"; article 2 "xx one two three" (its text
// moved by three bytes), each one right-aligned logical-order paragraph.
std::vector<std::uint8_t> Article(const std::string& words) {
    // Two lead bytes come before the words, so places in the tests start at 2: in "one two three",
    // "one" is 2 to 4, "two" 6 to 8 and "three" 10 to 14.
    std::vector<std::uint8_t> text = {0x21, 0x00};
    text.insert(text.end(), words.begin(), words.end());
    text.push_back(0);
    return text;
}

// Each test gets its own settings store, two-article book and drawn view. The globals that point
// at them are swapped in SetUp and put back in TearDown, because the members die with the fixture
// and the globals do not.
class AppHighlightsTest : public testing::Test {
  protected:
    void SetUp() override {
        ResetAppState();
        // Drops highlights an earlier test may have left in the reader's shared store, so that
        // this test's are read from memory_.
        ResetReaderHighlights();
        previousStore_ = SetSettingsStore(&memory_);
        const std::vector<std::string> texts = {"one two three", "xx one two three"};
        for (std::uint16_t article = 1; article <= texts.size(); ++article) {
            const std::vector<std::uint8_t> text = Article(texts[article - 1]);
            book_.Put(static_cast<std::uint16_t>(1000 + article),
                      ResourceRecord(LiteralStream(text), static_cast<std::uint16_t>(text.size()),
                                     article, article));
        }
        previousSource_ = SetResourceSource(&book_);
        const SurfaceRect area{10, 30, 410, 330};
        view_ = CreateTextView(&surface_, &area, appState.settings.fontSettings,
                               ScreenViewLineCapacity);
        ASSERT_NE(view_, nullptr);
        appState.gutter = 10;
        ShowHighlightsOn(view_);
    }
    void TearDown() override {
        // The view goes first, while the book and the store it was shown with are still installed.
        // Only then are the highlights dropped and the previous source and store put back.
        DestroyTextView(view_, true);
        ResetReaderHighlights();
        SetResourceSource(previousSource_);
        SetSettingsStore(previousStore_);
        ResetAppState();
    }
    std::u16string Key() const { return std::u16string(SettingsKeyPath()) + u"\\Highlights"; }
    void Show(std::uint16_t article) {
        ASSERT_EQ(LoadArticleIntoView(view_, article), 0);
        ASSERT_EQ(DrawView(view_, true), 0);
    }
    void Select(std::uint16_t first, std::uint16_t last) {
        view_->selection.active = true;
        // The anchor is the later place, as when a passage is dragged backwards.
        // HighlightSelection has to put the two ends in order, which the stored start of 6 and end
        // of 9 confirm.
        view_->selection.anchor = last;  // either way round
        view_->selection.focus = first;
    }

    // Must agree with the number of texts in SetUp. As a member it is in force before SetUp runs
    // and until after TearDown.
    ScopedArticleCount articles_{2};
    MemorySettingsStore memory_;
    SettingsStore* previousStore_ = nullptr;
    TestSurface surface_;
    MemoryResourceSource book_;
    ResourceSource* previousSource_ = nullptr;
    TextView* view_ = nullptr;
};

TEST_F(AppHighlightsTest, AHighlightIsWrittenAtOnceAndFollowsItsArticleOnScreen) {
    Show(1);
    EXPECT_EQ(view_->markCount, 0u);
    Select(6, 8);  // "two"
    // The arguments after the view are the article, the colour's index and the note. The result is
    // the slot, counted from 1, so that 0 can mean that nothing was made. Slot 1 is stored as
    // Highlight00001.
    const std::uint32_t slot = HighlightSelection(view_, 1, 2, u"a note");
    ASSERT_EQ(slot, 1u);
    const StoredValue* value = memory_.Find(Key(), u"Highlight00001");
    ASSERT_NE(value, nullptr);
    const auto stored = DecodeHighlight(value->data.data(), value->data.size());
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->article, 1);
    EXPECT_EQ(stored->start, 6);
    // The stored end is one past the last byte: selecting 6 to 8 gives 9. The view's marks below
    // keep the last place itself, 8, so the two forms must not be mixed.
    EXPECT_EQ(stored->end, 9);
    EXPECT_EQ(std::string(stored->quote.begin(), stored->quote.end()), "two");
    EXPECT_EQ(stored->note, u"a note");
    // The default of -1 is no colour index, so a 2 here can only come from a value that was
    // written.
    EXPECT_EQ(ReadSettingNumber(LastHighlightColourName, -1), 2);

    // The marks are looked at only after a draw, here and after each change below. Nothing is
    // claimed about them between a change and the next draw.
    ASSERT_EQ(DrawView(view_, true), 0);
    ASSERT_EQ(view_->markCount, 1u);
    EXPECT_EQ(view_->marks[0].places.first, 6);
    EXPECT_EQ(view_->marks[0].places.last, 8);
    EXPECT_EQ(view_->marks[0].background, HighlightColours[2]);
    EXPECT_TRUE(view_->marks[0].noted);
    // The margin is the gutter that SetUp put in appState.
    EXPECT_EQ(view_->markMargin, 10);
    EXPECT_EQ(HighlightAtPlace(*view_, 7), slot);
    // Place 2 is the first letter of "one", outside the mark's 6 to 8, and 0 is the answer for no
    // highlight.
    EXPECT_EQ(HighlightAtPlace(*view_, 2), 0u);
    // Another page theme fills the same highlight with its own colour.
    view_->theme = &DarkTheme;
    ASSERT_EQ(DrawView(view_, true), 0);
    EXPECT_EQ(view_->marks[0].background, DarkTheme.highlights[2]);
    view_->theme = nullptr;
    ASSERT_EQ(DrawView(view_, true), 0);
    EXPECT_EQ(view_->marks[0].background, HighlightColours[2]);

    // Article 2 also contains "two", so this shows that a mark belongs to its article's number and
    // is not drawn wherever the words occur.
    Show(2);
    EXPECT_EQ(view_->markCount, 0u) << "another article shows none of article 1's";
    Show(1);
    EXPECT_EQ(view_->markCount, 1u);

    // An empty note clears only the noted sign; the highlight itself stays and is still marks[0]
    // after the draw.
    ASSERT_TRUE(SetHighlightNote(slot, u""));
    ASSERT_EQ(DrawView(view_, true), 0);
    EXPECT_FALSE(view_->marks[0].noted);
    ASSERT_TRUE(RemoveReaderHighlight(slot));
    ASSERT_EQ(DrawView(view_, true), 0);
    EXPECT_EQ(view_->markCount, 0u);
    // Removal keeps the value's name in the store and empties its data. Code that reads the values
    // must therefore expect one with no bytes.
    EXPECT_TRUE(memory_.Find(Key(), u"Highlight00001")->data.empty());
}

TEST_F(AppHighlightsTest, NothingIsMadeWithoutASelectionOrWithinLimits) {
    Show(1);
    EXPECT_EQ(HighlightSelection(view_, 1, 0, u""), 0u);
    Select(2, 4);
    // Colour indexes run from 0, so the count itself is the first one out of range.
    EXPECT_EQ(HighlightSelection(view_, 1, HighlightColourCount, u""), 0u);
    EXPECT_EQ(HighlightSelection(view_, 1, 0, std::u16string(MaxNoteUnits + 1, u'x')), 0u);
    // This has to stand before the next call, which succeeds and so writes. The refusals above
    // must leave no trace, not even a last colour.
    EXPECT_TRUE(memory_.writes.empty());
    // A note of exactly the greatest length is accepted. It gets slot 1, so the refused attempts
    // used up no slots.
    EXPECT_EQ(HighlightSelection(view_, 1, 0, std::u16string(MaxNoteUnits, u'x')), 1u);
}

TEST_F(AppHighlightsTest, StoredHighlightsAreFoundAgainInTheBookAsItIs) {
    // Made on "two" of an older article 2 where it stood at 6, and on
    // "three" of an article 1 that no longer has "seven".
    Highlight moved;
    // In today's article 2 the bytes from 6 to 8 are "ne ", so the stored place alone would mark
    // the wrong text. The quote is what leads to the right one.
    moved.article = 2;
    moved.start = 6;
    moved.end = 9;
    moved.quote = {'t', 'w', 'o'};
    Highlight gone = moved;
    gone.article = 1;
    gone.quote = {'s', 'e', 'v', 'e', 'n'};
    // The end follows the longer quote: 6 plus the five letters of "seven" is 11.
    gone.end = 11;
    memory_.Put(Key(), u"Highlight00001", ValueTypeBinary, EncodeHighlight(moved));
    memory_.Put(Key(), u"Highlight00002", ValueTypeBinary, EncodeHighlight(gone));
    // Three bytes do not decode as a highlight. The value is counted as damaged and does not keep
    // slots 1 and 2 from being read.
    memory_.Put(Key(), u"Highlight00003", ValueTypeBinary, {1, 2, 3});
    const HighlightStore& store = ReaderHighlights();
    EXPECT_EQ(store.DamagedCount(), 1u);
    const KeptHighlight* kept = store.BySlot(1);
    ASSERT_NE(kept, nullptr);
    EXPECT_TRUE(kept->found);
    // The three bytes of "xx " in front moved the word from 6 to 9. The highlight held in memory
    // takes the new place.
    EXPECT_EQ(kept->highlight.start, 9);
    // A highlight whose quote is gone stays in the store under its slot, marked as not found, so
    // the list can still show it.
    EXPECT_FALSE(store.BySlot(2)->found);
    Show(1);
    EXPECT_EQ(view_->markCount, 0u) << "a highlight not found is not drawn";
    Show(2);
    ASSERT_EQ(view_->markCount, 1u);
    EXPECT_EQ(view_->marks[0].places.first, 9);
    // Put fills the store without being counted in writes, so this list would hold only what the
    // code under test wrote.
    EXPECT_TRUE(memory_.writes.empty()) << "finding again writes nothing";
}

TEST_F(AppHighlightsTest, ThePassageReadsInReadingOrder) {
    Show(2);
    // Both ends of the range are included: 5 to 11 covers "one" at 5 to 7, the blank at 8 and
    // "two" at 9 to 11.
    EXPECT_EQ(PassageText(view_->text, {5, 11}), u"one two");
    EXPECT_EQ(PassageText(view_->text, {2, 3}), u"xx");
}

// The cases sit on edges: 86399 is the last second of the first day and 86400 the first of the
// next. Day 59 after New Year is 29 February in 2000, a leap year, but 1 March in 2100, which is
// not one.
TEST(HighlightDate, DaysOfTheCivilCalendar) {
    const struct {
        std::uint64_t seconds;
        const char16_t* date;
    } cases[] = {
        {0, u"1970-01-01"},          {86399, u"1970-01-01"},        {86400, u"1970-01-02"},
        {951782400, u"2000-02-29"},  {951868800, u"2000-03-01"},    {1798675200, u"2026-12-31"},
        {4107542400, u"2100-03-01"}, {253402300799, u"9999-12-31"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DateOf(c.seconds), c.date) << c.seconds;
    }
}

TEST_F(AppHighlightsTest, TheListsRowsAndWhatCopyAllTakes) {
    Show(1);
    Select(6, 14);  // "two three"
    ASSERT_EQ(HighlightSelection(view_, 1, 3, u"first line\r\nsecond line"), 1u);
    Highlight lost;
    lost.article = 2;
    lost.start = 0;
    lost.end = 4;
    lost.quote = {'g', 'o', 'n', 'e'};
    lost.time = 86400;
    ASSERT_TRUE(ReaderHighlights().Add(lost));
    // The second highlight was added with a quote that article 2 does not contain. Reading the
    // store anew is what searches for it and leaves it not found, as the second row below expects.
    ResetReaderHighlights();  // read and found again as at the next start
    const auto& items = ReaderHighlights().Items();
    ASSERT_EQ(items.size(), 2u);

    ArticleTexts texts;
    const HighlightRow first = RowOf(items[0], texts);
    EXPECT_EQ(first.passage, u"two three");
    EXPECT_EQ(first.title, u"");  // the article has no heading
    // A row has room for the note's first line only, while the copied text below carries both
    // lines.
    EXPECT_EQ(first.note, u"first line");
    EXPECT_EQ(first.colour, u"Pink");
    const HighlightRow second = RowOf(items[1], texts);
    EXPECT_EQ(second.passage, NotFoundText);
    EXPECT_EQ(second.date, u"1970-01-02");
    EXPECT_EQ(DamagedRow(1).passage, u"1 damaged value");
    EXPECT_EQ(DamagedRow(120).passage, u"120 damaged values");

    // Each entry is the passage, its note if there is one, and a source line, with an empty line
    // between entries. With no heading the source line starts at the comma, and a lost passage is
    // replaced by the not-found text.
    EXPECT_EQ(CopiedHighlights({&items[0], &items[1]}, texts, u"Book"),
              u"two three\r\nfirst line\r\nsecond line\r\n(, Book)\r\n"
              u"\r\nnot found in this version\r\n(, Book)\r\n");
}

// A heading in the logical form names its article with every mark: the
// list's article column and the source line of Copy All.
TEST_F(AppHighlightsTest, APointedHeadingNamesItsArticleWithEveryMark) {
    // UTF-8 with two bytes to a character: ten bytes for the five characters that Title must give
    // back below.
    const std::string heading = "\xD7\x91\xD6\xB0\xD6\xBC\xD7\xA8\xD6\xB5";  // בְּרֵ
    std::vector<std::uint8_t> text = {0xDF, 0xD1, 0x01, 0x01};
    text.insert(text.end(), heading.begin(), heading.end());
    text.push_back(0);
    const std::vector<std::uint8_t> body = Article("one two three");
    text.insert(text.end(), body.begin(), body.end());
    text.insert(text.end(), {0, 0, 0});
    // Replaces the article 1 that SetUp stored, before ArticleTexts first loads it.
    book_.Put(1001,
              ResourceRecord(LiteralStream(text), static_cast<std::uint16_t>(text.size()), 1, 1));
    ArticleTexts texts;
    EXPECT_EQ(texts.Title(1), u"\u05D1\u05B0\u05BC\u05E8\u05B5");
    KeptHighlight kept;
    kept.highlight.article = 1;
    kept.highlight.start = 0;
    kept.highlight.end = 3;
    EXPECT_EQ(RowOf(kept, texts).title, texts.Title(1));
    const std::u16string copied = CopiedHighlights({&kept}, texts, u"Book");
    // Only the source line is looked for, since the passage in front of it is not what this test
    // is about.
    EXPECT_NE(copied.find(u"(\u05D1\u05B0\u05BC\u05E8\u05B5, Book)"), std::u16string::npos);
}

// The list asks for a row once per cell: the row kept for that follows a
// change of the highlight even before the list is told of it.
TEST_F(AppHighlightsTest, TheListsKeptRowFollowsAChange) {
    Show(1);
    Select(6, 14);  // "two three"
    const std::uint32_t slot = HighlightSelection(view_, 1, 0, u"old note");
    ASSERT_EQ(slot, 1u);
    HighlightRows rows;
    // This first request makes the row that is kept. Reusing it without noticing the change would
    // give "old note" again at the next check.
    EXPECT_EQ(rows.Row(ReaderHighlights().Items()[0]).note, u"old note");
    ASSERT_TRUE(SetHighlightNote(slot, u"new note\r\nmore"));
    EXPECT_EQ(rows.Row(ReaderHighlights().Items()[0]).note, u"new note");
    EXPECT_EQ(rows.Row(ReaderHighlights().Items()[0]).passage, u"two three");
}

// A few article texts are kept at a time, the least recently used given up;
// one asked for again is loaded again, whole.
TEST(ArticleTextsTest, KeepsAFewTextsAndGivesEachBackWhole) {
    ScopedArticleCount articles{9};
    MemoryResourceSource book;
    std::vector<std::string> words;
    for (int article = 1; article <= 9; ++article) {
        words.push_back("article " + std::string(static_cast<std::size_t>(article), 'x'));
        const std::vector<std::uint8_t> text = Article(words.back());
        book.Put(static_cast<std::uint16_t>(1000 + article),
                 ResourceRecord(LiteralStream(text), static_cast<std::uint16_t>(text.size()),
                                static_cast<std::uint16_t>(article),
                                static_cast<std::uint16_t>(article)));
    }
    ResourceSource* previous = SetResourceSource(&book);
    ArticleTexts texts;
    // The repeats come after gaps of different lengths: article 1 returns after four others, 2
    // after eight, and 9 after only two. Both texts still kept and texts given up should be met on
    // the way.
    for (const int article : {1, 2, 3, 4, 5, 1, 6, 7, 8, 9, 2, 1, 9}) {
        SCOPED_TRACE(article);
        const ArticleText* text = texts.Text(static_cast<std::uint16_t>(article));
        ASSERT_NE(text, nullptr);
        const std::string& expected = words[static_cast<std::size_t>(article - 1)];
        // The 2 stands for the lead bytes that Article puts before the words; the comparison below
        // skips them too.
        ASSERT_GE(text->length, expected.size() + 2);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(text->data()) + 2, expected.size()),
                  expected);
    }
    // Article 10 is past the count of nine and has no resource; the answer is null.
    EXPECT_EQ(texts.Text(10), nullptr);
    SetResourceSource(previous);
}

TEST(HighlightsHtml, LinesBecomeParagraphsAndTheTextIsEscaped) {
    // An empty line becomes a paragraph holding a no-break space, and a final line break adds no
    // paragraph. A surrogate pair becomes one four-byte UTF-8 character, while a lone surrogate
    // becomes U+FFFD, the bytes EF BF BD.
    const struct {
        std::u16string text;
        std::string html;
    } cases[] = {
        {u"", "<div dir=\"rtl\"></div>"},
        {u"a<b>&\"c\"", "<div dir=\"rtl\"><p dir=\"rtl\">a&lt;b&gt;&amp;&quot;c&quot;</p></div>"},
        {u"\u05D0\r\n\r\nx\n",
         "<div dir=\"rtl\"><p dir=\"rtl\">\xD7\x90</p><p dir=\"rtl\">&nbsp;</p>"
         "<p dir=\"rtl\">x</p></div>"},
        {u"\U0001F600\xD800",
         "<div dir=\"rtl\"><p dir=\"rtl\">\xF0\x9F\x98\x80\xEF\xBF\xBD</p></div>"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HighlightsHtmlFragment(c.text), c.html);
    }
}

}  // namespace

// Where a search step starts, scrolling a hit to the top, and whole search
// steps over a small compiled book of 292 articles.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "app/article_display.h"
#include "app/current_article.h"
#include "base/app_state.h"
#include "content/resource_source.h"
#include "search/find_in_text.h"
#include "search/search_next.h"
#include "search/search_position.h"
#include "search/search_shell.h"
#include "tests/native/support/recording_presenter.h"
#include "tests/native/support/recording_shell.h"
#include "tests/native/support/resource_record.h"
#include "tests/native/support/scoped_article_count.h"
#include "tests/native/support/view_fixture.h"

namespace {

// Body paragraphs: right-aligned, visual order, followed by a blank row.
constexpr std::uint8_t Body = 0xB1;

// Four one-line paragraphs on a view of three rows: eight rows in all.
class SearchPositionTest : public ViewFixture {
  protected:
    // The last blank row may stay off screen, which is why maxTopRow is 4 and not 5: with row 4 on
    // top, the three visible rows already end with row 6, the last line of text.
    void SetUp() override {
        ViewFixture::SetUp();
        MakeView(300, 60);
        ASSERT_EQ(Layout({{Body, 0, "aaa qq bbb"},
                          {Body, 0, "ccc ddd"},
                          {Body, 0, "eee fff"},
                          {Body, 0, "ggg qq"}}),
                  0);
        ASSERT_EQ(Lines().size(), 4u);
        ASSERT_EQ(view->maxTopRow, 4);  // rows 4 and 5 (line 2, blank), 6 (line 3)
    }
    // Text is stored in visual order and read from the right, so reading begins at the highest
    // offset of a line and runs downwards. For the ten bytes of "aaa qq bbb" that is offset + 9.
    std::uint32_t ReadingFirst(int line) const {
        return view->lines[line].offset + view->lines[line].length - 1u;
    }
    // The range is half open: highlightEnd is the first byte after the hit. Start and length both
    // 0 stand for no highlight, which no hit can look like, since a record's text begins after two
    // leading bytes.
    void Highlight(std::uint32_t start, std::uint32_t length) {
        view->highlightStart = static_cast<std::uint16_t>(start);
        view->highlightEnd = static_cast<std::uint16_t>(start + length);
    }
};

// A limit is the highest offset still to be searched. After a hit the next byte in reading order
// is the one below its start, so "qq" at line0 + 4 gives line0 + 3. A hit at the very start of a
// text leaves nothing below it, and the search moves to the first of the two bytes before the next
// text, lines[1].offset - 2. At maxTopRow a hit may sit below the top line; starting from the top
// line there would find the same hit again.
TEST_F(SearchPositionTest, StartsAtTheTopLineOrAfterThePreviousHit) {
    const std::uint32_t line0 = view->lines[0].offset;  // "aaa qq bbb": qq at +4
    const std::uint32_t line3 = view->lines[3].offset;  // "ggg qq": qq at +4
    const struct {
        const char* name;
        std::uint16_t topRow;
        std::uint32_t hitStart;  // 0: no highlight
        std::uint32_t hitLength;
        std::uint32_t limit;
    } cases[] = {
        {"no highlight: the top line", 0, 0, 0, ReadingFirst(0)},
        {"blank row after a paragraph: the next line", 1, 0, 0, ReadingFirst(1)},
        {"scrolled to the next paragraph", 2, 0, 0, ReadingFirst(1)},
        {"no highlight at maxTopRow: still the top line", 4, 0, 0, ReadingFirst(2)},
        {"previous hit on the top line: right after it", 0, line0 + 4, 2, line0 + 3},
        {"scrolled away from the previous hit", 2, line0 + 4, 2, ReadingFirst(1)},
        {"hit lower on the screen at maxTopRow", 4, line3 + 4, 2, line3 + 3},
        {"hit ending its paragraph: the next record", 0, line0, 3, view->lines[1].offset - 2u},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        view->topRow = c.topRow;
        Highlight(c.hitStart, c.hitLength);
        EXPECT_EQ(SearchStart(*view), c.limit);
    }
}

TEST_F(SearchPositionTest, ScrollToOffsetPutsTheLineOnTop) {
    const struct {
        const char* name;
        std::uint32_t offset;
        int result;
        std::uint16_t topRow;
    } cases[] = {
        {"first line", view->lines[0].offset + 2u, 1, 0},
        {"second line, its end included",
         static_cast<std::uint32_t>(view->lines[1].offset) + view->lines[1].length, 1, 2},
        {"last line: only as far as maxTopRow", view->lines[3].offset, 1, 4},
        {"no line holds it", 0xFFF0, 0, 3},
    };
    for (const auto& c : cases) {
        // Row 3 is the result of no successful case, so each success has to move the view, and the
        // failing case has to leave it alone.
        view->topRow = 3;
        EXPECT_EQ(ScrollToOffset(view, c.offset), c.result) << c.name;
        EXPECT_EQ(view->topRow, c.topRow) << c.name;
    }
}

// A resource source that counts how often each resource is asked for (by
// the walk's workers at once).
class CountingSource : public ResourceSource {
  public:
    // The count is taken before the lookup, so requests for an id the book lacks are recorded too.
    // The inner block releases the lock before the book is read.
    ResourceBytes FindData(std::uint16_t id) const override {
        {
            const std::lock_guard lock(mutex);
            ++requests[id];
        }
        return book.FindData(id);
    }
    MemoryResourceSource book;
    mutable std::mutex mutex;
    mutable std::map<std::uint16_t, int> requests;
};

// Article n: a heading and four paragraphs of filler; a few hold "qq".
std::vector<RecordSpec> BookArticle(int n) {
    const std::string letter(1, static_cast<char>('a' + n % 26));
    const std::string filler = "ab" + letter + " cd";
    std::vector<RecordSpec> records = {{0xD1, 0, "hd" + letter},
                                       {Body, 0, filler},
                                       {Body, 0, filler},
                                       {Body, 0, filler},
                                       {Body, 0, filler}};
    switch (n) {
        case 5:
            records[2].text = "xx qq yy qq";  // two hits in one paragraph
            records[3].text = "qq zz";
            break;
        case 200:
        case 3:
            records[4].text = "kk qq";
            break;
        case 7:
            records[1].text = "pp oo";  // found only before the reading point
            break;
        default:
            break;
    }
    return records;
}

class SearchNextTest : public ViewFixture {
  protected:
    void SetUp() override {
        ViewFixture::SetUp();
        // Article n is stored under resource id 1000 + n, so article 5 is 1005. The request counts
        // in the tests below are keyed by these ids.
        for (int n = 1; n <= 292; ++n) {
            const ArticleText text = MakeArticle(BookArticle(n));
            const std::vector<std::uint8_t> bytes(text.data(), text.data() + text.length);
            source.book.Put(
                static_cast<std::uint16_t>(1000 + n),
                ResourceRecord(LiteralStream(bytes), text.length, static_cast<std::uint16_t>(n),
                               static_cast<std::uint16_t>(n)));
        }
        previousSource = SetResourceSource(&source);
        previousShell = SetSearchShell(&shell);
        MakeView(300, 60);
        // SearchNext is given only a presenter, so it reaches the view through appState.
        appState.screenView = view;
    }
    // The installed shell and source are members of this fixture, and the globals must stop
    // pointing at them before the fixture is destroyed. The screen view is cleared before the base
    // class tears down.
    void TearDown() override {
        SetSearchShell(previousShell);
        SetResourceSource(previousSource);
        appState.screenView = nullptr;
        ViewFixture::TearDown();
    }
    // The row is set after loading, and the records are cleared last, so that counts and shell
    // calls cover the search alone. A failed ASSERT leaves only this helper, not the test that
    // called it.
    void Open(std::uint16_t article, std::uint16_t topRow = 0) {
        ASSERT_EQ(LoadArticleIntoView(view, article), 0);
        view->topRow = topRow;
        source.requests.clear();
        shell.calls.clear();
    }
    void SetSearchString(const char* stored) {
        // strlen leaves out the terminating zero, so the copy relies on this fill to end the
        // string and to remove the rest of a longer earlier one. The string must be shorter than
        // the capacity.
        std::memset(appState.settings.searchString, 0, SearchStringCapacity);
        std::memcpy(appState.settings.searchString, stored, std::strlen(stored));
    }
    // The highlighted stored bytes, and the record they lie in (0 = first).
    std::string Highlighted() const {
        return std::string(reinterpret_cast<const char*>(view->text.data()) + view->highlightStart,
                           view->highlightEnd - view->highlightStart);
    }
    // A text ends at its zero byte, and the next one starts 3 bytes on, past the zero and two
    // leading bytes. In article 5 the texts start at 2, 8 and 17; the first hit, at 26, lies
    // before the zero at 28, which gives record 2. The walk also stops at the end of the article's
    // text.
    int HighlightedRecord() const {
        std::uint32_t textStart = 2;
        for (int record = 0;; ++record) {
            const std::uint32_t end =
                textStart + static_cast<std::uint32_t>(std::strlen(
                                reinterpret_cast<const char*>(view->text.data()) + textStart));
            if (view->highlightStart <= end || end >= view->text.length) {
                return record;
            }
            textStart = end + 3;
        }
    }
    // The top line holds the hit, or the view stands at maxTopRow.
    bool HitLineOnTop() const {
        // Rows are counted from the line styles: a line that closes a paragraph takes two rows
        // with its blank one, any other takes one. The entry with style 0 ends the table. A
        // highlight that no line holds gives false.
        std::uint32_t row = 0;
        for (const LineEntry* line = view->lines; line->style != 0; ++line) {
            if (line->offset <= view->highlightStart &&
                view->highlightStart <= static_cast<std::uint32_t>(line->offset) + line->length) {
                return view->topRow == std::min<std::uint32_t>(row, view->maxTopRow);
            }
            row += (line->style & StyleParagraphGap) != 0 ? 2 : 1;
        }
        return false;
    }

    CountingSource source;
    ResourceSource* previousSource = nullptr;
    RecordingShell shell;
    SearchShell* previousShell = nullptr;
    RecordingPresenter presenter;
};

// Each step continues from the view and highlight left by the one before, so the order of the
// table matters. In "xx qq yy qq" the hit at 9 is read before the one at 3. After article 200 the
// walk passes 292 and goes on from 1 to the hit in 3, then through 4 back to 5.
TEST_F(SearchNextTest, StepsThroughTheBookInReadingOrder) {
    SetSearchString("qq");
    Open(5);
    const struct {
        const char* name;
        std::uint16_t article;
        int record;
        std::uint16_t highlightStart;  // offset inside the record's text
    } steps[] = {
        {"first hit in the article: reading-order first in its paragraph", 5, 2, 9},
        {"next one in the same paragraph", 5, 2, 3},
        {"the next paragraph", 5, 3, 0},
        {"another article", 200, 4, 3},
        {"wrap from 292 to 1", 3, 4, 3},
        {"back to the first article", 5, 2, 9},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        EXPECT_EQ(SearchNext(&presenter), 1);
        EXPECT_EQ(appState.settings.currentArticle, step.article);
        EXPECT_EQ(Highlighted(), "qq");
        EXPECT_EQ(HighlightedRecord(), step.record);
        std::uint32_t recordText = 2;
        for (int r = 0; r < step.record; ++r) {
            recordText += static_cast<std::uint32_t>(std::strlen(
                              reinterpret_cast<const char*>(view->text.data()) + recordText)) +
                          3;
        }
        // The subtraction is unsigned, so a highlight before the record's text gives a huge number
        // and fails the check.
        EXPECT_EQ(view->highlightStart - recordText, step.highlightStart);
        EXPECT_TRUE(HitLineOnTop());
    }
    EXPECT_TRUE(presenter.shown.empty());
}

// The walk wraps at the installed book's last article: with a book of 150
// articles, article 200's hit is beyond the book and never asked for.
TEST_F(SearchNextTest, TheWalkWrapsAtTheBooksOwnLastArticle) {
    // The source still holds all 292 articles, so only the article count can keep the walk from
    // reaching 200.
    const ScopedArticleCount shorter(150);
    SetSearchString("qq");
    Open(5);
    const std::uint16_t articles[] = {5, 5, 5, 3, 5};
    for (std::uint16_t article : articles) {
        EXPECT_EQ(SearchNext(&presenter), 1);
        EXPECT_EQ(appState.settings.currentArticle, article);
    }
    // The requests add up over all five searches, as only Open clears them.
    for (const auto& [id, count] : source.requests) {
        EXPECT_LE(id, 1150) << "asked for a resource beyond the book";
    }
    EXPECT_TRUE(presenter.shown.empty());
}

// Article 9 ends in a text without its terminating zero: F3 finds both hits
// there, then goes on to article 10 instead of repeating the last one.
TEST_F(SearchNextTest, SearchAgainOnACutLastRecordMovesOn) {
    // The first text starts at 2 with its "a" at 3; the second starts at 8 with its "a" as first
    // byte, and the data stops after "yy". Nothing is left to read below offset 8, and no record
    // follows.
    const std::vector<std::uint8_t> cut = {Body, 0, 'x', 'a', 'x', 0, Body, 0, 'a', 'y', 'y'};
    source.book.Put(
        1009, ResourceRecord(LiteralStream(cut), static_cast<std::uint16_t>(cut.size()), 9, 9));
    SetSearchString("a");
    Open(9);
    const struct {
        std::uint16_t article;
        // The last two steps share offset 8, so only the article number tells them apart. In
        // article 10 the heading "hdk" fills 2 to 4, and the first filler text begins at 8.
        std::uint16_t highlightStart;
    } steps[] = {{9, 3}, {9, 8}, {10, 8}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.highlightStart);
        EXPECT_EQ(SearchNext(&presenter), 1);
        EXPECT_EQ(appState.settings.currentArticle, step.article);
        EXPECT_EQ(view->highlightStart, step.highlightStart);
        EXPECT_EQ(Highlighted(), "a");
    }
}

TEST_F(SearchNextTest, AHitInAnotherArticleMakesItCurrentThenShowsIt) {
    SetSearchString("qq");
    Open(150);
    // A search that finds something has no message to show, so it works without a presenter.
    EXPECT_EQ(SearchNext(nullptr), 1);
    // The article has to be current before the repaint, and the bookmark comes last.
    EXPECT_EQ(shell.calls, (std::vector<std::string>{"current 200", "repaint", "bookmark"}));
    EXPECT_EQ(appState.settings.currentArticle, 200);
    EXPECT_EQ(appState.settings.lastPosition, 0);
    // The hit is painted highlighted, then the framed heading below.
    bool highlighted = false;
    for (const DrawCall& call : surface.CallsOf(DrawKind::Cell)) {
        highlighted = highlighted || call.background == ColourYellow;
    }
    EXPECT_TRUE(highlighted);
    EXPECT_FALSE(surface.CallsOf(DrawKind::Frame).empty());
}

TEST_F(SearchNextTest, StringOnlyBeforeTheReadingPointIsFoundLast) {
    SetSearchString("pp");
    // The heading takes rows 0 and 1 and "pp oo" stands at row 2, so starting at row 4 puts the
    // hit behind the reading point. It is reached only after the rest of article 7 and all the
    // other articles.
    Open(7, 4);
    EXPECT_EQ(SearchNext(&presenter), 1);
    EXPECT_EQ(appState.settings.currentArticle, 7);
    EXPECT_EQ(Highlighted(), "pp");
    EXPECT_EQ(view->topRow, 2);
    // The 291 requests are the other articles. The open one is searched in the view's own text,
    // both at the start and after the wrap.
    EXPECT_EQ(source.requests.size(), 291u);
    EXPECT_TRUE(presenter.shown.empty());
}

TEST_F(SearchNextTest, FoundNowhereLoadsEveryArticleOnceAndChangesNothing) {
    SetSearchString("q?q*z");
    Open(5, 4);
    // A highlight left from before must survive a failed search, just like the top row and the
    // current article.
    view->highlightStart = 30;
    view->highlightEnd = 32;
    EXPECT_EQ(SearchNext(&presenter), 0);
    ASSERT_EQ(presenter.shown.size(), 1u);
    EXPECT_EQ(presenter.shown[0].text, u"Not Found!");
    EXPECT_EQ(presenter.shown[0].caption, u"Belvane - 1-10");
    EXPECT_EQ(presenter.shown[0].owner, &presenter);
    EXPECT_EQ(presenter.shown[0].style, MessageOk);
    EXPECT_EQ(source.requests.size(), 291u);
    for (const auto& [id, count] : source.requests) {
        EXPECT_EQ(count, 1) << id;
    }
    EXPECT_EQ(source.requests.count(1005), 0u);
    EXPECT_EQ(appState.settings.currentArticle, 5);
    EXPECT_EQ(view->topRow, 4);
    EXPECT_EQ(view->highlightStart, 30);
    EXPECT_EQ(view->highlightEnd, 32);
    EXPECT_TRUE(shell.calls.empty());
}

// An empty string also returns 0, but unlike a failed search it shows no message and loads no
// article.
TEST_F(SearchNextTest, EmptySearchStringDoesNothingAtAll) {
    SetSearchString("");
    Open(5, 2);
    // Opening the article may have drawn already, so the surface is cleared to leave only what the
    // search itself draws.
    surface.calls.clear();
    EXPECT_EQ(SearchNext(&presenter), 0);
    EXPECT_TRUE(source.requests.empty());
    EXPECT_TRUE(presenter.shown.empty());
    EXPECT_TRUE(shell.calls.empty());
    EXPECT_TRUE(surface.calls.empty());
    EXPECT_EQ(view->topRow, 2);
}

}  // namespace

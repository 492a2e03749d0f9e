// The shell's jumps kept in the history of places: an article jump, search
// hits in another article and in the same one, and Back and Forward putting
// the kept places on the view.
#include "app/jump_history.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/article_display.h"
#include "app/history_search_shell.h"
#include "base/app_state.h"
#include "content/resource_source.h"
#include "search/search_next.h"
#include "tests/native/support/recording_presenter.h"
#include "tests/native/support/resource_record.h"
#include "tests/native/support/view_fixture.h"
#include "view/layout.h"

namespace {

constexpr std::uint8_t Body = 0xB1;

// The search shell of the main window without its painting: its calls in
// order, the history's own calls included.
class RecordingHistoryShell : public HistorySearchShell {
  public:
    // The place is logged before the base runs, so the entry shows the state that the base finds:
    // "current 2 from 1:5" still names the article being left.
    void MakeArticleCurrent(std::uint16_t article) override {
        calls.push_back("current " + std::to_string(article) + " from " + Text(ScreenPlace()));
        HistorySearchShell::MakeArticleCurrent(article);
    }
    void LeavingPlace() override {
        calls.push_back("leaving " + Text(ScreenPlace()));
        HistorySearchShell::LeavingPlace();
    }
    void HitShown() override {
        calls.push_back("shown " + Text(ScreenPlace()));
        HistorySearchShell::HitShown();
    }
    void RepaintView() override { calls.push_back("repaint"); }
    void UpdateBookmarkCheck() override { calls.push_back("bookmark"); }
    void HistoryChanged() override { calls.push_back("history"); }

    static std::string Text(Place place) {
        return std::to_string(place.article) + ":" + std::to_string(place.topRow);
    }
    std::vector<std::string> calls;
};

// Articles 1 to 6 of twelve one-line paragraphs each (24 rows); "qq" in
// article 2's fourth and tenth paragraphs and article 5's eighth. No other
// article exists.
std::vector<RecordSpec> BookArticle(int n) {
    // Each paragraph takes two rows, so the hits lie at rows 6 and 18 of article 2 and row 14 of
    // article 5. The letter after "ab" differs by article ('b' in 1, 'c' in 2), which lets a test
    // tell whose text is loaded.
    std::vector<RecordSpec> records;
    for (int p = 0; p < 12; ++p) {
        records.push_back({Body, 0, "ab" + std::string(1, static_cast<char>('a' + n)) + " cd"});
    }
    if (n == 2) {
        records[3].text = "xx qq";
        records[9].text = "yy qq";
    }
    if (n == 5) {
        records[7].text = "qq zz";
    }
    return records;
}

class JumpHistoryTest : public ViewFixture {
  protected:
    void SetUp() override {
        ViewFixture::SetUp();
        for (int n = 1; n <= 6; ++n) {
            const ArticleText text = MakeArticle(BookArticle(n));
            const std::vector<std::uint8_t> bytes(text.data(), text.data() + text.length);
            book.Put(static_cast<std::uint16_t>(1000 + n),
                     ResourceRecord(LiteralStream(bytes), text.length,
                                    static_cast<std::uint16_t>(n), static_cast<std::uint16_t>(n)));
        }
        // The globals now point at members of this fixture, so TearDown has to put the earlier
        // source and shell back before those members are destroyed.
        previousSource = SetResourceSource(&book);
        previousShell = SetSearchShell(&shell);
        MakeView(300, 60);  // three rows
        appState.screenView = view;
        ClearJumpHistory();
    }
    void TearDown() override {
        // The history outlives a single test, so it is cleared at both ends.
        ClearJumpHistory();
        SetSearchShell(previousShell);
        SetResourceSource(previousSource);
        appState.screenView = nullptr;
        ViewFixture::TearDown();
    }
    void Open(std::uint16_t article, std::uint16_t topRow) {
        // This loads the view directly and records no jump, so a test can start at any place with
        // its history unchanged. Clearing the calls makes the expected lists begin with the action
        // under test.
        ASSERT_EQ(LoadArticleIntoView(view, article), 0);
        view->topRow = topRow;
        shell.calls.clear();
    }
    void Search(const char* stored) {
        // The copy below brings no terminator; the zeroed buffer supplies it, so the text must be
        // shorter than SearchStringCapacity.
        std::memset(appState.settings.searchString, 0, SearchStringCapacity);
        std::memcpy(appState.settings.searchString, stored, std::strlen(stored));
        shell.calls.clear();
        SearchNext(&presenter);
    }
    std::string Here() const { return RecordingHistoryShell::Text(ScreenPlace()); }
    // The places behind, newest first, read from a copy of the history.
    static std::vector<std::string> Behind() {
        // Stepping back changes a history, so the walk uses up a copy. The place passed as the one
        // being left, 999:0, is in no article of the book and stays in that copy.
        PlaceHistory copy = JumpHistory();
        std::vector<std::string> places;
        Place target;
        while (copy.Back({999, 0}, &target)) {
            places.push_back(RecordingHistoryShell::Text(target));
        }
        return places;
    }

    MemoryResourceSource book;
    ResourceSource* previousSource = nullptr;
    RecordingHistoryShell shell;
    SearchShell* previousShell = nullptr;
    RecordingPresenter presenter;
};

TEST_F(JumpHistoryTest, ASearchHitKeepsThePlaceItLeaves) {
    // In the first case the article changes before the row does, so the second LeavingPlace sees
    // 2:5, the new article with the old row. The history has to hold on to the 1:5 noted before
    // that; the fourth case does the same with 2:16. A hit already on the top line ends at the
    // place it started from, and such a move is not kept.
    const struct {
        const char* name;
        std::uint16_t article, topRow;  // where the search starts
        std::string reached;
        std::vector<std::string> behind;
        std::vector<std::string> calls;
    } cases[] = {
        {"a hit in another article: the article and row left, not the row of the new one",
         1,
         5,
         "2:6",
         {"1:5"},
         {"leaving 1:5", "current 2 from 1:5", "leaving 2:5", "repaint", "bookmark", "shown 2:6",
          "history"}},
        {"a hit further down the same article",
         2,
         8,
         "2:18",
         {"2:8"},
         {"leaving 2:8", "repaint", "bookmark", "shown 2:18", "history"}},
        {"a hit on the top line already: no jump",
         5,
         14,
         "5:14",
         {},
         {"leaving 5:14", "repaint", "bookmark", "shown 5:14", "history"}},
        {"wrapping round the book to the first hit",
         5,
         16,
         "2:6",
         {"5:16"},
         {"leaving 5:16", "current 2 from 5:16", "leaving 2:16", "repaint", "bookmark", "shown 2:6",
          "history"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ClearJumpHistory();
        Open(c.article, c.topRow);
        Search("qq");
        EXPECT_EQ(Here(), c.reached);
        EXPECT_EQ(Behind(), c.behind);
        EXPECT_EQ(shell.calls, c.calls);
        EXPECT_FALSE(JumpHistory().CanGoForward());
    }
    EXPECT_TRUE(presenter.shown.empty());
}

TEST_F(JumpHistoryTest, BackAndForwardRestoreArticleAndRow) {
    Open(1, 5);
    Search("qq");                    // 1:5 -> 2:6
    ASSERT_EQ(JumpToArticle(4), 0);  // 2:6 -> 4:0
    view->topRow = 9;                // scrolling is no jump
    ASSERT_EQ(Behind(), (std::vector<std::string>{"2:6", "1:5"}));

    // The third Back and the third Forward meet the ends of the history: they return false and
    // leave the view alone. Forward leads to 4:9, not to the 4:0 that the jump reached, because
    // Back notes the place as it is when left.
    const struct {
        int direction;
        bool moved;
        std::string place;
    } steps[] = {
        {-1, true, "2:6"}, {-1, true, "1:5"}, {-1, false, "1:5"},
        {1, true, "2:6"},  {1, true, "4:9"},  {1, false, "4:9"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(std::to_string(step.direction) + " to " + step.place);
        EXPECT_EQ(StepThroughHistory(step.direction), step.moved);
        EXPECT_EQ(Here(), step.place);
        // Byte 4 is the letter after "ab", behind two header bytes, so article 2 must show 'c'.
        EXPECT_EQ(view->text.data()[4],
                  static_cast<std::uint8_t>('a' + appState.settings.currentArticle))
            << "the view shows the current article";
        EXPECT_EQ(view->highlightStart, 0);
        EXPECT_EQ(view->highlightEnd, 0);
    }
    EXPECT_EQ(StepThroughHistory(0), false);
    EXPECT_EQ(Here(), "4:9");
}

TEST_F(JumpHistoryTest, BackWithinTheSameArticleKeepsItsText) {
    Open(2, 0);
    Search("qq");  // 2:0 -> 2:6
    // This search goes on past the hit already shown on the top line. With no hit shown, the top
    // line itself is searched, as in the 5:14 case above.
    Search("qq");  // 2:6 -> 2:18
    const std::uint8_t* text = view->text.data();
    ASSERT_TRUE(StepThroughHistory(-1));
    EXPECT_EQ(Here(), "2:6");
    EXPECT_EQ(view->text.data(), text) << "not loaded again";
    EXPECT_EQ(view->highlightEnd, 0) << "the hit's highlight goes";
    ASSERT_TRUE(StepThroughHistory(-1));
    EXPECT_EQ(Here(), "2:0");
    // A search from the restored place finds the first hit again, and the
    // part ahead goes.
    Search("qq");
    EXPECT_EQ(Here(), "2:6");
    EXPECT_EQ(Behind(), (std::vector<std::string>{"2:0"}));
    EXPECT_FALSE(JumpHistory().CanGoForward());
}

TEST_F(JumpHistoryTest, ArticleJumpsAndTheirFailures) {
    Open(3, 4);
    // A failed load returns non-zero and must leave both the view and the history as they were.
    EXPECT_EQ(JumpToArticle(9), 1);  // no such article
    EXPECT_EQ(Here(), "3:4");
    EXPECT_TRUE(Behind().empty());
    EXPECT_EQ(JumpToArticle(6), 0);
    EXPECT_EQ(Here(), "6:0");
    EXPECT_EQ(Behind(), (std::vector<std::string>{"3:4"}));
    Search("zz zz");  // found nowhere: nothing kept, nothing left noted
    // One message reports the failed search. Since LeavingPlace was not called, no place is
    // pending, and the next jump keeps 6:0 and nothing else.
    ASSERT_EQ(presenter.shown.size(), 1u);
    EXPECT_TRUE(shell.calls.empty());
    EXPECT_EQ(JumpToArticle(1), 0);
    EXPECT_EQ(Behind(), (std::vector<std::string>{"6:0", "3:4"}));
}

TEST_F(JumpHistoryTest, RestoredRowStaysWithinTheArticle) {
    Open(1, 20);
    ASSERT_EQ(JumpToArticle(2), 0);
    // Row 20 of 24 can be the top row with three rows in view but not with ten. The kept row
    // therefore has to be limited to the new maxTopRow on the way back; the assertion confirms
    // that the resize lowered it.
    ResizeTextView(view, 300, 200);  // ten rows: a lower last top row
    ASSERT_LT(view->maxTopRow, 20);
    ASSERT_TRUE(StepThroughHistory(-1));
    EXPECT_EQ(appState.settings.currentArticle, 1);
    EXPECT_EQ(view->topRow, view->maxTopRow);
}

TEST_F(JumpHistoryTest, BackAndForwardAfterANewLayoutShowTheSameText) {
    Open(1, 10);
    const Place first = ScreenPlace();
    ASSERT_EQ(JumpToArticle(2), 0);
    view->topRow = 6;
    const Place second = ScreenPlace();
    ASSERT_EQ(JumpToArticle(3), 0);
    // The steps below depend on the byte offset kept with each place, since a row number alone
    // says nothing about the text once the lines break differently.
    ASSERT_TRUE(first.textKnown && second.textKnown);
    // Each paragraph now breaks into two lines: every place's text lies on
    // another row than the one it was kept at.
    ASSERT_EQ(ResizeTextView(view, 40, 60), 0);

    // Back leaves article 2 in the new layout, so the last step returns to a place noted afresh
    // there. Its top line must still hold the byte that was first kept.
    const struct {
        int direction;
        Place kept;
    } steps[] = {{-1, second}, {-1, first}, {1, second}};
    for (const auto& step : steps) {
        SCOPED_TRACE(std::to_string(step.direction) + " to " +
                     RecordingHistoryShell::Text(step.kept));
        ASSERT_TRUE(StepThroughHistory(step.direction));
        EXPECT_EQ(appState.settings.currentArticle, step.kept.article);
        EXPECT_NE(view->topRow, step.kept.topRow);
        // This walks the lines, adding up their rows, to the one that starts at topRow. It relies
        // on the top row being the first row of a line.
        const LineEntry* top = view->lines;
        for (int row = 0; row < view->topRow; row += RowsOfLine(*top), ++top) {
        }
        EXPECT_LE(top->offset, step.kept.textOffset);
        EXPECT_LT(step.kept.textOffset, top->offset + top->length)
            << "the top line holds the byte the place was read from";
    }
}

TEST_F(JumpHistoryTest, APlaceThatCannotBeLoadedIsNotLeftFor) {
    Open(1, 3);
    // The first place is the one left and the second the one reached, so Back aims at 9:2.
    JumpHistory().RecordJump({9, 2}, {1, 3});  // article 9 does not exist
    EXPECT_FALSE(StepThroughHistory(-1));
    EXPECT_EQ(Here(), "1:3");
    // A step counts once its article has loaded: here 9:2 stays behind, and 1:3 is not put ahead.
    EXPECT_EQ(Behind(), (std::vector<std::string>{"9:2"}));
    EXPECT_FALSE(JumpHistory().CanGoForward());
}

}  // namespace

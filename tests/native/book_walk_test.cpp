// The search's walk on worker threads against the walk one article after
// another: Find All's list (hits, order, contexts, titles, the cap, the
// messages on the way), Search Again's steps, and a walk stopped by the
// reader at an article boundary.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/article_display.h"
#include "app/current_article.h"
#include "base/app_state.h"
#include "content/load_article.h"
#include "content/resource_source.h"
#include "search/book_walk.h"
#include "search/find_all.h"
#include "search/find_in_text.h"
#include "search/search_next.h"
#include "search/search_shell.h"
#include "tests/native/support/article_builder.h"
#include "tests/native/support/recording_presenter.h"
#include "tests/native/support/recording_shell.h"
#include "tests/native/support/resource_record.h"
#include "tests/native/support/scoped_article_count.h"
#include "tests/native/support/view_fixture.h"

namespace {

constexpr std::uint8_t Heading = 0xD1;
constexpr std::uint8_t Body = 0xB1;
constexpr std::uint8_t LogicalLine = 0x81;
constexpr std::uint8_t Rule = 0xC7;
constexpr int Articles = 300;
constexpr int Missing = 9;
constexpr int BadStream = 40;     // decodes to error 5: "UnCompress() buffer error!"
constexpr int CutLast = 77;       // its last record has no terminating zero
constexpr int ManyHits = 150;     // forty hits of "q" in one paragraph
constexpr int LongArticle = 201;  // many paragraphs, hits spread through them
constexpr int Refused = 121;      // the view refuses it; it and the next hold "wvw"

std::vector<RecordSpec> BookArticle(int n) {
    const std::string letter(1, static_cast<char>('a' + n % 26));
    std::vector<RecordSpec> records = {{Heading, 0, "hd" + letter},
                                       {Body, 0, "ab" + letter + " cd"}};
    if (n % 7 == 0) {
        records.push_back({Body, 0, "xx qq yy k" + letter + "q"});
    }
    if (n % 13 == 0) {
        records.push_back({Rule, 0, ""});
        records.push_back({Body, 0, "q zz q"});
    }
    if (n % 31 == 0) {
        records.push_back({LogicalLine, 0, "kk qaz"});
    }
    if (n == ManyHits) {
        std::string many;
        for (int i = 0; i < 40; ++i) {
            many += "q ";
        }
        records.push_back({Body, 0, many});
    }
    if (n == LongArticle) {
        for (int i = 0; i < 60; ++i) {
            records.push_back({Body, 0, i % 5 == 0 ? "bb qq" : "cc dd ee"});
        }
    }
    if (n == 1 || n == Articles) {
        records.push_back({Body, 0, "qq"});
    }
    if (n == Refused + 1) {
        records.push_back({Body, 0, "wvw"});
    }
    return records;
}

// Expected hits and list, from the walk one article after another (as
// Find All was built before its workers).
FoundHits FindAllOneByOne(const std::uint8_t* searchString, std::size_t cap) {
    FoundHits found;
    const std::int32_t length = PatternLength(searchString);
    if (length == 0) {
        return found;
    }
    for (int article = 1; article <= LastArticle(); ++article) {
        const ArticleText text = LoadArticle(article, nullptr);
        if (text && !CollectHitsInText(text, static_cast<std::uint16_t>(article), searchString,
                                       length, cap, &found)) {
            break;
        }
    }
    return found;
}

void ExpectSameList(const FoundHits& walked, const FoundHits& expected) {
    ASSERT_EQ(walked.hits.size(), expected.hits.size());
    for (std::size_t i = 0; i < walked.hits.size(); ++i) {
        const FoundHit& a = walked.hits[i];
        const FoundHit& b = expected.hits[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(a.article, b.article);
        EXPECT_EQ(a.articleIndex, b.articleIndex);
        EXPECT_EQ(a.hit.position, b.hit.position);
        EXPECT_EQ(a.hit.length, b.hit.length);
        EXPECT_EQ(a.context.start, b.context.start);
        EXPECT_EQ(walked.Context(a), expected.Context(b));
    }
    ASSERT_EQ(walked.articles.size(), expected.articles.size());
    for (std::size_t i = 0; i < walked.articles.size(); ++i) {
        EXPECT_EQ(walked.articles[i].article, expected.articles[i].article) << i;
        EXPECT_EQ(walked.articles[i].title, expected.articles[i].title) << i;
    }
    EXPECT_EQ(walked.contextBytes, expected.contextBytes);
    EXPECT_EQ(walked.stopped, expected.stopped);
}

// Stops the walk once it has taken `stopAt` articles, and notes what it saw.
class StoppingWatch : public WalkWatch {
  public:
    explicit StoppingWatch(std::size_t stopAt) : stopAt_(stopAt) { previous_ = SetWalkWatch(this); }
    ~StoppingWatch() override { SetWalkWatch(previous_); }
    void Begin(WindowHandle owner) override {
        owner_ = owner;
        ++begun;
    }
    bool Continue(std::size_t taken, std::size_t total) override {
        EXPECT_TRUE(WalkIsRunning());
        EXPECT_GE(taken, lastTaken);
        lastTaken = taken;
        this->total = total;
        return taken < stopAt_;
    }
    void End() override { ++ended; }

    WindowHandle owner_ = nullptr;
    int begun = 0;
    int ended = 0;
    std::size_t lastTaken = 0;
    std::size_t total = 0;

  private:
    std::size_t stopAt_;
    WalkWatch* previous_;
};

class BookWalkTest : public ViewFixture {
  protected:
    void SetUp() override {
        ViewFixture::SetUp();
        book = std::make_unique<ScopedArticleCount>(Articles);
        for (int n = 1; n <= Articles; ++n) {
            const auto id = static_cast<std::uint16_t>(1000 + n);
            if (n == Missing) {
                continue;
            }
            if (n == BadStream) {
                source.Put(id, ResourceRecord({0x41, 0x80, 0x10}, 12));  // reaches before the start
                continue;
            }
            std::vector<std::uint8_t> bytes;
            if (n == CutLast) {
                bytes = {Body, 0, 'x', 'q', 'x', 0, Body, 0, 'q', 'y', 'y'};
            } else if (n == Refused) {
                // An empty first paragraph: the layout refuses the text.
                const ArticleText text = MakeArticle({{Body, 0, ""}, {Body, 0, "wvw"}});
                bytes.assign(text.data(), text.data() + text.length);
            } else {
                const ArticleText text = MakeArticle(BookArticle(n));
                bytes.assign(text.data(), text.data() + text.length);
            }
            source.Put(
                id, ResourceRecord(LiteralStream(bytes), static_cast<std::uint16_t>(bytes.size())));
        }
        previousSource = SetResourceSource(&source);
        previousShell = SetSearchShell(&shell);
        MakeView(300, 60);
        appState.screenView = view;
        appState.settings.flags = 0;
    }
    void TearDown() override {
        SetSearchShell(previousShell);
        SetResourceSource(previousSource);
        appState.screenView = nullptr;
        book.reset();
        ViewFixture::TearDown();
    }
    void SetSearchString(const char* stored) {
        std::memset(appState.settings.searchString, 0, SearchStringCapacity);
        std::memcpy(appState.settings.searchString, stored, std::strlen(stored));
    }
    struct Place {
        std::uint16_t article;
        std::uint16_t start;
        std::uint16_t end;
        bool operator==(const Place&) const = default;
    };
    Place Shown() const {
        return {appState.settings.currentArticle, view->highlightStart, view->highlightEnd};
    }
    static Place PlaceOf(const FoundHit& row) {
        return {row.article, static_cast<std::uint16_t>(row.hit.position - row.hit.length + 1),
                static_cast<std::uint16_t>(row.hit.position + 1)};
    }
    std::vector<std::u16string> Messages() const {
        std::vector<std::u16string> texts;
        for (const ShownMessage& message : presenter.shown) {
            texts.push_back(message.text);
        }
        return texts;
    }

    std::unique_ptr<ScopedArticleCount> book;
    MemoryResourceSource source;
    ResourceSource* previousSource = nullptr;
    RecordingShell shell;
    SearchShell* previousShell = nullptr;
    RecordingPresenter presenter;
};

const char* const Patterns[] = {
    "qq",    // a few per article, in some articles
    "q",     // common: every cap is reached
    "hd?",   // every heading: one per article
    "k?q",   // a wildcard byte
    "q*z",   // a run, inside a paragraph
    "a*d",   // a run in nearly every article
    "xqx",   // only in the cut record's first text
    "qyy",   // only at the cut end
    "zzzz",  // nowhere
};

TEST_F(BookWalkTest, FindAllOnTheWorkersEqualsTheWalkOneArticleAfterAnother) {
    EXPECT_GE(WalkWorkers(), 1u);
    EXPECT_LE(WalkWorkers(), 8u);
    const std::size_t caps[] = {FindAllHitCap, 1, 7, 100, 160};
    for (const char* pattern : Patterns) {
        for (std::size_t cap : caps) {
            SCOPED_TRACE(std::string(pattern) + " cap " + std::to_string(cap));
            SetSearchString(pattern);
            presenter.shown.clear();
            const FoundHits expected = FindAllOneByOne(appState.settings.searchString, cap);
            const std::vector<std::u16string> expectedMessages = Messages();
            presenter.shown.clear();
            const FoundHits walked = FindAllInBook(appState.settings.searchString, cap);
            ExpectSameList(walked, expected);
            EXPECT_FALSE(walked.stoppedByReader);
            EXPECT_EQ(FindAllStatusText(walked), FindAllStatusText(expected));
            // The bad stream's message, once, where the walk passed it.
            EXPECT_EQ(Messages(), expectedMessages);
        }
    }
    // Titles are made as on the window's thread, whatever Reverse says.
    appState.settings.flags = FlagReverse;
    SetSearchString("hd?");
    ExpectSameList(FindAllInBook(appState.settings.searchString),
                   FindAllOneByOne(appState.settings.searchString, FindAllHitCap));
    EXPECT_EQ(appState.settings.flags, FlagReverse);
    appState.settings.flags = 0;
    // The table holds what it means to: a hit in the cut record, the cap
    // reached by one article alone, a bad stream passed.
    SetSearchString("qyy");
    EXPECT_EQ(FindAllInBook(appState.settings.searchString).hits.at(0).article, CutLast);
    SetSearchString("q");
    presenter.shown.clear();
    const FoundHits capped = FindAllInBook(appState.settings.searchString, 30);
    EXPECT_TRUE(capped.stopped);
    EXPECT_EQ(Messages(), std::vector<std::u16string>{u"UnCompress() buffer error!"});
}

// Search Again from every kind of row goes on to the list's next row,
// wrapping at the book's end, as the walk one article after another does.
TEST_F(BookWalkTest, SearchAgainOnTheWorkersMeetsTheListInOrder) {
    for (const char* pattern : Patterns) {
        SCOPED_TRACE(pattern);
        SetSearchString(pattern);
        const FoundHits list = FindAllOneByOne(appState.settings.searchString, FindAllHitCap);
        if (list.hits.empty()) {
            ASSERT_EQ(LoadArticleIntoView(view, 3), 0);
            SetCurrentArticle(3);
            presenter.shown.clear();
            EXPECT_EQ(SearchNext(&presenter), 0);
            EXPECT_EQ(Messages(),
                      (std::vector<std::u16string>{u"UnCompress() buffer error!", u"Not Found!"}));
            continue;
        }
        const std::size_t count = list.hits.size();
        // The first, middle and last rows, and the last row of each article
        // (as far as the first forty).
        std::vector<std::size_t> rows = {0, count / 2, count - 1};
        for (std::size_t row = 0; row + 1 < count && rows.size() < 43; ++row) {
            if (list.hits[row].article != list.hits[row + 1].article) {
                rows.push_back(row);
            }
        }
        for (std::size_t row : rows) {
            SCOPED_TRACE(row);
            ASSERT_EQ(ShowHitInArticle(list.hits[row].article, list.hits[row].hit), 1);
            presenter.shown.clear();
            ASSERT_EQ(SearchNext(&presenter), 1);
            const FoundHit& next = list.hits[(row + 1) % count];
            EXPECT_EQ(Shown(), PlaceOf(next));
            // The walk between the two articles passes the bad stream once,
            // or not at all.
            const std::uint16_t from = list.hits[row].article;
            const bool passesBadStream = row + 1 < count
                                             ? from < BadStream && next.article > BadStream
                                             : from < BadStream || next.article > BadStream;
            EXPECT_EQ(presenter.shown.size(), passesBadStream ? 1u : 0u);
        }
    }
}

// A hit in an article that the view refuses is passed over, and the walk
// goes on after it (inside the chunk a worker left at that hit).
TEST_F(BookWalkTest, ArticlesThatTheViewRefusesArePassedOver) {
    SetSearchString("wvw");
    const FoundHits list = FindAllInBook(appState.settings.searchString);
    ASSERT_EQ(list.hits.size(), 2u);
    EXPECT_EQ(list.hits[0].article, Refused);
    EXPECT_EQ(list.hits[1].article, Refused + 1);
    for (int from : {100, Refused - 1, 200}) {
        SCOPED_TRACE(from);
        ASSERT_EQ(LoadArticleIntoView(view, static_cast<std::uint16_t>(from)), 0);
        SetCurrentArticle(static_cast<std::uint16_t>(from));
        ASSERT_EQ(SearchNext(&presenter), 1);
        EXPECT_EQ(Shown(), PlaceOf(list.hits[1]));
    }
}

// Stopped by the reader after any number of articles: Find All keeps the
// hits of exactly those articles and says so; Search changes nothing, and
// the next walk runs whole.
TEST_F(BookWalkTest, AStopAtAnArticleBoundaryLeavesConsistentState) {
    const std::size_t stops[] = {1, 2, 5, 17, 39, 40, 41, 150, 299};
    for (std::size_t stopAt : stops) {
        SCOPED_TRACE(stopAt);
        SetSearchString("q");
        FoundHits expected;
        {
            const ScopedArticleCount firstArticles(static_cast<int>(stopAt));
            expected = FindAllOneByOne(appState.settings.searchString, FindAllHitCap);
        }
        FoundHits walked;
        {
            StoppingWatch watch(stopAt);
            int owner = 0;
            walked = FindAllInBook(appState.settings.searchString, FindAllHitCap, &owner);
            EXPECT_EQ(watch.owner_, &owner);
            EXPECT_EQ(watch.begun, 1);
            EXPECT_EQ(watch.ended, 1);
            EXPECT_EQ(watch.lastTaken, stopAt);
            EXPECT_EQ(watch.total, static_cast<std::size_t>(Articles));
        }
        EXPECT_FALSE(WalkIsRunning());
        ExpectSameList(walked, expected);
        EXPECT_TRUE(walked.stoppedByReader);
        EXPECT_EQ(FindAllStatusText(walked),
                  FindAllStatusText(expected) + u"; the search was stopped");

        // Search from a hit in article 25 for a string first found in 31.
        ASSERT_EQ(LoadArticleIntoView(view, 2), 0);
        SetCurrentArticle(2);
        SetSearchString("hdz");  // article 25 and every 26th after it
        ASSERT_EQ(SearchNext(&presenter), 1);
        const Place before = Shown();
        EXPECT_EQ(before.article, 25);
        SetSearchString("qaz");  // the logical-order lines of articles 31, 62, ...
        const std::uint16_t topRow = view->topRow;
        shell.calls.clear();
        presenter.shown.clear();
        {
            StoppingWatch watch(std::min<std::size_t>(stopAt, 5));
            EXPECT_EQ(SearchNext(&presenter), 0);
        }
        EXPECT_EQ(Shown(), before);
        EXPECT_EQ(view->topRow, topRow);
        EXPECT_TRUE(shell.calls.empty());
        EXPECT_TRUE(presenter.shown.empty());
        ASSERT_EQ(SearchNext(&presenter), 1);
        EXPECT_EQ(appState.settings.currentArticle, 31);
    }
}

}  // namespace

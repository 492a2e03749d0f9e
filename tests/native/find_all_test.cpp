// Find All's hit collector: the order of Search Again, the counts, the cap,
// the words around each hit, and the jump to a row through the search's own
// display of a hit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "app/article_display.h"
#include "app/current_article.h"
#include "base/app_state.h"
#include "content/resource_source.h"
#include "search/find_all.h"
#include "search/find_in_text.h"
#include "search/hit_context.h"
#include "search/search_next.h"
#include "search/search_shell.h"
#include "tests/native/support/article_builder.h"
#include "tests/native/support/recording_presenter.h"
#include "tests/native/support/recording_shell.h"
#include "tests/native/support/resource_record.h"
#include "tests/native/support/view_fixture.h"

namespace {

constexpr std::uint8_t Heading = 0xD1;
constexpr std::uint8_t Body = 0xB1;
constexpr std::uint8_t LogicalLine = 0x81;  // no visual-order bit
constexpr std::uint8_t Rule = 0xC7;

// A visual-order record's bytes for a text written in reading order.
std::string Visual(std::string reading) {
    // Turns round every byte, with no care for digit runs, capital words or brackets, so it fits
    // only texts of small letters and spaces. It turns patterns too: q*z becomes z*q.
    return std::string(reading.rbegin(), reading.rend());
}

// Letter codes as Unicode Hebrew.
std::u16string Hebrew(const std::string& text) {
    // The 27 codes from a to { become U+05D0 to U+05EA. Other characters pass through as they are,
    // so an expected string can carry its < and > marks, dots and digits in the same literal.
    std::u16string out;
    for (char c : text) {
        if (c >= 'a' && c <= '{') {
            out += static_cast<char16_t>(LetterBaseUnicode + (c - 'a'));
        } else {
            out += static_cast<char16_t>(c);
        }
    }
    return out;
}

// A row's text with '<' and '>' around each span of the hit.
std::u16string Marked(const std::u16string& text, const std::vector<TextSpan>& hit) {
    // The spans must be in rising order and must not overlap, because span.from - at is unsigned
    // and would wrap round. The text "ab qq" with one span from 3 to 5 gives "ab <qq>".
    std::u16string out;
    std::size_t at = 0;
    for (const TextSpan& span : hit) {
        out += text.substr(at, span.from - at);
        out += u'<';
        out += text.substr(span.from, span.to - span.from);
        out += u'>';
        at = span.to;
    }
    return out + text.substr(std::min(at, text.size()));
}

// The row's reading order, and its drawn order with the drawn hit marked.
std::u16string MarkedText(const RowText& row) {
    return Marked(row.text, row.hit);
}
// The drawn hit is one span, where the reading-order hit can have several parts. An empty one gets
// no marks.
std::u16string MarkedDrawn(const RowText& row) {
    return Marked(row.drawn, row.drawnHit.to > row.drawnHit.from
                                 ? std::vector<TextSpan>{row.drawnHit}
                                 : std::vector<TextSpan>{});
}

// The oracle: FindInText from limit 0, then on after each hit with
// LimitAfterHit, the way Search Again steps through an article.
std::vector<TextHit> SearchAgainHits(const ArticleText& text, const std::string& pattern) {
    std::vector<TextHit> hits;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(pattern.data());
    const auto length = static_cast<std::int32_t>(pattern.size());
    for (std::uint32_t limit = 0;;) {
        const TextHit hit = FindInText(text, limit, bytes, length);
        if (!hit) {
            return hits;
        }
        hits.push_back(hit);
        // position is the hit's last byte, so position - length + 1 is its first: a two-byte hit
        // at 9 begins at 8. The next limit is taken from that first byte, which keeps the next hit
        // from overlapping this one.
        limit = LimitAfterHit(text, hit.position - hit.length + 1);
    }
}

FoundHits Collect(const ArticleText& text, const std::string& pattern,
                  std::size_t cap = FindAllHitCap) {
    FoundHits found;
    CollectHitsInText(text, 7, reinterpret_cast<const std::uint8_t*>(pattern.data()),
                      static_cast<std::int32_t>(pattern.size()), cap, &found);
    return found;
}

TEST(FindAllCollector, ListsTheHitsOfAnArticleInSearchAgainsOrder) {
    // Some counts need a second look. Two hits of aa use four of the five letters and leave one
    // over. In a?c the question mark stands for exactly one byte, a space included, so it finds
    // abc and a c but not ab12cd. ab*cd gives one hit for each ab; the inner cd of abXcdYcd adds
    // no third. A rule's text is searched too.
    const struct {
        const char* name;
        std::vector<RecordSpec> records;
        std::string pattern;  // stored bytes
        std::size_t count;
    } cases[] = {
        {"several in one paragraph, then the next ones",
         {{Heading, 0, "qq hd"}, {Body, 0, "xx qq yy qq zz qq"}, {Body, 0, "qq"}},
         "qq",
         5},
        {"overlapping candidates: each hit ends before the next one",
         {{Body, 0, "aaaaa"}},
         "aa",
         2},
        {"one byte at each record's ends, and next to each other",
         {{Body, 0, "qbq"}, {Body, 0, "q"}, {Body, 0, "qq"}, {Body, 0, "bbq"}},
         "q",
         6},
        {"across an empty rule and a rule with text",
         {{Body, 0, "ab qq"},
          {Rule, 0, ""},
          {Body, 0, "qq ab"},
          {Rule, 0xAC, "qq"},
          {Body, 0, "qq"}},
         "qq",
         4},
        {"a logical-order line among visual ones",
         {{Body, 0, "qq"}, {LogicalLine, 0, "qq x qq"}, {Body, 0, "x qq"}},
         "qq",
         4},
        {"wildcards", {{Body, 0, "abc a c abXcdYcd"}, {Body, 0, "ab12cd"}}, "a?c", 2},
        {"star: the shortest gap for the highest end", {{Body, 0, "abXcdYcd ab12cd"}}, "ab*cd", 2},
        {"found nowhere", {{Heading, 0, "hd"}, {Body, 0, "ab cd"}}, "zz", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ArticleText text = MakeArticle(c.records);
        const std::vector<TextHit> expected = SearchAgainHits(text, c.pattern);
        const FoundHits found = Collect(text, c.pattern);
        ASSERT_EQ(found.hits.size(), expected.size());
        EXPECT_EQ(found.hits.size(), c.count);
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(found.hits[i].hit.position, expected[i].position) << i;
            EXPECT_EQ(found.hits[i].hit.length, expected[i].length) << i;
            EXPECT_EQ(found.hits[i].article, 7) << i;
        }
        EXPECT_EQ(found.articles.size(), c.count > 0 ? 1u : 0u);
        EXPECT_FALSE(found.stopped);
    }
}

TEST(FindAllCollector, StopsAtTheCapAndSaysSoOnlyWhenMoreHitsFollow) {
    // Six hits in two records.
    const ArticleText text = MakeArticle({{Body, 0, "q q q q"}, {Body, 0, "q q"}});
    // The cap of 6 equals the number of hits and must not count as stopped, whereas 5 must, so the
    // collector has to look for one more hit once the list is full. A cap of 0 keeps nothing but
    // still tells that there is something to find.
    const struct {
        std::size_t cap;
        std::size_t count;
        bool stopped;
    } cases[] = {{0, 0, true}, {1, 1, true},  {4, 4, true},
                 {5, 5, true}, {6, 6, false}, {7, 6, false}};
    const std::vector<TextHit> all = SearchAgainHits(text, "q");
    ASSERT_EQ(all.size(), 6u);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cap);
        const FoundHits found = Collect(text, "q", c.cap);
        ASSERT_EQ(found.hits.size(), c.count);
        EXPECT_EQ(found.stopped, c.stopped);
        for (std::size_t i = 0; i < c.count; ++i) {
            EXPECT_EQ(found.hits[i].hit.position, all[i].position);
        }
    }
    // A full list takes nothing from the next article.
    FoundHits found = Collect(text, "q", 6);
    // The list is already at its cap of 6 when article 8 is offered. The call returns false and
    // sets stopped, and article 8 gets no entry of its own in the article list.
    EXPECT_FALSE(
        CollectHitsInText(text, 8, reinterpret_cast<const std::uint8_t*>("q"), 1, 6, &found));
    EXPECT_TRUE(found.stopped);
    EXPECT_EQ(found.hits.size(), 6u);
    EXPECT_EQ(found.articles.size(), 1u);
}

TEST(FindAllCollector, ShowsTheWordsAroundEachHitInReadingOrder) {
    // The reach is 32 bytes on each side. Before the hit it covers a space, the 29 bytes from
    // ccccc to ggggg, another space and the last b, so the cut word bbbbb is dropped and the row
    // begins at ccccc. After the hit it ends in the same way with one m, and the row stops at
    // lllll.
    const std::string longBefore = "aaaa bbbbb ccccc ddddd eeeee fffff ggggg";  // 40 bytes
    const std::string longAfter = "hhhhh iiiii jjjjj kkkkk lllll mmmmm nnnnn";
    // A hit of 52 characters keeps 20 at each end. In the logical-form rows the text is UTF-8
    // after two lead bytes while the pattern stays in letter codes: x is 23 places after a, hence
    // U+05E7. The match passes over the mark between the two letters, but the hit shown includes
    // it. In the second of these rows the 32-byte reach covers 31 A and the second byte of a
    // two-byte letter, so that letter is left out whole.
    const struct {
        const char* name;
        std::vector<RecordSpec> records;
        std::string pattern;
        std::vector<std::u16string> contexts;  // reading order
    } cases[] = {
        {"the article's start and end",
         {{Heading, 0, Visual("qq hd")}, {Body, 0, Visual("xy zz qq")}},
         Visual("qq"),
         {Hebrew("<qq> hd"), Hebrew("xy zz <qq>")}},
        {"a whole short paragraph",
         {{Body, 0, Visual("ab qq cd qq")}},
         Visual("qq"),
         {Hebrew("ab <qq> cd qq"), Hebrew("ab qq cd <qq>")}},
        {"cut back to whole words where the paragraph goes on",
         {{Body, 0, Visual(longBefore + " qq " + longAfter)}},
         Visual("qq"),
         {Hebrew("...ccccc ddddd eeeee fffff ggggg <qq> hhhhh iiiii jjjjj kkkkk lllll...")}},
        {"a word longer than the reach is cut where the reach ends",
         {{Body, 0, Visual(std::string(40, 'b') + "qq" + std::string(40, 'c'))}},
         Visual("qq"),
         {Hebrew("..." + std::string(32, 'b') + "<qq>" + std::string(32, 'c') + "...")}},
        {"a long hit keeps both its ends",
         {{Body, 0, Visual("ab q" + std::string(50, 'x') + "z cd")}},
         Visual("q*z"),
         {Hebrew("ab <q" + std::string(19, 'x') + "..." + std::string(19, 'x') + "z> cd")}},
        {"a logical-order line as stored", {{LogicalLine, 0, "ab qq cd"}}, "qq", {u"ab <qq> cd"}},
        {"a logical-form paragraph with its marks, the hit on whole clusters",
         {{0xBF, 0xB1,
           "\x01\x01"
           "\xD7\x91\xD6\xB0\xD7\x90 \xD7\xA7\xD6\xB8\xD7\xA7 iPhone"}},
         std::string("xx"),  // קק
         {u"\u05D1\u05B0\u05D0 <\u05E7\u05B8\u05E7> iPhone"}},
        {"a logical-form paragraph cut inside a character at the reach",
         {{0xBF, 0xB1,
           "\x01\x01" + std::string(5, 'B') + "\xD7\x90" + std::string(31, 'A') + "ZZ"}},
         "ZZ",
         {u"..." + std::u16string(31, u'A') + u"<ZZ>"}},
        {"only the hit's own paragraph, across an empty rule",
         {{Body, 0, Visual("ab")}, {Rule, 0, ""}, {Body, 0, Visual("qq cd")}, {Body, 0, "ef"}},
         Visual("qq"),
         {Hebrew("<qq> cd")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The article is a temporary that is gone after this line, yet Context is called later, so
        // the hit list itself has to keep what the words around a hit are taken from.
        const FoundHits found = Collect(MakeArticle(c.records), c.pattern);
        ASSERT_EQ(found.hits.size(), c.contexts.size());
        for (std::size_t i = 0; i < c.contexts.size(); ++i) {
            EXPECT_EQ(MarkedText(found.Context(found.hits[i])), c.contexts[i]) << i;
        }
    }
}

TEST(FindAllCollector, AHitThatCutsANumberOrALatinWordKeepsItsOrder) {
    // Stored bytes as bookc writes a visual-order paragraph: reversed, runs
    // of digits and capital Latin letters kept in their order, brackets
    // exchanged. "wh 1948 dgba" reads "abgd 1948 hw".
    const std::string x18(18, 'x');
    // Digits keep their order inside text that is otherwise turned round, so bytes that are
    // neighbours when drawn may be apart when read. The stored wh 1948 dgba has a space just
    // before 19; in reading order that space follows 48, and the hit reads as two parts, <19> and
    // < >. In the drawn text, which has the stored order, it stays a single span.
    const struct {
        const char* name;
        RecordSpec record;
        std::string pattern;
        std::u16string text;   // reading order, the hit between '<' and '>'
        std::u16string drawn;  // from left to right
    } cases[] = {
        {"a number cut after the hit",
         {Body, 0, "wh 1948 dgba"},
         "19",
         Hebrew("abgd <19>48 hw"),
         Hebrew("wh <19>48 dgba")},
        {"a number cut before the hit",
         {Body, 0, "wh 1948 dgba"},
         "48",
         Hebrew("abgd 19<48> hw"),
         Hebrew("wh 19<48> dgba")},
        {"a number cut on both sides",
         {Body, 0, "wh 1948 dgba"},
         "94",
         Hebrew("abgd 1<94>8 hw"),
         Hebrew("wh 1<94>8 dgba")},
        {"a hit that goes on past the number's end reads in two parts",
         {Body, 0, "wh 1948 dgba"},
         " 19",
         Hebrew("abgd <19>48< >hw"),
         Hebrew("wh< 19>48 dgba")},
        {"and past its start",
         {Body, 0, "wh 1948 dgba"},
         "48 ",
         Hebrew("abgd< >19<48> hw"),
         Hebrew("wh 19<48 >dgba")},
        {"a capital Latin word",
         {Body, 0, "dc ALTF ba"},
         "AL",
         Hebrew("ab <AL>TF cd"),
         Hebrew("dc <AL>TF ba")},
        {"a Latin letter and a digit in one run",
         {Body, 0, "ba F3 dc"},
         "3",
         Hebrew("cd F<3> ab"),
         Hebrew("ba F<3> dc")},
        {"a label at the paragraph's start",
         {Body, 0, "cba .12"},
         "1",
         Hebrew("<1>2. abc"),
         Hebrew("cba .<1>2")},
        {"a number between brackets",
         {Body, 0, "b (1948) a"},
         "19",
         Hebrew("a (<19>48) b"),
         Hebrew("b (<19>48) a")},
        {"a long hit whose two ends cut numbers",
         {Body, 0, "ab 12q" + std::string(50, 'x') + "z34 cd"},
         "2q*z3",
         Hebrew("dc <3>4<z" + x18 + "..." + x18 + "q>1<2> ba"),
         Hebrew("ab 1<2q" + x18 + "..." + x18 + "z3>4 cd")},
        {"a logical-order line as stored",
         {LogicalLine, 0, "1948 qq"},
         "9",
         u"1<9>48 qq",
         u"1<9>48 qq"},
    };
    for (std::uint32_t flags : {0u, static_cast<std::uint32_t>(FlagReverse)}) {
        appState.settings.flags = flags;
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            const FoundHits found = Collect(MakeArticle({c.record}), c.pattern);
            ASSERT_EQ(found.hits.size(), 1u);
            const RowText row = found.Context(found.hits[0]);
            EXPECT_EQ(MarkedText(row), c.text);
            EXPECT_EQ(MarkedDrawn(row), c.drawn);
            EXPECT_EQ(appState.settings.flags, flags);
        }
    }
    appState.settings.flags = 0;
}

TEST(FindAllCollector, TitleIsTheHeadingInReadingOrderWhateverReverseSays) {
    // The heading wins even though the upper heading, style 0xDC, stands before it in the article;
    // the upper one is used only when there is no heading. With neither, the title is empty.
    const struct {
        const char* name;
        std::vector<RecordSpec> records;
        std::u16string title;
    } cases[] = {
        {"the heading", {{0xDC, 0, Visual("up")}, {Heading, 0, Visual("hd ab")}}, Hebrew("hd ab")},
        {"the upper heading without a heading",
         {{0xDC, 0, Visual("up")}, {Body, 0, "x"}},
         Hebrew("up")},
        {"none", {{Body, 0, "x"}}, u""},
    };
    for (std::uint32_t flags : {0u, static_cast<std::uint32_t>(FlagReverse)}) {
        appState.settings.flags = flags;
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            const RowText title = ArticleTitleRow(MakeArticle(c.records));
            EXPECT_EQ(title.text, c.title);
            EXPECT_EQ(title.drawn, std::u16string(c.title.rbegin(), c.title.rend()));
            EXPECT_TRUE(title.hit.empty());
            EXPECT_EQ(appState.settings.flags, flags);
        }
    }
    appState.settings.flags = 0;
}

// A book of 292 articles (9 missing); "qq" in a few of them, three times
// in article 5 and in a logical-order line of article 200; "q" in each.
std::vector<RecordSpec> BookArticle(int n) {
    // The heading's last letter runs from a to p, since n % 16 is at most 15. It never becomes q,
    // which would add a hit, so the plain article has exactly three q.
    std::vector<RecordSpec> records = {
        {Heading, 0, "hd" + std::string(1, 'a' + n % 16)}, {Body, 0, "q ab q"}, {Body, 0, "cd q"}};
    // The new text has four q in place of two; with the one in cd q and the two in the added
    // paragraph, article 5 has seven.
    if (n == 5) {
        records[1].text = "xx qq yy qq";
        records.push_back({Body, 0, "qq zz"});
    }
    if (n == 200) {
        records.push_back({LogicalLine, 0, "kk qq"});
    }
    if (n == 1 || n == 292) {
        records.push_back({Body, 0, "qq"});
    }
    return records;
}

// Serves the book from memory through the global resource source and records the calls made on the
// search shell, so that Find All and Search Again can be compared over the same articles.
class FindAllBookTest : public ViewFixture {
  protected:
    void SetUp() override {
        ViewFixture::SetUp();
        for (int n = 1; n <= 292; ++n) {
            if (n == 9) {
                continue;  // a missing article is skipped
            }
            const ArticleText text = MakeArticle(BookArticle(n));
            const std::vector<std::uint8_t> bytes(text.data(), text.data() + text.length);
            source.Put(static_cast<std::uint16_t>(1000 + n),
                       ResourceRecord(LiteralStream(bytes), text.length));
        }
        previousSource = SetResourceSource(&source);
        previousShell = SetSearchShell(&shell);
        MakeView(300, 60);
        appState.screenView = view;
        appState.settings.flags = 0;
    }
    void TearDown() override {
        // The globals still point at the members source and shell, which end with the fixture, so
        // the former ones are put back first. The screen view is cleared before the base fixture's
        // own TearDown.
        SetSearchShell(previousShell);
        SetResourceSource(previousSource);
        appState.screenView = nullptr;
        ViewFixture::TearDown();
    }
    void SetSearchString(const char* stored) {
        // Clearing the whole field first leaves no letters of a longer earlier string behind a
        // short one, and gives the closing zero. The string must be shorter than
        // SearchStringCapacity to keep that zero.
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
        // A hit of length 2 at position 9 gives start 8 and end 10, one past its last byte, to
        // match the view's highlight.
        return {row.article, static_cast<std::uint16_t>(row.hit.position - row.hit.length + 1),
                static_cast<std::uint16_t>(row.hit.position + 1)};
    }

    MemoryResourceSource source;
    ResourceSource* previousSource = nullptr;
    RecordingShell shell;
    SearchShell* previousShell = nullptr;
    RecordingPresenter presenter;
};

TEST_F(FindAllBookTest, ListsTheBookInTheOrderThatSearchAgainWalksItFromTheFirstArticle) {
    SetSearchString("qq");
    const FoundHits found = FindAllInBook(appState.settings.searchString);
    ASSERT_EQ(found.hits.size(), 6u);
    ASSERT_EQ(found.articles.size(), 4u);
    EXPECT_FALSE(found.stopped);
    const std::uint16_t articles[] = {1, 5, 5, 5, 200, 292};
    for (std::size_t i = 0; i < found.hits.size(); ++i) {
        EXPECT_EQ(found.hits[i].article, articles[i]) << i;
        EXPECT_EQ(found.articles[found.hits[i].articleIndex].article, articles[i]) << i;
    }
    EXPECT_EQ(found.Title(found.hits[1]).text, Hebrew("fdh"));  // "hdf" stored, reversed

    // Search Again from the top of article 1 meets the same hits in turn.
    ASSERT_EQ(LoadArticleIntoView(view, 1), 0);
    SetCurrentArticle(1);
    for (std::size_t i = 0; i < found.hits.size(); ++i) {
        ASSERT_EQ(SearchNext(&presenter), 1) << i;
        EXPECT_EQ(Shown(), PlaceOf(found.hits[i])) << i;
    }
    EXPECT_TRUE(presenter.shown.empty());
}

TEST_F(FindAllBookTest, ARowIsShownAsSearchAgainShowsAHitAndF3GoesOnFromIt) {
    SetSearchString("qq");
    const FoundHits found = FindAllInBook(appState.settings.searchString);
    ASSERT_EQ(found.hits.size(), 6u);
    ASSERT_EQ(LoadArticleIntoView(view, 3), 0);
    SetCurrentArticle(3);
    // The expected calls depend on where the case before ended. After row 2 the search goes on to
    // row 3, still in article 5, so row 1 needs no change of article. The search from row 1 ends
    // on row 2, so row 0 has to make article 1 current; the search from there ends in article 5,
    // so row 5 must switch to 292. From row 5 the search wraps round to row 0.
    const struct {
        std::size_t row;
        std::vector<std::string> calls;  // another article is made current first
    } cases[] = {
        {2, {"current 5", "repaint", "bookmark"}},
        {1, {"repaint", "bookmark"}},
        {0, {"current 1", "repaint", "bookmark"}},
        {5, {"current 292", "repaint", "bookmark"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        shell.calls.clear();
        ASSERT_EQ(ShowHitInArticle(found.hits[c.row].article, found.hits[c.row].hit), 1);
        EXPECT_EQ(shell.calls, c.calls);
        EXPECT_EQ(Shown(), PlaceOf(found.hits[c.row]));
        ASSERT_EQ(SearchNext(&presenter), 1);
        EXPECT_EQ(Shown(), PlaceOf(found.hits[(c.row + 1) % found.hits.size()]));
    }
    // A hit outside the article, or an article that cannot be had, changes nothing.
    const Place before = Shown();
    shell.calls.clear();
    // Article 5 exists but has no byte at 0xF000; article 9 is missing, and 293 is one past the
    // last. Each call must return 0 without having touched the highlight, the current article or
    // the shell.
    EXPECT_EQ(ShowHitInArticle(5, TextHit{0xF000, 2}), 0);
    EXPECT_EQ(ShowHitInArticle(9, TextHit{4, 2}), 0);
    EXPECT_EQ(ShowHitInArticle(293, TextHit{4, 2}), 0);
    EXPECT_EQ(Shown(), before);
    EXPECT_TRUE(shell.calls.empty());
}

TEST_F(FindAllBookTest, ACommonLetterStopsAtTheCapAndANewStringStartsAfresh) {
    SetSearchString("q");
    const FoundHits capped = FindAllInBook(appState.settings.searchString, 100);
    EXPECT_EQ(capped.hits.size(), 100u);
    EXPECT_TRUE(capped.stopped);
    // Articles 1 to 8 give 30 hits and 10 to 32 give 23 * 3 = 69, which makes 99, so the hundredth
    // is the first hit of article 33.
    EXPECT_EQ(capped.hits.back().article, 33);  // 5, 3, 3, 3, 7, 3, 3, 3, none, then 3 each
    const FoundHits all = FindAllInBook(appState.settings.searchString);
    EXPECT_FALSE(all.stopped);
    // Three for each of the 291 articles, four more in article 5 and two more each in 1, 200 and
    // 292: 873 + 10 = 883.
    EXPECT_EQ(all.hits.size(), 291u * 3 + 4 + 2 + 2 + 2);
    EXPECT_EQ(all.articles.size(), 291u);

    EXPECT_EQ(FindAllStatusText(capped),
              u"100 hits in 32 articles; the search stopped after the first 100");
    EXPECT_EQ(FindAllStatusText(all), u"883 hits in 291 articles");
    SetSearchString("qq");
    FoundHits one = FindAllInBook(appState.settings.searchString, 1);
    // The cap of 1 leaves stopped set, because more hits follow. It is cleared here to get the
    // plain text, with hit and article in the singular.
    one.stopped = false;
    EXPECT_EQ(FindAllStatusText(one), u"1 hit in 1 article");

    SetSearchString("");
    EXPECT_TRUE(FindAllInBook(appState.settings.searchString).hits.empty());
    SetSearchString("zq");
    EXPECT_TRUE(FindAllInBook(appState.settings.searchString).hits.empty());
}

}  // namespace

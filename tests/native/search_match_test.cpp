// The search's matcher, its walk over an article's records, and the stored
// form of the search string.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "base/app_state.h"
#include "search/find_in_text.h"
#include "search/match_backward.h"
#include "search/stored_text.h"
#include "tests/native/support/article_builder.h"
#include "tests/native/support/letter_base_text.h"
#include "view/display_converter.h"

namespace {

const std::uint8_t* Bytes(const std::string& s) {
    return reinterpret_cast<const std::uint8_t*>(s.data());
}

TEST(MatchBackward, WildcardsAndLiteralEnds) {
    const struct {
        const char* pattern;
        std::string text;
        bool found;
        std::uint32_t end;
        std::uint32_t length;
    } cases[] = {
        {"a?c", "abc", true, 2, 3},
        {"a?c", "a c", true, 2, 3},
        {"a?c", "ac", false, 0, 0},
        {"ab*cd", "ab12cd", true, 5, 6},
        {"ab*cd", "abXcdYcd", true, 7, 8},  // highest end first, nearest 'ab' below it
        {"ab*cd", "abcd", true, 3, 4},      // '*' stands for nothing too
        {"*ab", "xab", false, 0, 0},        // the empty part before a leading '*'
        {"*ab", "ab", false, 0, 0},
        {"ab?", "abc", false, 0, 0},  // the last byte is literal
        {"ab?", "ab?", true, 2, 3},
        {"ab*", "abc", false, 0, 0},
        {"ab*", "ab*", true, 2, 3},
        {"a*b*c", "aXbYc", true, 4, 5},  // '*' inside the part before another '*'
        {"a*b*c", "aXbYcZc", true, 6, 7},
        {"a*b*c", "XbYc", false, 0, 0},
        {"**", "xx**", false, 0, 0},  // only wildcards: the leading '*' finds nothing
        {"?", "ab?", true, 2, 1},
        {"??", "a?", true, 1, 2},
        {"ab", "abab", true, 3, 2},    // reading-order first of a reversed paragraph
        {"abcd", "bcd", false, 0, 0},  // longer than the text: stops at the first byte
        {"x?cd", "cd", false, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.pattern) + " in " + c.text);
        const std::string pattern = c.pattern;
        const BackwardMatch match = MatchBackward(Bytes(c.text), 0, Bytes(pattern),
                                                  static_cast<std::int32_t>(pattern.size()),
                                                  static_cast<std::uint32_t>(c.text.size() - 1));
        EXPECT_EQ(match.found, c.found);
        if (c.found) {
            EXPECT_EQ(match.end, c.end);
            EXPECT_EQ(match.length, c.length);
        }
    }
}

// Candidates are looked for sixteen ends at a time and, below that, in the
// stretch's lowest window: a hit at every place of stretches of every
// length, with another hit above the limit, is found, and the highest below
// the limit comes first.
TEST(MatchBackward, FindsThreeLiteralEndsAtEveryPlace) {
    const std::string pattern = "a?bcd";
    for (std::uint32_t length = 5; length <= 48; ++length) {
        for (std::uint32_t first = 0; first < 3; ++first) {
            for (std::uint32_t end = first + 4; end < length; ++end) {
                std::string text(length, 'x');
                text.replace(end - 4, 5, "aqbcd");
                for (std::uint32_t last = end; last < length; ++last) {
                    const BackwardMatch match =
                        MatchBackward(Bytes(text), first, Bytes(pattern), 5, last);
                    ASSERT_TRUE(match.found) << length << " " << first << " " << end << " " << last;
                    EXPECT_EQ(match.end, end);
                    EXPECT_EQ(match.length, 5u);
                }
                if (end >= first + 5) {
                    EXPECT_FALSE(
                        MatchBackward(Bytes(text), first, Bytes(pattern), 5, end - 1).found)
                        << "below the hit's end: " << length << " " << end;
                }
                // A second hit further down is found once the limit is below the first.
                if (end >= first + 9) {
                    std::string two = text;
                    two.replace(end - 9, 5, "azbcd");
                    EXPECT_EQ(MatchBackward(Bytes(two), first, Bytes(pattern), 5, end - 1).end,
                              end - 5);
                }
            }
        }
    }
}

TEST(MatchBackward, StaysInsideItsStretch) {
    // The stretch is "ab" at 3..4 of "ab ab"'s neighbour bytes: nothing
    // below `first` or above `last` takes part.
    const std::string text = "abxab";
    EXPECT_FALSE(MatchBackward(Bytes(text), 1, Bytes(text), 2, 2).found);
    EXPECT_FALSE(MatchBackward(Bytes(text), 2, Bytes(std::string("xa")), 2, 2).found);
    const BackwardMatch inner = MatchBackward(Bytes(text), 0, Bytes(std::string("ab")), 2, 3);
    EXPECT_TRUE(inner.found);
    EXPECT_EQ(inner.end, 1u);
}

// Two visual-order records: "xab yab" at 2..8 (zero at 9), "ab" at 12..13
// (zero at 14), the end mark at 15.
ArticleText TwoRecords() {
    return MakeArticle({{0x11, 0, "xab yab"}, {0x11, 0, "ab"}});
}

TEST(FindInText, LimitsInsideAndOutsideRecords) {
    const ArticleText text = TwoRecords();
    const std::string ab = "ab";
    const struct {
        const char* name;
        std::uint32_t limit;
        std::uint32_t position;
    } cases[] = {
        {"whole article: reading-order first", 0, 8},
        {"limit on the hit's highest byte", 8, 8},
        {"limit just below it", 7, 4},
        {"rest of the record holds none", 3, 13},
        {"limit on the terminator", 9, 8},
        {"limit on the next record's style byte", 10, 13},
        {"limit on the last terminator", 14, 13},
        {"limit on the end mark", 15, 0},
        {"beyond every record", 0xFFFF, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TextHit hit = FindInText(text, c.limit, Bytes(ab), 2);
        EXPECT_EQ(hit.position, c.position);
        if (c.position != 0) {
            EXPECT_EQ(hit.length, 2u);
        }
    }
}

TEST(FindInText, BadPatternsGiveADefinedResult) {
    const ArticleText text = TwoRecords();
    EXPECT_FALSE(FindInText(text, 0, Bytes(std::string("")), 0));
    EXPECT_FALSE(FindInText(text, 0, Bytes(std::string("xab yabxab yab")), 14));
    EXPECT_FALSE(FindInText(text, 0, Bytes(std::string("*b")), 2));
    EXPECT_FALSE(FindInText(ArticleText{}, 0, Bytes(std::string("ab")), 2));
    // A text cut inside a record: the walk ends at the text's length.
    const ArticleText cut = MakeRawArticle(std::string("\x11\0ab", 4));
    EXPECT_EQ(FindInText(cut, 0, Bytes(std::string("ab")), 2).position, 3u);
}

// The stored search string of a reading-order text, as the search box
// stores it (visual order, letter codes).
std::string StoredPattern(const std::u16string& reading) {
    std::u16string visual = reading;
    MirrorReverse(visual.data(), static_cast<std::int32_t>(visual.size()), LetterBaseUnicode);
    std::uint8_t out[SearchStringCapacity] = {};
    ToStoredText(visual.c_str(), LetterBaseUnicode, out);
    return reinterpret_cast<const char*>(out);
}

// Logical-form records are searched in reading order with their marks
// passed over; a hit covers whole clusters, from the first letter to the
// last mark of the last one.
TEST(FindInText, LogicalFormRecordsMatchWhateverMarksTheyCarry) {
    const std::string pointed = "בְּרֵאשִׁית בָּרָא עַל־פְּנֵי 3.14 ד״ר";
    const ArticleText text =
        MakeArticle({{0xBF, 0xB1, "\x01\x01" + pointed}, {0xB1, 0, "x 3.1 BA"}});
    const std::string bytes(reinterpret_cast<const char*>(text.data()), text.length);
    const struct {
        std::u16string query;
        std::string matched;  // the UTF-8 the hit covers
    } cases[] = {
        {u"ראשית", "רֵאשִׁית"}, {u"על פני", "עַל־פְּנֵי"},  // a maqaf is a word separator
        {u"ב?א ", "בָּרָא "},                           // '?' is one letter with its marks
        {u"ב*ית", "בְּרֵאשִׁית"},                         // '*' the shortest run
        {u"3.14", "3.14"},                           // digits and points in reading order
        {u"ד\"ר", "ד״ר"},                            // gershayim as the quote typed for it
        {u"ת ב", "ת בָּ"},
    };
    for (const auto& c : cases) {
        const std::string pattern = StoredPattern(c.query);
        const TextHit hit = FindInText(text, 0, Bytes(pattern), PatternLength(Bytes(pattern)));
        const std::size_t at = bytes.find(c.matched);
        ASSERT_NE(at, std::string::npos);
        EXPECT_EQ(hit.position, at + c.matched.size() - 1) << c.matched;
        EXPECT_EQ(hit.length, c.matched.size()) << c.matched;
    }
    for (const std::u16string query :
         {u"ראשיתא", u"14.3", u"ברא ארץ", u"פני על", u"ב?רא", u"ב*א*א*א*א*ץ"}) {
        const std::string pattern = StoredPattern(query);
        EXPECT_FALSE(FindInText(text, 0, Bytes(pattern), PatternLength(Bytes(pattern)))) << pattern;
    }
}

// A search string with marks (typed or pasted into the box with the Unicode
// letter base) wants exactly those marks on its letters, in any order, in
// logical-form records, and finds nothing in described records, which hold
// no marks; without marks it matches whatever the letters carry.
TEST(FindInText, MarkedStringsMatchTheirMarksExactly) {
    const std::string bereshit =
        "\u05D1\u05BC\u05B0\u05E8\u05B5\u05D0\u05E9\u05C1\u05B4\u0596\u05D9\u05EA";
    const std::string bara = "\u05D1\u05BC\u05B8\u05E8\u05B8\u05A3\u05D0";
    const std::string elohimAccented = "\u05D0\u05B1\u05DC\u05B9\u05D4\u05B4\u0591\u05D9\u05DD";
    const std::string alPnei = "\u05E2\u05B7\u05DC\u05BE\u05E4\u05BC\u05B0\u05E0\u05B5\u05D9";
    const std::string elohim = "\u05D0\u05B1\u05DC\u05B9\u05D4\u05B4\u05D9\u05DD";
    const std::string bein = "\u05D1\u05BC\u05B5\u05D9\u05DF";
    const std::string pointed =
        bereshit + " " + bara + " " + elohimAccented + " " + alPnei + " " + elohim + " " + bein;
    // A described record first, with the same words unpointed.
    const ArticleText text =
        MakeArticle({{0xB1, 0, StoredPattern(u"\u05D1\u05D9\u05DF \u05D0\u05DC\u05D4\u05D9\u05DD")},
                     {0xBF, 0xB1, "\x01\x01" + pointed}});
    const std::string bytes(reinterpret_cast<const char*>(text.data()), text.length);
    const std::size_t described = 3;  // the described record's first text byte
    const struct {
        const char* name;
        std::u16string box;   // reading order, as typed or pasted
        std::string matched;  // the UTF-8 the hit covers; empty: the described record's hit
        std::size_t length;   // that hit's length
    } cases[] = {
        {"dagesh and qamats, not dagesh and sheva", u"\u05D1\u05BC\u05B8", bara.substr(0, 6), 0},
        {"the marks in another order", u"\u05D1\u05B8\u05BC", bara.substr(0, 6), 0},
        {"no marks: the first bet, described", u"\u05D1", "", 1},
        {"points without the accent: not the accented word",
         u"\u05D0\u05B1\u05DC\u05B9\u05D4\u05B4\u05D9\u05DD", elohim, 0},
        {"points and accent", u"\u05D0\u05B1\u05DC\u05B9\u05D4\u05B4\u0591\u05D9\u05DD",
         elohimAccented, 0},
        {"'?' is a letter with whatever marks, its neighbours exact",
         u"\u05D0\u05B1?\u05D4\u05B4\u05D9\u05DD", elohim, 0},
        {"'*' between marked letters", u"\u05D1\u05BC\u05B0*\u05D9\u05EA", bereshit, 0},
        {"'*' over words", u"\u05D1\u05BC\u05B8*\u05D9\u05DD", bara + " " + elohimAccented, 0},
        {"a space for the maqaf", u"\u05E2\u05B7\u05DC \u05E4\u05BC\u05B0\u05E0\u05B5\u05D9",
         alPnei, 0},
        {"the maqaf itself", u"\u05E2\u05B7\u05DC\u05BE\u05E4\u05BC\u05B0\u05E0\u05B5\u05D9",
         alPnei, 0},
        {"marks on one letter only", u"\u05D1\u05BC\u05B5\u05D9\u05DF", bein, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ResetAppState();
        appState.settings.fontSettings.letterBase = LetterBaseUnicode;
        StoreSearchBoxText(c.box.c_str());
        const TextHit hit = FindInText(text, 0);
        if (c.matched.empty()) {
            EXPECT_TRUE(SearchStringMarks().empty());
            EXPECT_EQ(hit.length, c.length);
            EXPECT_LT(hit.position, described + 16);
            continue;
        }
        EXPECT_FALSE(SearchStringMarks().empty());
        const std::size_t at = bytes.find(c.matched);
        ASSERT_NE(at, std::string::npos);
        EXPECT_EQ(hit.position, at + c.matched.size() - 1);
        EXPECT_EQ(hit.length, c.matched.size());
    }
    for (const std::u16string box : {
             std::u16string(u"\u05D1\u05B4"),                                // no bet with hiriq
             std::u16string(u"\u05D1\u05BC\u05B5\u05D9\u05DF\u05B0"),        // a mark too many
             std::u16string(u"\u05D0\u05B1\u05DC\u05B9\u05D4\u05D9\u05DD"),  // a mark too few
             std::u16string(u"\u05E2\u05B7\u05DC\u05E4\u05BC\u05B0"),        // the maqaf left out
         }) {
        ResetAppState();
        appState.settings.fontSettings.letterBase = LetterBaseUnicode;
        StoreSearchBoxText(box.c_str());
        EXPECT_FALSE(FindInText(text, 0)) << box.size();
    }
}

// The marks are kept only where the stored string is their text's form
// without them; another letter base keeps none.
TEST(SearchBoxText, MarksAreKeptBesideTheStoredString) {
    const std::u16string pointed = u"\u05E2\u05B7\u05DC\u05BE\u05E4\u05BC\u05B0\u05E0\u05B5\u05D9";
    ResetAppState();
    appState.settings.fontSettings.letterBase = LetterBaseUnicode;
    StoreSearchBoxText(pointed.c_str());
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(appState.settings.searchString)),
              StoredPattern(u"\u05E2\u05DC \u05E4\u05E0\u05D9"));
    EXPECT_EQ(SearchStringMarks(), pointed);
    EXPECT_EQ(SearchBoxText(), pointed);
    appState.settings.fontSettings.letterBase = LetterBaseCodePage;
    EXPECT_EQ(SearchBoxText(), InLetterBase(u"\u05E2\u05DC \u05E4\u05E0\u05D9", LetterBaseCodePage))
        << "the code page's letters take no marks";
    StoreSearchBoxText(SearchBoxText().c_str());
    EXPECT_EQ(appState.settings.searchMarks[0], 0);
    appState.settings.fontSettings.letterBase = LetterBaseUnicode;
    StoreSearchBoxText(pointed.c_str());
    appState.settings.searchString[0] = 'a';  // stored by other means
    EXPECT_TRUE(SearchStringMarks().empty());
    StoreSearchBoxText(u"\u05D0\u05D1");
    EXPECT_EQ(appState.settings.searchMarks[0], 0) << "a string without marks";
}

// After a hit the walk goes on in reading order: up the logical-form record,
// then into the next record; Find All's walk gives the same hits.
TEST(FindInText, HitsFollowInReadingOrderAcrossBothForms) {
    const ArticleText text = MakeArticle({{0xBF, 0xB1,
                                           "\x01\x01"
                                           "3.1 x 3.1"},
                                          {0xB1, 0, "y 1.3 BA"}});
    const std::string pattern = StoredPattern(u"3.1");
    const std::int32_t length = PatternLength(Bytes(pattern));
    std::vector<std::uint32_t> stepped;
    for (std::uint32_t limit = 0;;) {
        const TextHit hit = FindInText(text, limit, Bytes(pattern), length);
        if (!hit) {
            break;
        }
        stepped.push_back(hit.position);
        limit = LimitAfterHit(text, hit.position - hit.length + 1);
    }
    EXPECT_EQ(stepped, (std::vector<std::uint32_t>{6, 12, 20}));
    struct Collect : HitReceiver {
        bool TakeHit(const ParagraphRecord&, const TextHit& hit) override {
            positions.push_back(hit.position);
            return true;
        }
        std::vector<std::uint32_t> positions;
    } collect;
    ForEachHitInText(text, Bytes(pattern), length, &collect);
    EXPECT_EQ(collect.positions, stepped);
}

TEST(FindInText, EmptyRulesHoldNoText) {
    const std::string ab = "ab";
    // A well-formed empty rule, then a paragraph with the hit.
    const ArticleText rule = MakeArticle({{0x07, 0, ""}, {0x11, 0, "ab"}});
    EXPECT_EQ(FindInText(rule, 0, Bytes(ab), 2).position, 6u);
    // A rule with layout byte 0 but text after it: the layout goes on right
    // after its first text byte and never shows that text, so no hit is
    // found there.
    const ArticleText odd = MakeRawArticle(std::string("\x07\0ab\0\0\0", 7));
    EXPECT_FALSE(FindInText(odd, 0, Bytes(ab), 2));
}

TEST(FindInText, SearchStringIsReadUpToItsZeroAndNoFurther) {
    ResetAppState();
    const ArticleText text = TwoRecords();
    std::memset(appState.settings.searchString, 'a', SearchStringCapacity);  // no zero at all
    EXPECT_EQ(PatternLength(appState.settings.searchString), 33);
    EXPECT_FALSE(FindInText(text, 0));
    std::memcpy(appState.settings.searchString, "y\0", 2);
    EXPECT_EQ(FindInText(text, 0).position, 6u);
}

TEST(FindInText, LimitAfterHitContinuesInReadingOrder) {
    const ArticleText text = TwoRecords();
    const struct {
        const char* name;
        std::uint32_t hitStart;
        std::uint32_t limit;
    } cases[] = {
        {"inside a record: the byte below the hit", 7, 6},
        {"the hit ends its paragraph: the next record", 2, 10},
        {"the last paragraph's end: the end mark", 12, 15},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LimitAfterHit(text, c.hitStart), c.limit) << c.name;
    }
}

// Search Again from each hit, as F3 steps through one article: the hits'
// [start, end) in order, then nothing. A last text cut without its zero is
// searched as if it had one, and the steps move on just the same.
TEST(FindInText, SearchAgainMovesOnWithOrWithoutTheLastZero) {
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"terminated", std::string("\xB1\0xax\0\xB1\0ayy\0\0\0\0", 15)},
        {"last text cut", std::string("\xB1\0xax\0\xB1\0ayy", 11)},
        {"last text cut after its hit", std::string("\xB1\0xax\0\xB1\0a", 9)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ArticleText text = MakeRawArticle(c.bytes);
        std::vector<std::pair<std::uint32_t, std::uint32_t>> hits;
        std::uint32_t limit = 0;
        for (int step = 0; step < 4; ++step) {
            const TextHit hit = FindInText(text, limit, Bytes("a"), 1);
            if (!hit) {
                break;
            }
            const std::uint32_t start = hit.position - hit.length + 1;
            hits.emplace_back(start, hit.position + 1);
            limit = LimitAfterHit(text, start);
        }
        EXPECT_EQ(hits, (std::vector<std::pair<std::uint32_t, std::uint32_t>>{{3, 4}, {8, 9}}));
    }
}

TEST(ToStoredText, LettersSpacesAndOtherUnits) {
    const struct {
        const char* name;
        std::u16string text;
        std::int32_t letterBase;
        std::string stored;
    } cases[] = {
        {"Unicode letters", u"\u05D0\u05D1\u05EA", LetterBaseUnicode, "ab{"},
        {"code page letters", u"\u00E0\u00E1\u00FA", LetterBaseCodePage, "ab{"},
        {"Unicode letters with the code page base", u"\u05D0", LetterBaseCodePage, "\xD0"},
        {"a run of spaces is one space", u"\u05D0   \u05D1", LetterBaseUnicode, "a b"},
        {"single spaces at the ends stay", u" \u05D0 ", LetterBaseUnicode, " a "},
        {"Latin a is the first letter's code", u"a", LetterBaseUnicode, "a"},
        {"digits and wildcards as they are", u"1?*", LetterBaseUnicode, "1?*"},
        {"above 0xFF: the low byte", u"\u0441", LetterBaseUnicode, "\x41"},
        {"cut at 33 bytes", std::u16string(40, u'\u05D2'), LetterBaseUnicode, std::string(33, 'c')},
    };
    for (const auto& c : cases) {
        std::uint8_t out[SearchStringCapacity];
        std::memset(out, 0xEE, sizeof out);
        ToStoredText(c.text.c_str(), c.letterBase, out);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(out)), c.stored) << c.name;
    }
}

TEST(SearchBoxText, ReadingOrderInTheBoxVisualOrderStored) {
    const struct {
        const char* name;
        std::u16string box;  // reading order, as the box shows it (Unicode letters)
        std::string stored;  // visual order
        std::u16string shownAgain;
        bool latinTyped;  // base 0x61 cannot tell Latin letters from its own
    } cases[] = {
        {"alef then bet", u"\u05D0\u05D1", "ba", u"\u05D0\u05D1", false},
        {"tav is a letter, not a brace", u"\u05D0\u05EA\u05D1", "b{a", u"\u05D0\u05EA\u05D1",
         false},
        {"a word", u"\u05E9\u05DC\u05D5\u05DD", "nfmz", u"\u05E9\u05DC\u05D5\u05DD", false},
        {"digits keep their order", u"\u05D0 12", "12 a", u"\u05D0 12", false},
        {"wildcards", u"\u05D0?\u05D1*", "*b?a", u"\u05D0?\u05D1*", false},
        // Stored Latin letters are letter codes: they come back as Hebrew.
        {"Latin typed with the mapping off", u"tc", "tc", u"\u05D2\u05E3", true},
    };
    for (const std::int32_t base : {LetterBaseUnicode, LetterBaseCodePage, LetterBaseStored}) {
        for (const bool reverse : {false, true}) {
            for (const auto& c : cases) {
                if (c.latinTyped && base == LetterBaseStored) {
                    continue;
                }
                SCOPED_TRACE(std::string(c.name) + ", letter base " + std::to_string(base) +
                             (reverse ? ", Reverse on" : ""));
                ResetAppState();
                appState.settings.fontSettings.letterBase = base;
                appState.settings.flags = DefaultFlags | (reverse ? FlagReverse : 0);
                StoreSearchBoxText(InLetterBase(c.box, base).c_str());
                EXPECT_EQ(
                    std::string(reinterpret_cast<const char*>(appState.settings.searchString)),
                    c.stored);
                EXPECT_EQ(SearchBoxText(), InLetterBase(c.shownAgain, base));
                EXPECT_EQ(appState.settings.flags, DefaultFlags | (reverse ? FlagReverse : 0));
            }
        }
    }
}

}  // namespace

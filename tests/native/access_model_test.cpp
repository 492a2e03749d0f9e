// What screen readers are told: the reading text of stored records, the
// article on the screen as a document, the chooser's tree as an outline,
// the keyboard picture's keys, and when a change is announced.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "access/article_model.h"
#include "access/keyboard_model.h"
#include "access/outline_model.h"
#include "access/reading_text.h"
#include "output/export_text.h"
#include "search/hebrew_keys.h"
#include "tests/native/support/chooser_fixture.h"
#include "tests/native/support/view_fixture.h"
#include "view/layout.h"

namespace {

// Passes the size along, so that a zero inside `stored` gets as far as ReadingText and the case
// that stops at a zero tests the function, not this helper.
std::u16string Reading(const std::string& stored, std::uint8_t style) {
    return ReadingText(reinterpret_cast<const std::uint8_t*>(stored.data()),
                       static_cast<std::int32_t>(stored.size()), style);
}

// Splits at CR LF pairs only. A pair at the very end closes the last line without adding a blank
// one, while two pairs in a row do give a blank line between them.
std::vector<std::u16string> SplitLines(const std::u16string& text) {
    std::vector<std::u16string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(u"\r\n", start);
        if (end == std::u16string::npos) {
            end = text.size();
        }
        lines.push_back(text.substr(start, end - start));
        // After a last line without CR LF this lands past the size, which ends the loop.
        start = end + 2;
    }
    return lines;
}

// Words of a text, for comparisons that do not care where lines break.
std::u16string Words(const std::u16string& text) {
    std::u16string words;
    for (char16_t c : text) {
        const bool space = c == u' ' || c == u'\r' || c == u'\n';
        // A run of blanks and line ends becomes one blank; at the start it is dropped, as there is
        // no word yet to separate.
        if (space) {
            if (!words.empty() && words.back() != u' ') {
                words.push_back(u' ');
            }
        } else {
            words.push_back(c);
        }
    }
    // Runs were already collapsed, so at most one blank is left at the end and one pop is enough.
    if (!words.empty() && words.back() == u' ') {
        words.pop_back();
    }
    return words;
}

// --- reading text ---

class ReadingTextTest : public SurfaceFixture {};

TEST_F(ReadingTextTest, VisualOrderComesOutInReadingOrderAsUnicode) {
    // In these stored bytes a is alef, b is bet and so on up to { for tav, the 27th. Visual order
    // stores the first letter last, so "cba" reads alef, bet, gimel. Numbers and Latin runs keep
    // their own direction while the rest turns round: "ba .12" begins with 12, not 21. Brackets
    // swap shape as they turn, or "(c)" would read with both facing outwards. Style 0x81 is read
    // in the order stored.
    const struct {
        const char* what;
        std::string stored;
        std::uint8_t style;
        std::int32_t letterBase;
        std::uint32_t reverse;
        std::u16string read;
    } cases[] = {
        {"letters reversed", "cba", 0x11, LetterBaseUnicode, 0, u"\u05D0\u05D1\u05D2"},
        {"label number kept", "ba .12", 0x31, LetterBaseUnicode, 0, u"12. \u05D0\u05D1"},
        {"brackets mirrored", "(c) ba", 0xB2, LetterBaseUnicode, 0, u"\u05D0\u05D1 (\u05D2)"},
        {"Latin run kept", "{AB", 0x11, LetterBaseUnicode, 0, u"AB\u05EA"},
        {"code page letters still Unicode", "ba", 0x11, LetterBaseCodePage, 0, u"\u05D0\u05D1"},
        {"stored letters still Unicode", "ba", 0x11, LetterBaseStored, 0, u"\u05D0\u05D1"},
        {"Reverse changes nothing", "ba 34", 0x11, LetterBaseUnicode, FlagReverse,
         u"34 \u05D0\u05D1"},
        {"logical order as stored", "ab 12", 0x81, LetterBaseUnicode, 0, u"ab 12"},
        {"stops at a zero", std::string("ba\0c", 4), 0x11, LetterBaseUnicode, 0, u"\u05D0\u05D1"},
        {"nothing", "", 0x11, LetterBaseUnicode, 0, u""},
    };
    for (const auto& c : cases) {
        // These are global settings, not arguments of ReadingText: the expected text is Unicode
        // letters in reading order whatever the two of them say.
        appState.settings.fontSettings.letterBase = c.letterBase;
        appState.settings.flags = DefaultFlags | c.reverse;
        EXPECT_EQ(Reading(c.stored, c.style), c.read) << c.what;
        // Reading leaves no trace: the shared converter must be in LetterBaseStored afterwards
        // even where the settings ask for another letter base, and the Reverse flag must still be
        // as the case set it.
        EXPECT_EQ(displayConverter.mode, LetterBaseStored) << c.what;
        EXPECT_EQ(appState.settings.flags, DefaultFlags | c.reverse) << c.what;
    }
}

TEST_F(ReadingTextTest, TrimsSpacesAtBothEnds) {
    EXPECT_EQ(TrimSpaces(u"  a b  "), u"a b");
    EXPECT_EQ(TrimSpaces(u"   "), u"");
    EXPECT_EQ(TrimSpaces(u"a"), u"a");
}

// --- the article ---

// Heading, subheading, a long body paragraph, a rule, numbered paragraphs
// with labels, a logical-order line: the kinds of record of the book.
const std::vector<RecordSpec> SampleArticle = {
    {0xD1, 0x00, "cba dcb"},
    {0xD2, 0x00, "gfe"},
    {0xB1, 0x00, "onm lkj ihg fed cba 2016 zyx wvu tsr qpo nml kji hgf edc"},
    {0xC7, 0xAC, ""},
    {0xB2, 0x40, "fed cba .12"},
    {0xB2, 0x40, "(kji) hgf edc ba .3"},
    {0x81, 0x00, "Page 12"},
};

// Supplies the expected side of the comparisons: the lines as laid out, read straight from the
// view's text without going through DescribeArticle.
class ArticleModelTest : public ViewFixture {
  protected:
    // Every text line of the layout, as its reading text.
    std::vector<std::u16string> TextLines() const {
        std::vector<std::u16string> texts;
        for (const LineEntry& line : Lines()) {
            if (!IsRuleStyle(line.style)) {
                texts.push_back(DescribeLineAt(line));
            }
        }
        return texts;
    }
    // The expected reading of one laid-out line. Label and text are separate stretches of
    // view->text, so they are read apart, trimmed and joined by a single blank; padding in the
    // stored bytes then makes no difference. The label comes first although it is drawn at the
    // right of Hebrew text.
    std::u16string DescribeLineAt(const LineEntry& line) const {
        const LineStretches shown = ShownStretches(view->text, line);
        std::u16string read;
        if (shown.labelCount > 0) {
            read = TrimSpaces(ReadingText(view->text.data() + shown.labelStart, shown.labelCount,
                                          line.style)) +
                   u" ";
        }
        return read + TrimSpaces(ReadingText(view->text.data() + shown.textStart, shown.textCount,
                                             line.style));
    }
};

// With the whole article on the screen the value is the export text in
// reading order: one line per paragraph, rules and blank lines left out.
TEST_F(ArticleModelTest, ValueIsTheArticleInReadingOrderAtEveryWidth) {
    // Copied into a string within the same expression, because the temporary that get() is called
    // on is gone at the end of it.
    const std::u16string exported =
        std::u16string(MakeArticleExport(MakeArticle(SampleArticle)).get());
    std::vector<std::u16string> paragraphs;
    for (const std::u16string& line : SplitLines(exported)) {
        const std::u16string words = Words(line);
        // Blank lines and lines of nothing but dashes are dropped, since the value has no line for
        // them. Of the seven records the rule goes, which leaves six paragraphs.
        if (!words.empty() && words.find_first_not_of(u'-') != std::u16string::npos) {
            paragraphs.push_back(words);
        }
    }
    ASSERT_EQ(paragraphs.size(), 6u);
    // The height of 2000 keeps the whole article on the screen at all four widths. A narrow view
    // breaks a paragraph into more lines, which changes the number of children but must not change
    // the value.
    for (const std::int32_t width : {120, 200, 400, 900}) {
        MakeView(width, 2000);
        ASSERT_EQ(Layout(SampleArticle), 0);
        const AccessTree tree = DescribeArticle(view);
        EXPECT_EQ(tree.self.role, AccessRole::Document);
        // The name is the 0xD1 heading alone, without the subheading: the stored "cba dcb" turned
        // round is "bcd abc", in Hebrew letters.
        EXPECT_EQ(tree.self.name, u"\u05D1\u05D2\u05D3 \u05D0\u05D1\u05D2") << width;
        const std::vector<std::u16string> lines = SplitLines(tree.self.value);
        ASSERT_EQ(lines.size(), paragraphs.size()) << width;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i], paragraphs[i]) << "width " << width << " paragraph " << i;
        }
        EXPECT_EQ(tree.children.size(), TextLines().size()) << width;
    }
}

TEST_F(ArticleModelTest, ChildrenAreTheTextLinesDrawnWithTheirPlaces) {
    MakeView(200, 2000);
    ASSERT_EQ(Layout(SampleArticle), 0);
    const AccessTree tree = DescribeArticle(view);
    const std::vector<LineEntry> lines = Lines();
    std::size_t child = 0;
    // Follows the drawing down the page, so that an item's top can be checked against the heights
    // of all the lines above it.
    std::int32_t y = 0;
    for (const LineEntry& line : lines) {
        if (!IsRuleStyle(line.style)) {
            ASSERT_LT(child, tree.children.size());
            const AccessItem& item = tree.children[child++];
            EXPECT_EQ(item.role, AccessRole::StaticText);
            EXPECT_EQ(item.name, DescribeLineAt(line));
            EXPECT_EQ(item.place.top, y);
            EXPECT_EQ(item.place.height, line.height);
            EXPECT_EQ(item.place.left, line.x);  // Hebrew: the label is right of the text
            EXPECT_EQ(item.place.width, line.width + line.labelWidth);
        }
        // Outside the test for rules on purpose: a rule has no child but still takes up height,
        // and the lines under it would be expected too high without it. A line can also count for
        // more than one row.
        y += line.height * RowsOfLine(line);
    }
    // Catches children left over after the last text line, which the loop would not notice.
    EXPECT_EQ(child, tree.children.size());
    // The numbered paragraph reads its label first.
    EXPECT_NE(tree.self.value.find(u"12. \u05D0\u05D1\u05D2 \u05D3\u05D4\u05D5"),
              std::u16string::npos);
    // The brackets of the stored "(kji)" have to open and close the right way round once the
    // letters are turned.
    EXPECT_NE(tree.self.value.find(u"3. \u05D0\u05D1 \u05D2\u05D3\u05D4 \u05D5\u05D6\u05D7 "
                                   u"(\u05D8\u05D9\u05DA)"),
              std::u16string::npos);
    // The year stands between Hebrew words and must come out as 2016, not 6102, with the words on
    // both sides in reading order.
    EXPECT_NE(tree.self.value.find(u"\u05E7\u05E8\u05E9 2016 \u05D0\u05D1\u05D2"),
              std::u16string::npos);
}

// Logical-form paragraphs are told as they are stored, marks and all, one
// line of the value per paragraph however many lines they take; each line
// is a child with its place, the label first.
TEST_F(ArticleModelTest, LogicalFormLinesAreToldWithTheirMarks) {
    // Two letters and three marks, ten bytes of UTF-8 for five characters; `word` below is the
    // same sequence in UTF-16, so a lost or reordered mark shows up as a difference.
    const std::string pointed = "\xD7\x91\xD6\xB0\xD6\xBC\xD7\xA8\xD6\xB5";  // בְּרֵ
    MakeView(60, 2000);
    // The literals are split after the two leading bytes because a hex escape takes in all the hex
    // digits that follow: joined, the 12 of the label, or the letter a further down, would become
    // part of the escape. Those two bytes are not told as text. The view is only 60 wide to force
    // the first paragraph onto two lines.
    ASSERT_EQ(Layout({{0xBF, 0xB2,
                       "\x01\x02"
                       "12. " +
                           pointed + " " + pointed + " iPhone"},
                      {0xC7, 0xAC, ""},
                      {0x9F, 0x81,
                       "\x01\x01"
                       "a \xE2\x98\x85"}}),
              0);
    const AccessTree tree = DescribeArticle(view);
    const std::u16string word = u"\u05D1\u05B0\u05BC\u05E8\u05B5";
    EXPECT_EQ(tree.self.name, u"") << "no heading";
    ASSERT_EQ(Layout({{0xDF, 0xD1, "\x01\x01" + pointed}, {0xB1, 0, "ba"}}), 0);
    EXPECT_EQ(DescribeArticle(view).self.name, word) << "a heading in the logical form";
    // The same records again, so that Lines() below belongs to the layout `tree` was taken from.
    // The tree holds its own strings and is not touched by the heading laid out in between.
    ASSERT_EQ(Layout({{0xBF, 0xB2,
                       "\x01\x02"
                       "12. " +
                           pointed + " " + pointed + " iPhone"},
                      {0xC7, 0xAC, ""},
                      {0x9F, 0x81,
                       "\x01\x01"
                       "a \xE2\x98\x85"}}),
              0);
    // Both paragraphs end in CR LF, the last one too; the wrapped paragraph stays on one line and
    // the rule between them adds nothing.
    EXPECT_EQ(tree.self.value, u"12. " + word + u" " + word + u" iPhone\r\na \u2605\r\n");
    const std::vector<LineEntry> lines = Lines();
    ASSERT_EQ(lines.size(), 4u);  // two lines of the paragraph, the rule, the line of signs
    // One fewer than the lines, because the rule is not a child.
    ASSERT_EQ(tree.children.size(), 3u);
    EXPECT_EQ(tree.children[0].name, u"12. " + word + u" " + word);
    EXPECT_EQ(tree.children[0].place.left, lines[0].x);  // the label right of the text
    EXPECT_EQ(tree.children[0].place.width, lines[0].width + lines[0].labelWidth);
    EXPECT_EQ(tree.children[1].name, u"iPhone");
    EXPECT_EQ(tree.children[2].name, u"a \u2605");
    EXPECT_EQ(tree.children[2].place.left, 0);
}

// Only the lines drawn whole from topRow are on the screen; after a page the
// text goes on where the previous screen stopped.
TEST_F(ArticleModelTest, OnlyTheScreenFromTheTopRow) {
    // The tall view supplies the full list of lines to compare with. The short one below must have
    // the same width, or the lines would break elsewhere and their texts would not match.
    MakeView(120, 2000);
    ASSERT_EQ(Layout(SampleArticle), 0);
    const std::vector<std::u16string> all = TextLines();
    ASSERT_GT(all.size(), 8u);
    MakeView(120, 95);  // 4 rows of 20 and a part of one
    ASSERT_EQ(Layout(SampleArticle), 0);
    // Page by page as Page Down goes: each screen shows consecutive lines of
    // the article, and together they show all of them.
    std::vector<bool> shown(all.size(), false);
    std::size_t screens = 0;
    // Drawn before the loop because the loop scrolls by view->rowsDrawn.
    DrawView(view, true);
    // Goes on until ScrollView answers 1. The limit on screens stops the test should that answer
    // never come, since a page that moves on shows at least one new line.
    for (int result = 0; result != 1 && screens < all.size(); ++screens) {
        const AccessTree tree = DescribeArticle(view);
        ASSERT_FALSE(tree.children.empty()) << "top row " << view->topRow;
        std::size_t at = 0;
        // Finds where in the article this screen begins by the text of its first child; a line
        // repeated in the sample would be taken for its first occurrence.
        while (at < all.size() && all[at] != tree.children.front().name) {
            ++at;
        }
        for (const AccessItem& item : tree.children) {
            // With rows of 20 the fourth ends at 80 and the fifth would end at 100, beyond the 95
            // visible, so the partly drawn row must not be told.
            EXPECT_LE(item.place.top + item.place.height, 95);
            ASSERT_LT(at, all.size());
            EXPECT_EQ(item.name, all[at]) << "top row " << view->topRow;
            shown[at++] = true;
        }
        // Scrolls by as many rows as were drawn, so the next screen starts right after the last
        // whole line and no line is skipped between two pages.
        result = ScrollView(view, view->rowsDrawn, 1, true);
    }
    EXPECT_GT(screens, 2u);
    for (std::size_t i = 0; i < all.size(); ++i) {
        EXPECT_TRUE(shown[i]) << "line " << i << " never on the screen";
    }
}

TEST_F(ArticleModelTest, NoViewOrTextIsAnEmptyDocument) {
    const AccessTree none = DescribeArticle(nullptr);
    EXPECT_EQ(none.self.role, AccessRole::Document);
    EXPECT_TRUE(none.self.name.empty());
    EXPECT_TRUE(none.children.empty());
    // A view that exists but has had no article laid out in it.
    MakeView(200, 200);
    const AccessTree empty = DescribeArticle(view);
    EXPECT_TRUE(empty.self.value.empty());
    EXPECT_TRUE(empty.children.empty());
}

TEST(ScreenChangeTest, NewArticleRenamesAnyOtherChangeRevalues) {
    ScreenMark base;
    base.present = true;
    base.article = 5;
    base.topRow = 10;
    base.lineCount = 40;
    base.width = 500;
    base.height = 300;
    base.fontKey = 77;
    // Copies `base` and lets the caller alter the copy, so that a case differs from the starting
    // screen in one field only and shows what that field alone causes.
    const auto with = [&](auto change) {
        ScreenMark mark = base;
        change(mark);
        return mark;
    };
    // A different article changes both name and value; a scroll, resize, relayout or font change
    // leaves the name and changes only the value. A first screen counts as a new article, while a
    // view that has gone is announced as neither, there being nothing left to read.
    const struct {
        const char* what;
        ScreenMark before;
        ScreenMark after;
        bool name;
        bool value;
    } cases[] = {
        {"nothing", base, base, false, false},
        {"another article", base, with([](ScreenMark& m) { m.article = 6; }), true, true},
        {"a page down", base, with([](ScreenMark& m) { m.topRow = 20; }), false, true},
        {"a resize", base, with([](ScreenMark& m) { m.width = 400; }), false, true},
        {"a taller window", base, with([](ScreenMark& m) { m.height = 600; }), false, true},
        {"a relayout", base, with([](ScreenMark& m) { m.lineCount = 41; }), false, true},
        {"another font", base, with([](ScreenMark& m) { m.fontKey = 78; }), false, true},
        {"the first screen", ScreenMark{}, base, true, true},
        {"the view gone", base, ScreenMark{}, false, false},
    };
    for (const auto& c : cases) {
        const ScreenChange change = CompareScreens(c.before, c.after);
        EXPECT_EQ(change.name, c.name) << c.what;
        EXPECT_EQ(change.value, c.value) << c.what;
    }
}

TEST_F(ArticleModelTest, MarkFollowsTheView) {
    MakeView(200, 100);
    ASSERT_EQ(Layout(SampleArticle), 0);
    const ScreenMark first = MarkScreen(view, 3);
    EXPECT_TRUE(first.present);
    // Moves the top row under the same article number, so only the value may differ. The article
    // number comes from the caller, not the view: passing 4 instead of 3 is enough to change the
    // name.
    ScrollView(view, 2, 0, true);
    EXPECT_TRUE(CompareScreens(first, MarkScreen(view, 3)).value);
    EXPECT_FALSE(CompareScreens(first, MarkScreen(view, 3)).name);
    EXPECT_TRUE(CompareScreens(first, MarkScreen(view, 4)).name);
    EXPECT_FALSE(MarkScreen(nullptr, 3).present);
}

// --- the chooser ---

// A section of three articles, one with a title that takes two rows, and a
// second closed section, in an area 200 pixels wide; article 7 revealed
// (with the article after it).
class OutlineModelTest : public ChooserFixture {
  protected:
    // The base fixture is set up first, as LayOutSample builds on it.
    void SetUp() override {
        ChooserFixture::SetUp();
        LayOutSample(300);
    }

    // A height of 300 has room for all the rows; 60 is too little and makes the area scroll.
    void LayOutSample(std::int32_t height) {
        MakeView(200, height);
        ASSERT_EQ(Layout(TocBytes({{0x8001, SectionStyle, 1, "abcd"},
                                   {0x4007, ArticleStyle, 2, "efg"},
                                   {0x4008, ArticleStyle, 2, "hij klm nop qrs tuv"},
                                   {0x4009, ArticleStyle, 2, "wxy"},
                                   {0x8002, SectionStyle, 1, "zyx"},
                                   {0x400A, ArticleStyle, 2, "onm"}})),
                  0);
        // The order matters: revealing the article decides which rows there are, the scroll limit
        // is worked out from those rows, and DrawToc comes last because the outline tells only of
        // rows that were drawn.
        RevealArticle(view, 7);
        ComputeMaxTop(view);
        DrawToc(view, true);
    }

    std::vector<std::u16string> Names(const AccessTree& tree) const {
        std::vector<std::u16string> names;
        for (const AccessItem& item : tree.children) {
            names.push_back(item.name);
        }
        return names;
    }
};

// Titles are written the same way here and in the TocBytes records, so the expected and the stored
// text can be compared by eye.
std::u16string Letters(const std::string& reading) {
    return Hebrew(reading);
}

TEST_F(OutlineModelTest, OneItemPerEntryDrawnWithItsWholeTitleAndState) {
    // Index 1 is the entry's second row. Without it the checks of the joined place below would
    // have nothing to join.
    ASSERT_GT(RowOf(0x4008, 1), 0) << "the long title should take two rows";
    // Article 8 is the one selected, although article 7 was revealed; focus is a separate matter
    // and lies on the first entry drawn.
    const AccessTree tree = DescribeChooser(view, 8);
    EXPECT_EQ(tree.self.role, AccessRole::Outline);
    EXPECT_EQ(tree.self.name, u"Table of contents");
    // The closed section shows no article of its own, and revealing article 7 brought only the
    // next one with it, so neither "wxy" nor "onm" is expected. The long title counts once, whole,
    // despite its two rows.
    const std::vector<std::u16string> expected = {Letters("abcd"), Letters("efg"),
                                                  Letters("hij klm nop qrs tuv"), Letters("zyx")};
    EXPECT_EQ(Names(tree), expected);
    ASSERT_EQ(tree.children.size(), 4u);
    // `has` lists bits that must be set and `lacks` bits that must be clear; a bit in neither mask
    // is left unchecked.
    const struct {
        std::size_t child;
        std::uint32_t has;
        std::uint32_t lacks;
        char16_t level;
    } states[] = {
        // Revealed, not opened: the section still shows its plus.
        {0, AccessCollapsed | AccessFocused, AccessExpanded | AccessSelected, u'1'},
        {1, AccessFocusable, AccessFocused | AccessSelected | AccessExpanded, u'2'},
        {2, AccessSelected, AccessFocused | AccessExpanded | AccessCollapsed, u'2'},
        {3, AccessCollapsed, AccessExpanded | AccessFocused, u'1'},
    };
    for (const auto& s : states) {
        const AccessItem& item = tree.children[s.child];
        EXPECT_EQ(item.role, AccessRole::OutlineItem);
        EXPECT_EQ(item.state & s.has, s.has) << s.child;
        EXPECT_EQ(item.state & s.lacks, 0u) << s.child;
        // An outline item's value is its depth as a digit: 1 for a section, 2 for an article.
        EXPECT_EQ(item.value, std::u16string(1, s.level)) << s.child;
    }
    // Children are counted from 1 here, so this is children[0], the item with the focused state.
    EXPECT_EQ(tree.focusedChild, 1);
    // The two-row entry covers both its rows.
    const TocRow& first = view->rows[RowOf(0x4008)];
    const TocRow& second = view->rows[RowOf(0x4008, 1)];
    const AccessPlace& place = tree.children[2].place;
    EXPECT_EQ(place.height, first.height + second.height);
    // The rows can start at different places, so the joined place begins at the leftmost of the
    // two.
    EXPECT_EQ(place.left, std::min(first.x, second.x));
    EXPECT_EQ(place.top, tree.children[1].place.top + tree.children[1].place.height);
}

TEST_F(OutlineModelTest, FollowsScrollingAndOpening) {
    LayOutSample(60);
    // Without room to scroll, ScrollToc would change nothing and the checks after it would mean
    // little.
    ASSERT_GT(view->maxTopRow, 0);
    const OutlineMark top = MarkChooser(view);
    ScrollToc(view, 1);
    const AccessTree scrolled = DescribeChooser(view, 8);
    ASSERT_FALSE(scrolled.children.empty());
    // One row down, the section has left the screen and its first article is on top; the focus
    // moves to it, since it goes with the top entry.
    EXPECT_EQ(scrolled.children.front().name, Letters("efg"));
    EXPECT_NE(scrolled.children.front().state & AccessFocused, 0u);
    EXPECT_TRUE(CompareOutlines(top, MarkChooser(view)).focus);

    // Starts afresh, so that opening the section is the only difference between the two marks.
    LayOutSample(300);
    const OutlineMark closed = MarkChooser(view);
    ToggleSection(view, RowOf(0x8002));
    const OutlineChange toggled = CompareOutlines(closed, MarkChooser(view));
    // Opening the lower section adds an entry but leaves the top one in place, so the order is
    // reported as changed and the focus is not.
    EXPECT_TRUE(toggled.reorder);
    EXPECT_FALSE(toggled.focus);
    const AccessTree open = DescribeChooser(view, 8);
    // The four entries of before plus the one article of the opened section, which comes last.
    ASSERT_EQ(open.children.size(), 5u);
    EXPECT_EQ(open.children[4].name, Letters("onm"));
    EXPECT_NE(open.children[3].state & AccessExpanded, 0u);
    EXPECT_FALSE(CompareOutlines(MarkChooser(view), MarkChooser(view)).focus);
    // A mark that was never taken from a view differs from a real one, so the first outline shown
    // announces its focus.
    EXPECT_TRUE(CompareOutlines(OutlineMark{}, MarkChooser(view)).focus);
    EXPECT_TRUE(DescribeChooser(nullptr, 8).children.empty());
}

// Only the rows DrawToc drew: a short area shows the first entries.
TEST_F(OutlineModelTest, OnlyTheRowsDrawn) {
    MakeView(200, 50);
    ASSERT_EQ(Layout(TocBytes({{0x8001, SectionStyle, 1, "abcd"},
                               {0x4007, ArticleStyle, 2, "efg"},
                               {0x4008, ArticleStyle, 2, "hij"}})),
              0);
    RevealArticle(view, 7);
    DrawToc(view, true);
    const AccessTree tree = DescribeChooser(view, 7);
    // Rows and children can be compared one to one only because the three titles here are short; a
    // title of two rows would make one child of two rows.
    EXPECT_EQ(static_cast<std::int32_t>(tree.children.size()), view->rowsDrawn);
    for (const AccessItem& item : tree.children) {
        EXPECT_LE(item.place.top + item.place.height, 50);
    }
}

// --- the keyboard ---

TEST(KeyboardModelTest, OnePushButtonPerKeyNamedByItsLetter) {
    const AccessTree tree = DescribeKeyboard(KeyboardWidth, KeyboardHeight);
    ASSERT_EQ(tree.children.size(), static_cast<std::size_t>(KeyboardKeyCount));
    EXPECT_EQ(tree.children[0].name, u"\u05D0");  // alef, top right
    EXPECT_EQ(tree.children[26].name, u"\u05EA");
    // Children 0 to 26 are the 27 letters, final forms included, in the order of their Unicode
    // values; the space bar follows as the 28th and is named by a word.
    EXPECT_EQ(tree.children[27].name, u"Space");
    for (std::size_t i = 0; i < tree.children.size(); ++i) {
        const AccessItem& key = tree.children[i];
        // KeyOfChild counts from 1, one more than the index into `children`.
        const int number = KeyOfChild(static_cast<int>(i + 1));
        EXPECT_EQ(key.role, AccessRole::PushButton);
        EXPECT_EQ(key.defaultAction, u"Press");
        if (number != KeyboardSpaceBar) {
            EXPECT_EQ(key.name, std::u16string(1, KeyboardKeyCharacter(number, LetterBaseUnicode)));
        }
        // Every corner of the place is that key under the picture's hit test.
        const AccessPlace& p = key.place;
        // Needed before the corners are tried: with a width of zero, left + width - 1 would lie in
        // the neighbouring key.
        ASSERT_GT(p.width, 0) << i;
        // Left plus width is the first pixel outside the place, so the last one inside is one
        // less; the same holds for top and height.
        for (const auto& [x, y] : {std::pair{p.left, p.top}, std::pair{p.left + p.width - 1, p.top},
                                   std::pair{p.left, p.top + p.height - 1},
                                   std::pair{p.left + p.width - 1, p.top + p.height - 1}}) {
            EXPECT_EQ(KeyboardKeyAt(x, y), number) << "child " << i + 1;
        }
    }
    // Alef is at the top right.
    EXPECT_EQ(tree.children[0].place.top, 0);
    EXPECT_GT(tree.children[0].place.left, tree.children[1].place.left);
    // Child 0 is not a key, and 29 is one past the 28 keys.
    EXPECT_EQ(KeyOfChild(0), NoKeyboardKey);
    EXPECT_EQ(KeyOfChild(29), NoKeyboardKey);
}

// Stretched to a DPI the places are where the shown picture's hit test
// finds each key.
TEST(KeyboardModelTest, PlacesFollowTheShownPicture) {
    const AccessTree own = DescribeKeyboard(KeyboardWidth, KeyboardHeight);
    // Twice the size scales exactly; one and a half times can leave fractions, which the
    // whole-number division cuts off.
    for (const auto& [w, h] : {std::pair{2 * KeyboardWidth, 2 * KeyboardHeight},
                               std::pair{KeyboardWidth * 3 / 2, KeyboardHeight * 3 / 2}}) {
        const AccessTree shown = DescribeKeyboard(w, h);
        for (std::size_t i = 0; i < shown.children.size(); ++i) {
            const AccessPlace& p = shown.children[i].place;
            const int number = KeyOfChild(static_cast<int>(i + 1));
            // Two opposite corners stand for the whole place: with both on the right key, a place
            // that has slipped or grown into a neighbour is found.
            EXPECT_EQ(ShownKeyboardKeyAt(p.left, p.top, w, h), number) << i;
            EXPECT_EQ(ShownKeyboardKeyAt(p.left + p.width - 1, p.top + p.height - 1, w, h), number)
                << i;
            // About the picture's own cell, scaled.
            const AccessPlace& a = own.children[i].place;
            // Scaled edges are whole pixels, so a small difference is allowed. A size lies between
            // two such edges and can be off by both, hence its wider margin.
            EXPECT_NEAR(p.left, a.left * w / KeyboardWidth, 2) << i;
            EXPECT_NEAR(p.width, a.width * w / KeyboardWidth, 3) << i;
            EXPECT_NEAR(p.height, a.height * h / KeyboardHeight, 3) << i;
        }
    }
}

}  // namespace

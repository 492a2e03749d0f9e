#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/native/support/chooser_fixture.h"

namespace {

using ChooserTreeTest = ChooserFixture;

// The id of the section that holds `article` in a table of contents.
std::uint16_t SectionOf(const std::string& toc, std::uint16_t article) {
    ArticleText text = MakeRawArticle(toc);
    std::uint16_t section = 0;
    for (auto e = ReadTocEntry(text.data(), text.length, 0); e;
         e = ReadTocEntry(text.data(), text.length, e->nextOffset)) {
        if ((e->id & TocSectionBit) != 0) {
            section = e->id;
        } else if (e->id == TocArticleBit + article) {
            return section;
        }
    }
    return 0;
}

std::vector<std::uint16_t> SectionIds(const std::string& toc) {
    std::vector<std::uint16_t> ids;
    ArticleText text = MakeRawArticle(toc);
    for (auto e = ReadTocEntry(text.data(), text.length, 0); e;
         e = ReadTocEntry(text.data(), text.length, e->nextOffset)) {
        if ((e->id & TocSectionBit) != 0) {
            ids.push_back(e->id);
        }
    }
    return ids;
}

struct RevealCase {
    const char* name;
    std::uint16_t article;
    std::vector<std::uint16_t> bookmarks;
};

class RevealArticleTest : public ChooserFixture, public testing::WithParamInterface<RevealCase> {};

// The sample book: the ten sections, then what the case reveals.
TEST_P(RevealArticleTest, ShowsTheArticleTheNextOneAndThePath) {
    const RevealCase& c = GetParam();
    MakeView(400, 600);
    std::vector<std::uint16_t> entries = c.bookmarks;
    entries.push_back(0);
    BookmarkList list{static_cast<std::uint16_t>(c.bookmarks.size()), entries.data()};
    ArticleText text = AddBookmarkSection(MakeRawArticle(SampleToc()), list);
    ASSERT_EQ(LayoutToc(view, &text, true), 0);
    RevealArticle(view, c.article);

    const std::vector<std::uint16_t> sections = SectionIds(SampleToc());
    ASSERT_EQ(sections.size(), 10u);
    std::vector<std::uint16_t> expected;
    const bool bookmarked =
        std::find(c.bookmarks.begin(), c.bookmarks.end(), c.article) != c.bookmarks.end();
    if (!c.bookmarks.empty()) {
        expected.push_back(BookmarksHeaderId);
        for (std::uint16_t n : c.bookmarks) {
            expected.push_back(static_cast<std::uint16_t>(TocArticleBit + n));
        }
    }
    const std::uint16_t holder = SectionOf(SampleToc(), c.article);
    for (std::uint16_t id : sections) {
        expected.push_back(id);
        if (id == holder && !bookmarked) {
            expected.push_back(static_cast<std::uint16_t>(TocArticleBit + c.article));
            if (c.article < 292) {
                expected.push_back(static_cast<std::uint16_t>(TocArticleBit + c.article + 1));
            }
        }
    }
    EXPECT_EQ(ShownIds(), expected);
    // The holding section keeps its plus box.
    EXPECT_EQ(view->rows[RowOf(holder)].style & TocOpen, 0);
    std::uint16_t shownRows = 0;
    for (const TocRow& row : Rows()) {
        shownRows += (row.style & TocShown) != 0;
    }
    EXPECT_EQ(view->visibleRows, shownRows);
}

INSTANTIATE_TEST_SUITE_P(Book, RevealArticleTest,
                         testing::Values(RevealCase{"Article30", 30, {}},
                                         RevealCase{"Bookmarked", 30, {40, 30}},
                                         RevealCase{"LastArticle", 292, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Section A (open) with three articles, the second in two rows; section B
// (closed) with one hidden article.
const std::vector<TocSpec> TwoSections = {
    {0xBFFE, 0xC1, 1, "aaaa"}, {0x4001, 0x81, 2, "bbbb"}, {0x4002, 0x81, 2, "cccc dddd"},
    {0x4003, 0x81, 2, "eeee"}, {0xBFFA, 0x81, 1, "ffff"}, {0x4004, 0x01, 2, "gggg"},
};

TEST_F(ChooserTreeTest, ToggleSectionClosesAndOpensItsRows) {
    MakeView(100, 400);  // "cccc dddd" takes two 10-pixel rows of 74 pixels
    ASSERT_EQ(Layout(TocBytes(TwoSections)), 0);
    ASSERT_EQ(view->tableRows, 7);
    ASSERT_EQ(view->visibleRows, 6);
    struct Step {
        std::uint16_t section;
        int visibleRows;
        bool open;
    } steps[] = {
        {0xBFFE, 1 + 0 + 1, false},  // close A: four rows go
        {0xBFFE, 6, true},           // open A: all four again
        {0xBFFA, 7, true},           // open B: its article
        {0xBFFA, 6, false},
    };
    for (const Step& step : steps) {
        const int row = RowOf(step.section);
        EXPECT_EQ(ToggleSection(view, row), -(step.section & 0x3FFF));
        EXPECT_EQ(view->visibleRows, step.visibleRows);
        EXPECT_EQ((view->rows[row].style & TocOpen) != 0, step.open);
        EXPECT_FALSE(surface.CallsOf(DrawKind::Fill).empty()) << "repainted";
        surface.calls.clear();
    }
}

// A book of 16,383 articles numbers its sections by order: section 0xBFFE's
// low bits are article 16,382's number, and the section still opens onto it.
TEST_F(ChooserTreeTest, ASectionOpensOntoTheArticleOfItsLowBits) {
    const std::vector<TocSpec> big = {{0xBFFE, 0x81, 1, "aaaa"},
                                      {0x7FFE, 0x01, 2, "bbbb"},
                                      {0x7FFF, 0x01, 2, "cccc"},
                                      {0xBFFD, 0x81, 1, "dddd"},
                                      {0x7FFD, 0x01, 2, "eeee"}};
    MakeView(200, 400);
    ASSERT_EQ(Layout(TocBytes(big)), 0);
    for (const std::uint16_t section : {0xBFFE, 0xBFFD}) {
        EXPECT_EQ(ToggleSection(view, RowOf(section)), -(section & 0x3FFF));
    }
    EXPECT_EQ(ShownIds(), (std::vector<std::uint16_t>{0xBFFE, 0x7FFE, 0x7FFF, 0xBFFD, 0x7FFD}));
    ToggleSection(view, RowOf(0xBFFE));
    EXPECT_EQ(ShownIds(), (std::vector<std::uint16_t>{0xBFFE, 0xBFFD, 0x7FFD}));
}

TEST_F(ChooserTreeTest, OpeningShowsOnlyDirectChildren) {
    const std::vector<TocSpec> nested = {
        {0xBFFE, 0x81, 1, "aaaa"}, {0x8003, 0x01, 2, "bbbb"}, {0x4001, 0x01, 3, "cccc"}};
    MakeView(200, 400);
    ASSERT_EQ(Layout(TocBytes(nested)), 0);
    ToggleSection(view, 0);
    EXPECT_EQ(ShownIds(), (std::vector<std::uint16_t>{0xBFFE, 0x8003}));
    ToggleSection(view, 1);
    ToggleSection(view, 0);  // closing hides grandchildren too
    EXPECT_EQ(ShownIds(), (std::vector<std::uint16_t>{0xBFFE}));
    EXPECT_EQ(view->visibleRows, 1);
}

TEST_F(ChooserTreeTest, TreeStateSurvivesALayoutAtAnotherWidth) {
    MakeView(400, 600);
    std::uint16_t entries[] = {30, 40, 0};
    BookmarkList list{2, entries};
    ArticleText text = AddBookmarkSection(MakeRawArticle(SampleToc()), list);
    ASSERT_EQ(LayoutToc(view, &text, true), 0);
    RevealArticle(view, 50);
    const std::uint16_t holder = SectionOf(SampleToc(), 30);
    ToggleSection(view, RowOf(holder));             // article 30 now shown twice
    ToggleSection(view, RowOf(BookmarksHeaderId));  // closed; restoring opens it again
    const std::vector<std::uint16_t> shownBefore = ShownIds();

    SavedTreeState saved = SaveTreeState(view);
    ASSERT_NE(saved, nullptr);
    ASSERT_EQ(ResizeChooserView(view, 90, 300), 0);  // narrower: titles take more rows
    EXPECT_GT(view->tableRows, 302 + 3);
    ASSERT_EQ(RestoreTreeState(view, saved.get()), 0);

    std::vector<std::uint16_t> expected = shownBefore;
    expected.insert(expected.begin() + 1, {0x4000 + 30, 0x4000 + 40});
    EXPECT_EQ(ShownIds(), expected);
    for (const TocRow& row : Rows()) {
        // Every row of a shown entry is shown again, not only its first.
        if (std::find(expected.begin(), expected.end(), row.id) != expected.end()) {
            EXPECT_NE(row.style & TocShown, 0) << std::hex << row.id;
        }
    }
    const int copy = RowOf(0x4000 + 30);
    EXPECT_NE(view->rows[copy].style & TocShown, 0);
    int own = copy;
    while (view->rows[own].id == 0x4000 + 30) {
        ++own;
    }
    own = std::find_if(view->rows + own, view->rows + view->tableRows,
                       [](const TocRow& r) { return r.id == 0x4000 + 30; }) -
          view->rows;
    ASSERT_LT(own, view->tableRows);
    EXPECT_NE(view->rows[own].style & TocShown, 0) << "the entry in its section";
    EXPECT_NE(view->rows[RowOf(holder)].style & TocOpen, 0);
    EXPECT_NE(view->rows[RowOf(BookmarksHeaderId)].style & TocOpen, 0);
    std::uint16_t shownRows = 0;
    for (const TocRow& row : Rows()) {
        shownRows += (row.style & TocShown) != 0;
    }
    EXPECT_EQ(view->visibleRows, shownRows);
}

TEST_F(ChooserTreeTest, NothingToSaveOrRestoreWithoutAText) {
    MakeView(100, 100);
    EXPECT_EQ(SaveTreeState(view), nullptr);
    TreeStatePair pairs[] = {{0xBFFE, 0x40}, {0, 0}};
    EXPECT_EQ(RestoreTreeState(view, pairs), -1);
    RevealArticle(view, 5);
    EXPECT_EQ(view->visibleRows, 0);
}

struct MaxTopCase {
    const char* name;
    int sections;  // shown 25-pixel rows
    std::int32_t height;
    int maxTop;
};

class ComputeMaxTopTest : public ChooserFixture, public testing::WithParamInterface<MaxTopCase> {};

TEST_P(ComputeMaxTopTest, LastRowFullyInside) {
    const MaxTopCase& c = GetParam();
    std::vector<TocSpec> entries;
    for (int i = 0; i < c.sections; ++i) {
        entries.push_back({static_cast<std::uint16_t>(0xBFFE - i), SectionStyle, 1, "ab"});
    }
    entries.push_back({0x4001, ArticleStyle, 2, "hidden"});
    MakeView(200, c.height);
    ASSERT_EQ(Layout(TocBytes(entries)), 0);
    EXPECT_EQ(ComputeMaxTop(view), c.maxTop);
    EXPECT_EQ(view->maxTopRow, c.maxTop < 0 ? 0 : c.maxTop);
}

INSTANTIATE_TEST_SUITE_P(Heights, ComputeMaxTopTest,
                         testing::Values(MaxTopCase{"AllFit", 4, 100, 0},
                                         MaxTopCase{"FourOfTen", 10, 100, 6},
                                         MaxTopCase{"PartialRowDoesNotCount", 10, 124, 6},
                                         MaxTopCase{"NoneFits", 3, 10, 3},
                                         MaxTopCase{"NothingShown", 0, 100, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

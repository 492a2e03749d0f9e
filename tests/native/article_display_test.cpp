// Putting an article on the screen view: the first layout at the saved row,
// and every later change of article from its first row.
#include "app/article_display.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/app_state.h"
#include "content/resource_source.h"
#include "tests/native/support/resource_record.h"
#include "tests/native/support/test_surface.h"
#include "view/text_view.h"

namespace {

// One right-aligned paragraph (style 0x21, layout 0) of `words` words.
std::vector<std::uint8_t> Article(int words) {
    std::vector<std::uint8_t> text = {0x21, 0x00};
    for (int i = 0; i < words; ++i) {
        // The number makes words differ and the blank gives the layout a place to break lines.
        const std::string word = "word" + std::to_string(i) + " ";
        text.insert(text.end(), word.begin(), word.end());
    }
    text.push_back(0);
    return text;
}

class ArticleDisplayTest : public testing::Test {
  protected:
    void SetUp() override {
        ResetAppState();
        // Article 2 has more words than article 1, so it takes more lines. No article 3 is stored;
        // the tests use that number for a load that fails.
        for (const auto& [article, words] : {std::pair{1, 200}, std::pair{2, 300}}) {
            const std::vector<std::uint8_t> text = Article(words);
            book_.Put(static_cast<std::uint16_t>(1000 + article),
                      ResourceRecord(LiteralStream(text), static_cast<std::uint16_t>(text.size()),
                                     static_cast<std::uint16_t>(article),
                                     static_cast<std::uint16_t>(article)));
        }
        previous_ = SetResourceSource(&book_);
        const SurfaceRect area{10, 30, 410, 330};
        view_ = CreateTextView(&surface_, &area, appState.settings.fontSettings,
                               ScreenViewLineCapacity);
        ASSERT_NE(view_, nullptr);
    }
    void TearDown() override {
        // The view is destroyed while the book its text came from is still installed; the source
        // is put back before book_ goes with the fixture.
        DestroyTextView(view_, true);
        SetResourceSource(previous_);
        ResetAppState();
    }

    TestSurface surface_;
    MemoryResourceSource book_;
    ResourceSource* previous_ = nullptr;
    TextView* view_ = nullptr;
};

TEST_F(ArticleDisplayTest, FirstLayoutReopensAtTheSavedRow) {
    // The article and row are read from the settings, so both must be set before the call.
    appState.settings.currentArticle = 2;
    appState.settings.lastPosition = 5;
    EXPECT_EQ(LayOutFirstArticle(view_), 0);
    EXPECT_TRUE(view_->text);
    // Row 5 counts from 0 and needs at least six lines; with fewer, the check of the top row would
    // not mean anything.
    EXPECT_GT(view_->lineCount, 5);
    EXPECT_EQ(view_->topRow, 5);
}

TEST_F(ArticleDisplayTest, FirstLayoutOfAMissingArticleLeavesTheViewEmpty) {
    appState.settings.currentArticle = 3;
    appState.settings.lastPosition = 5;
    // The result is 0 when the article was laid out and 1 when it could not be loaded.
    EXPECT_EQ(LayOutFirstArticle(view_), 1);
    EXPECT_FALSE(view_->text);
    EXPECT_EQ(view_->lineCount, 0);
}

TEST_F(ArticleDisplayTest, ChangesStartAtTheFirstRowAndFailuresChangeNothing) {
    appState.settings.currentArticle = 2;
    appState.settings.lastPosition = 4;
    ASSERT_EQ(LayOutFirstArticle(view_), 0);
    // Copied now because the next load overwrites the view's count.
    const std::uint16_t article2Lines = view_->lineCount;

    EXPECT_EQ(LoadArticleIntoView(view_, 1), 0);
    EXPECT_EQ(appState.settings.currentArticle, 1);
    EXPECT_EQ(appState.settings.lastPosition, 0);
    EXPECT_EQ(view_->topRow, 0);
    EXPECT_LT(view_->lineCount, article2Lines);
    // Kept only to compare addresses: after a failed load the view must hold this very text, not
    // an equal copy. It must not be read through once another load succeeds.
    const std::uint8_t* shown = view_->text.data();
    const std::uint16_t lines = view_->lineCount;

    // A missing article: the number goes back and the view keeps its text.
    view_->topRow = 3;
    // The top row was moved to 3 first, so a failed load that went back to the start would be
    // noticed.
    EXPECT_EQ(LoadArticleIntoView(view_, 3), 1);
    EXPECT_EQ(appState.settings.currentArticle, 1);
    EXPECT_EQ(view_->text.data(), shown);
    EXPECT_EQ(view_->lineCount, lines);
    EXPECT_EQ(view_->topRow, 3);

    // The article already shown is loaded again, from its first row.
    EXPECT_EQ(LoadArticleIntoView(view_, 1), 0);
    // The row goes from 3 back to 0 although the article number is the same, so loading the shown
    // article is not skipped.
    EXPECT_EQ(view_->topRow, 0);
    EXPECT_EQ(view_->lineCount, lines);
}

TEST_F(ArticleDisplayTest, WithoutAViewOnlyTheNumberChanges) {
    appState.settings.currentArticle = 1;
    EXPECT_EQ(LoadArticleIntoView(nullptr, 2), 0);
    EXPECT_EQ(appState.settings.currentArticle, 2);
    // Even with no view to fill, a missing article is reported as 1, and the number stays at the 2
    // set by the call before.
    EXPECT_EQ(LoadArticleIntoView(nullptr, 3), 1);
    EXPECT_EQ(appState.settings.currentArticle, 2);
}

}  // namespace

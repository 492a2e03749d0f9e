// LoadArticle on the test executable's own RT_RCDATA resources.
#include "content/load_article.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <fstream>
#include <iterator>
#include <string>

#include "base/message_box_win.h"
#include "content/module_resources_win.h"
#include "content/uncompress.h"
#include "tests/win/support/dialog_watcher.h"

namespace {

// Loads articles by number from resources built into the test program and compares them with the
// fixture files they should equal. The fixture installs its own resource source for each test.
// Failures are checked by their error codes and, for a damaged stream, by the message box that
// appears.
std::string FixtureText(int resource) {
    std::ifstream in(std::string(FIXTURE_BOOK_DIR) + "/" + std::to_string(resource) + ".txt",
                     std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class ModuleBookTest : public testing::Test {
  protected:
    // The earlier source is kept and put back afterwards, or the global pointer would outlive the
    // fixture's member.
    void SetUp() override { previous_ = SetResourceSource(&resources_); }
    void TearDown() override { SetResourceSource(previous_); }

    ModuleResourceSource resources_{GetModuleHandleW(nullptr)};
    ResourceSource* previous_ = nullptr;
};

TEST_F(ModuleBookTest, LoadsArticlesAndTheTableOfContents) {
    for (int article : {1, 2, 150, 292, 31767}) {
        std::int32_t error = 0;
        const ArticleText text = LoadArticle(article, &error);
        ASSERT_TRUE(text) << article << " error " << error;
        const std::string expected = FixtureText(1000 + article);
        ASSERT_FALSE(expected.empty()) << "fixture file for " << article;
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(text.data()), text.length), expected)
            << article;
        // The text is followed by a zero byte that its length does not count.
        EXPECT_EQ(text.data()[text.length], 0);
    }
}

TEST_F(ModuleBookTest, MissingAndBelowOne) {
    std::int32_t error = 0;
    EXPECT_FALSE(LoadArticle(293, &error));
    EXPECT_EQ(error, ErrorNoResource);
    // A missing article sets the error; a number below one must leave it alone, so 42 has to
    // survive both calls.
    error = 42;
    EXPECT_FALSE(LoadArticle(0, &error));
    EXPECT_FALSE(LoadArticle(-5, &error));
    EXPECT_EQ(error, 42);
}

TEST_F(ModuleBookTest, CorruptStreamShowsTheRealMessageBox) {
    Win32MessagePresenter presenter;
    MessagePresenter* previous = SetMessagePresenter(&presenter);
    // Must exist before the load, which does not return until the box is closed.
    DialogWatcher watcher(IDOK);
    std::int32_t error = 0;
    const ArticleText text = LoadArticle(291, &error);
    const SeenDialog seen = watcher.Result();
    // Put back before the assertions, since a failing ASSERT leaves the test and destroys the
    // local presenter.
    SetMessagePresenter(previous);
    EXPECT_FALSE(text);
    EXPECT_EQ(error, ErrorBadStream);
    ASSERT_TRUE(seen.found) << "no message box appeared";
    EXPECT_EQ(seen.text, L"UnCompress() buffer error!");
    EXPECT_EQ(seen.caption, L"Error") << "the system's default caption";
}

}  // namespace

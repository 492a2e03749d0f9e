#include "content/load_article.h"

#include <gtest/gtest.h>

#include <string>

#include "content/uncompress.h"
#include "tests/native/support/recording_presenter.h"
#include "tests/native/support/resource_record.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Text(const std::string& s) {
    return Bytes(s.begin(), s.end());
}

std::string AsString(const ArticleText& text) {
    return std::string(reinterpret_cast<const char*>(text.data()), text.length);
}

// A small book: articles 1 and 292, the table of contents, and broken records.
class LoadArticleTest : public testing::Test {
  protected:
    void SetUp() override {
        book.Put(1001, ResourceRecord(LiteralStream(Text("first")), 5, 1, 1));
        book.Put(1292, ResourceRecord(LiteralStream(Text("last")), 4, 292, 292));
        book.Put(32767, ResourceRecord(LiteralStream(Text("contents")), 8, 1, 255));
        previous = SetResourceSource(&book);
    }
    void TearDown() override { SetResourceSource(previous); }

    MemoryResourceSource book;
    ResourceSource* previous = nullptr;
};

TEST_F(LoadArticleTest, FindsArticlesAndTheTableOfContentsByNumber) {
    const struct {
        int article;
        std::string text;
    } cases[] = {{1, "first"}, {292, "last"}, {31767, "contents"}};
    for (const auto& c : cases) {
        std::int32_t error = 0;
        const ArticleText text = LoadArticle(c.article, &error);
        ASSERT_TRUE(text) << c.article;
        EXPECT_EQ(AsString(text), c.text);
        EXPECT_EQ(error, 0);
    }
}

TEST_F(LoadArticleTest, NumbersBelowOneLeaveTheErrorCodeAlone) {
    for (int article : {0, -1, -1000}) {
        std::int32_t error = 77;
        EXPECT_FALSE(LoadArticle(article, &error));
        EXPECT_EQ(error, 77) << article;
    }
}

TEST_F(LoadArticleTest, IdentifierIsTruncatedToSixteenBits) {
    // 65536 + 1 + 1000 truncates to 1001.
    EXPECT_EQ(AsString(LoadArticle(65537, nullptr)), "first");
}

struct HeaderCase {
    const char* name;
    int article;  // 2 unless the case is about a missing resource
    Bytes resource;
    bool present;
    std::int32_t error;
};

void PrintTo(const HeaderCase& c, std::ostream* os) {
    *os << c.name;
}

Bytes Header(std::uint16_t recordLength, std::uint16_t compressed, std::uint16_t uncompressed,
             Bytes stream = {'a', 'b', 'c'}) {
    Bytes r(10 + stream.size() + 4, 0);
    const std::uint16_t fields[] = {recordLength, 2, 2, compressed, uncompressed};
    for (int i = 0; i < 5; ++i) {
        r[2 * i] = static_cast<std::uint8_t>(fields[i] >> 8);
        r[2 * i + 1] = static_cast<std::uint8_t>(fields[i]);
    }
    for (std::size_t i = 0; i < stream.size(); ++i)
        r[10 + i] = stream[i];
    return r;
}

class HeaderCheckTest : public LoadArticleTest, public testing::WithParamInterface<HeaderCase> {};

TEST_P(HeaderCheckTest, RejectsWithItsCode) {
    const HeaderCase& c = GetParam();
    if (c.present)
        book.Put(1002, c.resource);
    RecordingPresenter presenter;
    std::int32_t error = 0;
    EXPECT_FALSE(LoadArticle(c.article, &error));
    EXPECT_EQ(error, c.error);
    EXPECT_EQ(presenter.shown.size(), c.error == ErrorBadStream ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Records, HeaderCheckTest,
    testing::Values(
        HeaderCase{"NoResourceFor293", 293, {}, false, ErrorNoResource},
        HeaderCase{"EmptyResource", 2, {}, true, ErrorUnloadable},
        HeaderCase{"RecordLengthFour", 2, Header(4, 3, 3), true, ErrorBadRecord},
        HeaderCase{"RecordLengthZero", 2, Header(0, 3, 3), true, ErrorBadRecord},
        HeaderCase{"CompressedLengthZero", 2, Header(11, 0, 3), true, ErrorBadRecord},
        HeaderCase{"UncompressedLengthZero", 2, Header(11, 3, 0), true, ErrorNoText},
        HeaderCase{"ShorterThanItsHeader", 2, Bytes{0, 11, 0, 2, 0}, true, ErrorBadRecord},
        HeaderCase{"StreamLongerThanTheResource", 2, Header(108, 100, 50), true, ErrorBadStream},
        HeaderCase{"CorruptStream", 2, Header(11, 3, 9), true, ErrorBadStream}),
    [](const testing::TestParamInfo<HeaderCase>& info) { return std::string(info.param.name); });

TEST_F(LoadArticleTest, RecordLengthFiveIsEnoughAndNumbersAAndBAreIgnored) {
    book.Put(1003, Header(5, 3, 3));
    EXPECT_EQ(AsString(LoadArticle(3, nullptr)), "abc");
}

TEST(LoadArticleWithoutSource, ReportsNoResource) {
    ResourceSource* previous = SetResourceSource(nullptr);
    std::int32_t error = 0;
    EXPECT_FALSE(LoadArticle(1, &error));
    EXPECT_EQ(error, ErrorNoResource);
    SetResourceSource(previous);
}

}  // namespace

// The status bar's texts: the article of the book's count, the section that
// holds it (found in the table of contents) and how far the screen is in.
#include "app/reading_status.h"

#include <gtest/gtest.h>

#include "tests/native/support/chooser_fixture.h"

namespace {

TEST(ReadingStatus, ArticleCountAndProgress) {
    const struct {
        std::uint16_t article;
        int count;
        std::uint16_t topRow, maxTopRow;
        std::u16string articleText, progress;
    } cases[] = {
        {12, 292, 0, 300, u"Article 12 of 292", u"0%"},
        {12, 292, 102, 300, u"Article 12 of 292", u"34%"},
        {1, 16383, 299, 300, u"Article 1 of 16383", u"99%"},
        {292, 292, 300, 300, u"Article 292 of 292", u"100%"},
        {5, 292, 0, 0, u"Article 5 of 292", u"100%"},       // the article fits the screen
        {5, 292, 65535, 10, u"Article 5 of 292", u"100%"},  // a row past the last top row
    };
    for (const auto& c : cases) {
        const ReadingStatus status =
            MakeReadingStatus(c.article, c.count, u"x", c.topRow, c.maxTopRow);
        EXPECT_EQ(status.article, c.articleText);
        EXPECT_EQ(status.progress, c.progress) << c.topRow << " of " << c.maxTopRow;
        EXPECT_EQ(status.section, u"x");
    }
}

// Reading-order letter codes as Unicode Hebrew.
std::u16string Letters(const std::string& codes) {
    std::u16string text;
    for (char c : codes) {
        text += static_cast<char16_t>(0x5D0 + (c - 'a'));
    }
    return text;
}

TEST(SectionTitleOf, TheNearestSectionAboveTheArticle) {
    const ArticleText toc = MakeRawArticle(TocBytes({
        {0x4001, ArticleStyle, 0, "ab"},  // before any section
        {0x8001, SectionStyle, 0, "abc"},
        {0x4002, ArticleStyle, 1, "de"},
        {0x8002, SectionStyle, 1, "fgh"},
        {0x4003, ArticleStyle, 2, "ij"},
        {0x4004, ArticleStyle, 1, "kl"},  // back in the outer section
        {0x8003, SectionStyle, 0, "mno"},
        {0x4005, ArticleStyle, 1, "pq"},
    }));
    const struct {
        std::uint16_t article;
        std::u16string section;
    } cases[] = {
        {1, u""},
        {2, Letters("abc")},
        {3, Letters("fgh")},
        {4, Letters("abc")},
        {5, Letters("mno")},
        {6, u""},  // no entry
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SectionTitleOf(toc, c.article), c.section) << "article " << c.article;
    }
    EXPECT_EQ(SectionTitleOf(ArticleText{}, 2), u"");
}

TEST(SectionTitleOf, EveryArticleOfTheSampleBookHasItsSection) {
    const ArticleText toc = MakeRawArticle(SampleToc());
    for (std::uint16_t article = 1; article <= 292; ++article) {
        EXPECT_FALSE(SectionTitleOf(toc, article).empty()) << article;
    }
}

}  // namespace

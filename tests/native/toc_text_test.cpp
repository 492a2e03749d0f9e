#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chooser/toc_text.h"
#include "tests/native/support/chooser_fixture.h"

namespace {

const std::vector<TocSpec> SmallToc = {
    {0xBFFE, SectionStyle, 1, "abc"},       {0x4001, ArticleStyle, 2, "first one"},
    {0x4005, ArticleStyle, 2, "fifth"},     {0xBFFB, SectionStyle, 1, "def"},
    {0x4011, ArticleStyle, 2, "seventeen"},
};

const TocSpec Header = {0x8877, 0xC1, 1, "uyij"};  // stored "jiyu"

struct BookmarkCase {
    const char* name;
    bool hasList;
    std::vector<std::uint16_t> numbers;
    std::uint16_t count;           // the list's count (may disagree with numbers)
    std::vector<TocSpec> section;  // empty: the text unchanged
};

class AddBookmarkSectionTest : public testing::TestWithParam<BookmarkCase> {};

TEST_P(AddBookmarkSectionTest, BuildsTheCombinedText) {
    const BookmarkCase& c = GetParam();
    std::vector<std::uint16_t> entries = c.numbers;
    entries.push_back(0);
    BookmarkList list{c.count, c.hasList ? entries.data() : nullptr};
    const std::string toc = TocBytes(SmallToc);
    ArticleText combined = AddBookmarkSection(MakeRawArticle(toc), list);
    std::string expected = toc;
    if (!c.section.empty()) {
        expected = TocBytes(c.section, false) + toc;
    }
    EXPECT_EQ(BytesOf(combined), expected);
    EXPECT_EQ(combined.data()[combined.length], 0);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, AddBookmarkSectionTest,
    testing::Values(
        BookmarkCase{"NoList", false, {}, 0, {}}, BookmarkCase{"CountZero", true, {17}, 0, {}},
        BookmarkCase{"InListOrder",
                     true,
                     {17, 5},
                     2,
                     {Header, {0x4011, 0x81, 2, "seventeen"}, {0x4005, 0x81, 2, "fifth"}}},
        BookmarkCase{"UnknownSkipped", true, {300, 5}, 2, {Header, {0x4005, 0x81, 2, "fifth"}}},
        // 0x7FFE would make 0x4000 + n the first section's id.
        BookmarkCase{"OnlyUnknown", true, {300, 0x7FFE, 2}, 3, {Header}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AddBookmarkSection, WithoutATableTheSectionStandsAlone) {
    std::uint16_t entries[] = {5, 0};
    BookmarkList list{1, entries};
    ArticleText combined = AddBookmarkSection(ArticleText{}, list);
    EXPECT_EQ(BytesOf(combined), TocBytes({Header}));
}

// The combined text passes 65,535 bytes (a book of 16,383 articles has a
// table of contents longer than that): every copy is kept, in order, and
// the table follows whole.
TEST(AddBookmarkSection, KeepsEveryCopyPastSixteenBits) {
    std::vector<std::uint16_t> entries(6000, 17);
    entries.push_back(0);
    BookmarkList list{6000, entries.data()};
    ArticleText combined = AddBookmarkSection(MakeRawArticle(TocBytes(SmallToc)), list);
    // Each copy of "seventeen" takes 14 bytes.
    const std::string toc = TocBytes(SmallToc);
    EXPECT_EQ(combined.length, 9 + 6000 * 14 + toc.size());
    EXPECT_EQ(BytesOf(combined).substr(combined.length - toc.size()), toc);
    std::size_t copies = 0;
    std::uint32_t lastOffset = 0;
    for (auto e = ReadTocEntry(combined.data(), combined.length, 0); e;
         e = ReadTocEntry(combined.data(), combined.length, e->nextOffset)) {
        copies += e->style == BookmarkCopyStyle && e->id == TocArticleBit + 17;
        lastOffset = e->offset;
    }
    EXPECT_EQ(copies, 6000u);
    EXPECT_GT(lastOffset, 0xFFFFu);
}

struct EntryCase {
    const char* name;
    std::string bytes;
    std::vector<std::uint16_t> titleLengths;  // of the entries found
};

class ReadTocEntryTest : public testing::TestWithParam<EntryCase> {};

// Damaged texts end the walk inside the buffer.
TEST_P(ReadTocEntryTest, StopsInsideTheText) {
    const EntryCase& c = GetParam();
    ArticleText text = MakeRawArticle(c.bytes);
    std::vector<std::uint16_t> lengths;
    for (auto e = ReadTocEntry(text.data(), text.length, 0); e;
         e = ReadTocEntry(text.data(), text.length, e->nextOffset)) {
        ASSERT_LE(e->titleOffset + e->titleLength, text.length);
        lengths.push_back(e->titleLength);
    }
    EXPECT_EQ(lengths, c.titleLengths);
    EXPECT_LE(TocEntriesLength(text.data(), text.length), text.length);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ReadTocEntryTest,
    testing::Values(EntryCase{"Whole", TocBytes(SmallToc), {3, 9, 5, 3, 9}},
                    EntryCase{"NoEndRecord", TocBytes(SmallToc, false), {3, 9, 5, 3, 9}},
                    EntryCase{"TitleWithoutZero",
                              std::string("\x01\x40\x01\x02"
                                          "abc",
                                          7),
                              {3}},
                    EntryCase{"HeaderCut", std::string("\x01\x40\x01", 3), {}},
                    EntryCase{"Empty", std::string(), {}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// A 65,535-byte text whose last entry ends at the very end: the walk ends
// there instead of wrapping to the first entry.
TEST(ReadTocEntry, WalkEndsAtTheSixteenBitLimit) {
    std::string bytes = TocBytes({{0xBFFE, SectionStyle, 1, "abc"}}, false);
    const std::size_t title = 0xFFFF - bytes.size() - 5;
    bytes += TocBytes({{0x4001, ArticleStyle, 2, std::string(title, 'a')}}, false);
    ASSERT_EQ(bytes.size(), 0xFFFFu);
    ArticleText text = MakeRawArticle(bytes);
    int entries = 0;
    for (auto e = ReadTocEntry(text.data(), text.length, 0); e && entries < 3;
         e = ReadTocEntry(text.data(), text.length, e->nextOffset)) {
        ++entries;
    }
    EXPECT_EQ(entries, 2);
    EXPECT_EQ(TocEntriesLength(text.data(), text.length), 0xFFFF);
}

}  // namespace

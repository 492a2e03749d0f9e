// Titles of the table of contents in the logical form: which titles bookc
// keeps in visual order, the bytes of a logical title, the reader's title
// in reading order, a damaged title, and the chooser's rows of one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "access/outline_model.h"
#include "app/reading_status.h"
#include "chooser/toc_text.h"
#include "content/logical_record.h"
#include "tests/native/support/chooser_fixture.h"
#include "tools/book_source.h"
#include "tools/book_texts.h"
#include "tools/utf8.h"

namespace {

using namespace std::string_literals;

const std::string Identity =
    "@title A Book\n@short-title Book\n@publisher Press\n@version 1.0\n@copyright (c) Press\n";

// The table of contents bookc builds for one section and one article.
std::string CompiledToc(const std::string& section, const std::string& article) {
    std::vector<Diagnostic> errors;
    const BookSource book = ParseBookSource(
        "@section " + section + "\n@article " + article + "\nא\n" + Identity, errors);
    EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors[0].message);
    return BuildTableOfContentsText(book);
}

std::u16string Utf16(const std::string& utf8) {
    std::u32string codes;
    std::size_t bad = 0;
    EXPECT_TRUE(DecodeUtf8(utf8, codes, bad)) << utf8;
    return std::u16string(codes.begin(), codes.end());
}

struct TitleCase {
    const char* title;
    bool logical;  // stored in the logical form
};

// Titles that the visual-order form shows as written stay in it; the rest
// need the logical form.
const TitleCase Titles[] = {
    {"מספרים ומילים", false}, {"פרק 12", false}, {"(ABC) ספר", false}, {"בְּרֵאשִׁית", true},  // niqqud
    {"בְּרֵאשִׁ֖ית", true},          // and cantillation
    {"עַל־פני", true},          // maqaf
    {"ד״ר כהן", true},         // gershayim
    {"פרק א׳", true},          // geresh
    {"הטלפון iPhone", true},   // small Latin letters
    {"המספר 3.14", true},      // a number with a point
    {"שנים 1948-1950", true},  // and with a dash
    {"Привет", true},          // another script
};

TEST(LogicalTitle, BookcKeepsVisualOrderWhereItIsExactAndTheReaderReadsBothBack) {
    for (const TitleCase& c : Titles) {
        const std::string toc = CompiledToc(c.title, c.title);
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(toc.data());
        const auto length = static_cast<std::uint16_t>(toc.size());
        const auto section = ReadTocEntry(bytes, length, 0);
        ASSERT_TRUE(section) << c.title;
        const auto article = ReadTocEntry(bytes, length, section->nextOffset);
        ASSERT_TRUE(article) << c.title;
        EXPECT_FALSE(ReadTocEntry(bytes, length, article->nextOffset)) << "the end record";
        const struct {
            const TocEntry& entry;
            std::uint8_t style;
            std::uint8_t level;
        } read[] = {{*section, 0x8C, 1}, {*article, 0x01, 2}};
        for (const auto& r : read) {
            EXPECT_EQ(r.entry.logical, c.logical) << c.title;
            EXPECT_EQ(r.entry.style, r.style) << "the entry's own style: " << c.title;
            EXPECT_EQ(r.entry.level, r.level) << c.title;
            EXPECT_EQ(TocTitleText(bytes, r.entry), Utf16(c.title)) << c.title;
        }
        if (c.logical) {
            // The mark with the shown and open bits, the level, the own style,
            // the reading order in UTF-8.
            const std::string utf8 = std::string(c.title) + '\0';
            EXPECT_EQ(toc.substr(2, section->nextOffset - 2u), "\x9F\x01\x8C"s + utf8) << c.title;
            EXPECT_EQ(toc.substr(section->nextOffset + 2u,
                                 article->nextOffset - section->nextOffset - 2u),
                      "\x1F\x02\x01"s + utf8)
                << c.title;
        } else {
            EXPECT_EQ(static_cast<std::uint8_t>(toc[2]), 0x8C) << c.title;
        }
    }
}

TEST(LogicalTitle, BookcRefusesInATitleWhatNoRecordHolds) {
    for (const std::string& title : {"אב\xEF\xBF\xBE"s, "א\xE2\x80\xA8ב"s}) {
        std::vector<Diagnostic> errors;
        ParseBookSource("@section מדור\n@article " + title + "\nא\n" + Identity, errors);
        ASSERT_EQ(errors.size(), 1u) << title;
        EXPECT_EQ(errors[0].line, 2);
        EXPECT_NE(errors[0].message.find("in a title of the table of contents"), std::string::npos)
            << errors[0].message;
    }
}

struct DamageCase {
    const char* name;
    std::string entry;  // style, level, title bytes (without the id or the zero)
};

// Marked entries that no bookc writes.
const DamageCase Damaged[] = {
    {"OwnStyleMarked", "\x1F\x02\x1F\xD7\x90"s},
    {"NoOwnStyle", "\x1F\x02"s},
    {"OwnStyleWithoutAFontKey", "\x1F\x02\x20\xD7\x90"s},
    {"MalformedUtf8", "\x1F\x02\x01\xD7"s},
    {"Overlong", "\x1F\x02\x01\xC0\xAF"s},
    {"LoneSurrogate", "\x1F\x02\x01\xED\xA0\x80"s},
    {"Noncharacter", "\x1F\x02\x01\xEF\xBF\xBE"s},
    {"Control", "\x1F\x02\x01\x07"s},
    {"BeyondTheBmp", "\x1F\x02\x01\xF0\x9F\x98\x80"s},
};

std::string Entry(std::uint16_t id, const std::string& body) {
    return std::string{static_cast<char>(id & 0xFF), static_cast<char>(id >> 8)} + body + '\0';
}

using LogicalTitleView = ChooserFixture;

TEST_F(LogicalTitleView, ADamagedTitleIsEmptyAndTheWalkGoesOn) {
    const std::string good = Entry(0x4002, "\x1F\x02\x01\xD7\x91"s);
    for (const DamageCase& c : Damaged) {
        const std::string toc =
            Entry(0xBFFE, "\x8C\x01q"s) + Entry(0x4001, c.entry) + good + std::string(5, '\0');
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(toc.data());
        const auto length = static_cast<std::uint16_t>(toc.size());
        const auto section = ReadTocEntry(bytes, length, 0);
        ASSERT_TRUE(section);
        const auto damaged = ReadTocEntry(bytes, length, section->nextOffset);
        ASSERT_TRUE(damaged) << c.name;
        EXPECT_FALSE(damaged->logical) << c.name;
        EXPECT_EQ(damaged->titleLength, 0) << c.name;
        const auto next = ReadTocEntry(bytes, length, damaged->nextOffset);
        ASSERT_TRUE(next) << c.name;
        EXPECT_EQ(next->id, 0x4002) << c.name;
        EXPECT_EQ(TocTitleText(bytes, *next), u"\u05D1") << c.name;

        // The chooser gives the damaged entry no row; first, it is refused.
        MakeView(300, 300);
        ASSERT_EQ(Layout(toc), 0) << c.name;
        std::vector<std::uint16_t> ids;
        for (const TocRow& row : Rows()) {
            ids.push_back(row.id);
        }
        EXPECT_EQ(ids, (std::vector<std::uint16_t>{0xBFFE, 0x4002})) << c.name;
        EXPECT_EQ(Layout(Entry(0x4001, c.entry) + good + std::string(5, '\0')), LayoutRejected)
            << c.name;
    }
}

// The shown and open bits are the marked byte's, as the described walk sees
// them (a tool that opens every entry sets them there); the font key is the
// own style's.
TEST(LogicalTitle, TheMarkedByteCarriesTheShownAndOpenBits) {
    const struct {
        std::uint8_t marked;
        std::uint8_t own;
        std::uint8_t style;
    } cases[] = {{0x9F, 0x8C, 0x8C},
                 {0xDF, 0x8C, 0xCC},
                 {0x1F, 0x8C, 0x0C},
                 {0xDF, 0x01, 0xC1},
                 {0x3F, 0x41, 0x21}};
    for (const auto& c : cases) {
        const std::string toc = Entry(0x4001, std::string{static_cast<char>(c.marked), '\x02',
                                                          static_cast<char>(c.own)} +
                                                  "\xD7\x90") +
                                std::string(5, '\0');
        const auto entry = ReadTocEntry(reinterpret_cast<const std::uint8_t*>(toc.data()),
                                        static_cast<std::uint16_t>(toc.size()), 0);
        ASSERT_TRUE(entry);
        EXPECT_TRUE(entry->logical) << int{c.marked};
        EXPECT_EQ(entry->style, c.style) << int{c.marked};
        EXPECT_EQ(entry->titleLength, 2);
    }
}

// 10-pixel letters, marks of no width: "בְּרֵא שִׁית אב" (3 + 3 + 2 letters).
const std::string Pointed = "בְּרֵא שִׁית אב";

TEST_F(LogicalTitleView, RowsBreakBetweenWordsAndAreDrawnShapedRightToLeft) {
    appState.settings.flags |= FlagReverse;  // does not apply to a logical title
    MakeView(26 + 75, 300);
    ASSERT_EQ(Layout(Entry(0xBFFE, "\x9F\x01\x8Cq"s) + Entry(0x4003, "\x1F\x02\x01"s + Pointed) +
                     std::string(5, '\0')),
              0);
    std::vector<std::string> stretches;
    for (const TocRow& row : Rows()) {
        if (row.id != 0x4003) {
            continue;
        }
        EXPECT_TRUE(row.logical);
        EXPECT_EQ(row.style, 0x01);
        stretches.emplace_back(reinterpret_cast<const char*>(view->text.data()) + row.textOffset,
                               row.length);
        EXPECT_EQ(row.x, 101 - 26 - row.width) << "right-aligned at the indent";
    }
    // Seven letters fit in 75 pixels: the break after the second word.
    EXPECT_EQ(stretches, (std::vector<std::string>{"בְּרֵא שִׁית", "אב"}));
    const int row = RowOf(0x4003);
    EXPECT_EQ(view->rows[row].width, 70);

    ShowEntryRows(view, row, 1);
    surface.calls.clear();
    ASSERT_EQ(DrawToc(view, true), 0);
    const std::vector<DrawCall> shaped = surface.CallsOf(DrawKind::Shaped);
    ASSERT_EQ(shaped.size(), 3u);
    EXPECT_EQ(shaped[1].text, Utf16("בְּרֵא שִׁית")) << "reading order, every mark";
    EXPECT_TRUE(shaped[1].rightToLeft);
    EXPECT_EQ(shaped[1].x, view->rows[row].x);
    EXPECT_EQ(shaped[2].text, Utf16("אב"));
    EXPECT_TRUE(surface.CallsOf(DrawKind::Cell).empty());

    const std::int32_t y = view->rows[0].height + 2;
    EXPECT_EQ(HitTestToc(view, view->rows[row].x + 5, y), 3) << "the article's number";

    const AccessTree tree = DescribeChooser(view, 3);
    ASSERT_EQ(tree.children.size(), 2u);
    EXPECT_EQ(tree.children[0].name, u"q");
    EXPECT_EQ(tree.children[1].name, Utf16(Pointed)) << "the whole title, every mark";
    appState.settings.flags &= ~FlagReverse;
}

TEST(LogicalTitle, TheStatusBarsSectionAndABookmarksCopyKeepTheMarks) {
    const std::string toc = CompiledToc("בְּרֵאשִׁית", "פֶּרֶק א׳ 1-5");
    const ArticleText text = MakeRawArticle(toc);
    EXPECT_EQ(SectionTitleOf(text, 1), Utf16("בְּרֵאשִׁית"));

    std::uint16_t entries[] = {1, 0};
    const ArticleText combined = AddBookmarkSection(MakeRawArticle(toc), BookmarkList{1, entries});
    const std::string bytes = BytesOf(combined);
    // The header, then the copy: still marked, with the copy's style behind
    // the mark.
    const std::string copy = "\x01\x40\x9F\x02\x81"s + "פֶּרֶק א׳ 1-5" + '\0';
    EXPECT_EQ(bytes.substr(9, copy.size()), copy);
    EXPECT_EQ(bytes.substr(9 + copy.size()), toc);
    const auto read = ReadTocEntry(combined.data(), combined.length, 9);
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->logical);
    EXPECT_EQ(read->style, 0x81);
    EXPECT_EQ(TocTitleText(combined.data(), *read), Utf16("פֶּרֶק א׳ 1-5"));
}

}  // namespace

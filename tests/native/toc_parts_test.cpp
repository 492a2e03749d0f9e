// The table of contents across resources: bookc writes one resource while the
// table fits and continuation parts past 65,535 bytes; the reader joins them
// into one tree and refuses a table with a damaged or missing part.
#include "chooser/toc_parts.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "content/toc_parts.h"
#include "content/uncompress.h"
#include "tests/native/support/chooser_fixture.h"
#include "tests/native/support/recording_presenter.h"
#include "tools/book_compiler.h"
#include "tools/book_dump.h"
#include "tools/book_resource.h"
#include "tools/book_texts.h"

namespace {

constexpr char Identity[] = "@title t\n@short-title s\n@publisher p\n@version 1\n@copyright c\n";

// Sections of `perSection` articles whose titles are `words` words long,
// every title its own (the article's number spelt in letters).
std::string Book(int articles, int perSection, int words) {
    static const char* const letters[] = {"א", "ב", "ג", "ד", "ה", "ו", "ז", "ח", "ט", "י"};
    std::string source = Identity;
    for (int n = 1; n <= articles; ++n) {
        // A section opens before articles 1, perSection + 1 and so on, so perSection must not be
        // zero. Section titles repeat after ten sections; only article titles are unique.
        if ((n - 1) % perSection == 0)
            source += "@section חלק " + std::string(letters[(n / perSection) % 10]) + "\n";
        std::string title;
        for (int w = 0; w < words; ++w) {
            title += w == 0 ? "" : " ";
            // Digits are spelt from the last to the first, with the first letter standing for 0.
            // Word w spells n + w, so the first word alone makes the title unique.
            for (int v = n + w; v > 0; v /= 10)
                title += letters[v % 10];
            title += "ים";
        }
        source += "@article " + title + "\n" + title + "\n";
    }
    return source;
}

// One resource of the table: the compiled record with its header, and the plain text it was made
// from.
struct Part {
    std::uint16_t id;
    std::vector<std::uint8_t> record;
    std::string text;
};

std::vector<Part> TocParts(const CompiledBook& book) {
    std::vector<Part> parts;
    for (const BookResource& resource : book.resources) {
        // Resources of the table have ids above the last article's. They are kept in the book's
        // order, which the tests expect to run from the first part to the last.
        if (resource.id > ArticleResourceId(book.articleCount))
            parts.push_back({resource.id, resource.record, resource.text});
    }
    return parts;
}

MemoryResourceSource SourceOf(const CompiledBook& book) {
    MemoryResourceSource source;
    for (const BookResource& resource : book.resources)
        source.Put(resource.id, resource.record);
    return source;
}

// The header numbers are stored high byte first: bytes 0x00 0xFF read as 255. The tests use the
// ones at offsets 2 and 4.
std::uint16_t NumberOf(const std::vector<std::uint8_t>& record, int at) {
    return static_cast<std::uint16_t>(record[at] << 8 | record[at + 1]);
}

// Compiled once and shared, because 2400 articles in 40 sections take work to build. Tests that
// damage a part change their own copy of its record.
const CompiledBook& LongBook() {
    static const CompiledBook book = CompileBook(Book(2400, 60, 9), 2400);
    return book;
}

TEST(TocParts, ATableThatFitsIsOneResourceAsBefore) {
    const CompiledBook book = CompileBook(Book(300, 30, 2), 300);
    ASSERT_TRUE(book.errors.empty()) << book.errors[0].message;
    const std::vector<Part> parts = TocParts(book);
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_EQ(parts[0].id, 32767);
    EXPECT_EQ(NumberOf(parts[0].record, 2), 1);
    // 255 in the second number marks the last part, so here the first part is also the last.
    EXPECT_EQ(NumberOf(parts[0].record, 4), 255);
    // A stray resource after it is not read: the numbers announce no part.
    MemoryResourceSource source = SourceOf(book);
    source.Put(32766, LongBook().resources.back().record);
    std::int32_t error = 0;
    const ArticleText toc = LoadTableOfContents(source, &error);
    EXPECT_EQ(error, 0);
    EXPECT_EQ(BytesOf(toc), parts[0].text);
}

TEST(TocParts, ALongTableIsContinuedAndReadAsOne) {
    const CompiledBook& book = LongBook();
    ASSERT_TRUE(book.errors.empty()) << book.errors[0].message;
    const std::vector<Part> parts = TocParts(book);
    ASSERT_GE(parts.size(), 3u);
    const int k = static_cast<int>(parts.size());
    std::string entries;
    for (int j = 1; j <= k; ++j) {
        const Part& part = parts[j - 1];
        EXPECT_EQ(part.id, 32768 - j);
        EXPECT_EQ(NumberOf(part.record, 2), j);
        // With three parts the ids are 32767, 32766 and 32765, and the second numbers 253, 254 and
        // 255. The last part has 255, and the first tells the count as 256 minus its number.
        EXPECT_EQ(NumberOf(part.record, 4), 255 - k + j);
        EXPECT_LE(part.text.size(), 65535u);
        // Whole entries, then the end record.
        ArticleText text = MakeRawArticle(part.text);
        // The five bytes left over are the end record. Each part has its own, and joining must
        // drop all but the last.
        ASSERT_EQ(TocEntriesLength(text.data(), text.length), part.text.size() - 5) << j;
        EXPECT_EQ(part.text.substr(part.text.size() - 5), std::string(5, '\0'));
        entries += part.text.substr(0, part.text.size() - 5);
    }
    // A part is full: the next part's first entry (under 80 bytes) would not
    // have fitted.
    EXPECT_GT(parts[0].text.size(), 65535u - 80);
    MemoryResourceSource source = SourceOf(book);
    std::int32_t error = 0;
    const ArticleText toc = LoadTableOfContents(source, &error);
    EXPECT_EQ(error, 0);
    // Offsets into the joined text no longer fit in 16 bits.
    ASSERT_GT(toc.length, 65535u * 2);
    EXPECT_EQ(BytesOf(toc), entries + std::string(5, '\0'));
    const BookSource parsed = [] {
        std::vector<Diagnostic> errors;
        return ParseBookSource(Book(2400, 60, 9), errors);
    }();
    // The joined parts must equal the table built in one piece from the same source, so the
    // arguments to Book have to match those in LongBook.
    EXPECT_EQ(BytesOf(toc), BuildTableOfContentsText(parsed));
}

struct DamageCase {
    const char* name;
    int part;  // 2 or 3; 0 for the first part's numbers
    enum { Remove, NumberA, NumberB, Stream, Unended, CutEntry } damage;
    std::int32_t error;
};

class TocPartsDamage : public testing::TestWithParam<DamageCase> {};

TEST_P(TocPartsDamage, RefusesTheWholeTable) {
    const DamageCase& c = GetParam();
    const CompiledBook& book = LongBook();
    const std::vector<Part> parts = TocParts(book);
    MemoryResourceSource source = SourceOf(book);
    // Parts 0 and 1 both mean the first record; 0 also makes the NumberB case lower the number
    // instead of raising it.
    const int index = c.part == 0 ? 0 : c.part - 1;
    std::vector<std::uint8_t> record = parts[index].record;
    switch (c.damage) {
        case DamageCase::Remove:
            // The source is filled again without the chosen part.
            source = MemoryResourceSource{};
            for (const BookResource& resource : book.resources) {
                if (resource.id != parts[index].id)
                    source.Put(resource.id, resource.record);
            }
            break;
        case DamageCase::NumberA:
            // Flips one bit in the low byte of the part's own number, so part 2 claims to be 6.
            record[3] ^= 0x04;
            break;
        case DamageCase::NumberB:
            // The first part announcing one part more than there are.
            record[5] =
                static_cast<std::uint8_t>(record[5] - (c.part == 0 ? 1 : 0) + (c.part != 0));
            break;
        case DamageCase::Stream:
            // The header stays whole; only the end of the compressed data is lost.
            record.resize(record.size() - 400);
            break;
        case DamageCase::Unended:
        case DamageCase::CutEntry: {
            // A well-formed record of a text that is not whole entries and
            // their end record.
            const std::string& text = parts[index].text;
            // Unended drops the five-byte end record. CutEntry also drops the last title's final
            // byte and its closing zero, so that title takes the first of the five new zeros and
            // leaves four, too few for an end record.
            const std::string damaged =
                c.damage == DamageCase::Unended
                    ? text.substr(0, text.size() - 5)
                    : text.substr(0, text.size() - 7) + std::string(5, '\0');
            // The original numbers are kept so that the text is the only thing wrong.
            record = CompileResource(damaged, NumberOf(record, 2), NumberOf(record, 4)).record;
            ASSERT_FALSE(record.empty());
            break;
        }
    }
    // After Remove the record is still intact, and putting it back would undo the damage.
    if (c.damage != DamageCase::Remove)
        source.Put(parts[index].id, record);
    RecordingPresenter presenter;
    std::int32_t error = 0;
    EXPECT_FALSE(LoadTableOfContents(source, &error));
    EXPECT_EQ(error, c.error);
}

// The expected error tells the causes apart: an absent part, numbers or entries that do not agree,
// and compressed data that breaks off.
INSTANTIATE_TEST_SUITE_P(
    Parts, TocPartsDamage,
    testing::Values(DamageCase{"SecondMissing", 2, DamageCase::Remove, ErrorNoResource},
                    DamageCase{"ThirdMissing", 3, DamageCase::Remove, ErrorNoResource},
                    DamageCase{"OneMoreAnnounced", 0, DamageCase::NumberB, ErrorBadRecord},
                    DamageCase{"SecondNumberA", 2, DamageCase::NumberA, ErrorBadRecord},
                    DamageCase{"ThirdNumberB", 3, DamageCase::NumberB, ErrorBadRecord},
                    DamageCase{"SecondStreamCut", 2, DamageCase::Stream, ErrorBadStream},
                    DamageCase{"FirstWithoutEndRecord", 0, DamageCase::Unended, ErrorBadRecord},
                    DamageCase{"ThirdWithoutEndRecord", 3, DamageCase::Unended, ErrorBadRecord},
                    DamageCase{"SecondEntryCut", 2, DamageCase::CutEntry, ErrorBadRecord}),
    [](const auto& info) { return std::string(info.param.name); });

// bookc dump --toc prints the joined table: every entry once, in order.
TEST(TocParts, DumpPrintsEveryPart) {
    const CompiledBook& book = LongBook();
    std::map<std::uint16_t, std::vector<std::uint8_t>> files;
    for (const BookResource& resource : book.resources)
        files[resource.id] = resource.record;
    std::int32_t error = 0;
    // The decoder asks for parts by id, and an empty optional tells it that there is no such file.
    const ArticleText toc = DecodeTableOfContents(
        [&](std::uint16_t id) -> std::optional<std::vector<std::uint8_t>> {
            const auto found = files.find(id);
            if (found == files.end())
                return std::nullopt;
            return found->second;
        },
        error);
    ASSERT_TRUE(toc);
    const std::string dump = DumpTableOfContents(toc.data(), toc.length, true);
    std::size_t lines = 0;
    for (char c : dump)
        lines += c == '\n';
    // One line for each article and each of the 40 sections.
    EXPECT_EQ(lines, 2400u + 40u);
    // 0x4960 is the article bit 0x4000 plus 0x960, which is 2400.
    EXPECT_NE(dump.find("\n4960 01 2 "), std::string::npos) << "article 2400";
    // The search starts before the final newline, so it finds the one that ends the line before
    // the last; one further is where the last line begins.
    EXPECT_EQ(dump.rfind("4960 01 2 "), dump.rfind('\n', dump.size() - 2) + 1) << "last";
}

using TocPartsTree = ChooserFixture;

// The chooser over the joined table: every section opens, the last article
// is the last row, and a click on it returns its number.
TEST_F(TocPartsTree, EverySectionOpensOntoTheLastArticle) {
    // Wide enough for each title to stay on one row, so the row count below equals the entry
    // count, 2400 + 40.
    MakeView(2000, 400);
    MemoryResourceSource source = SourceOf(LongBook());
    std::int32_t error = 0;
    ArticleText toc = LoadTableOfContents(source, &error);
    ASSERT_EQ(LayoutToc(view, &toc, true), 0);
    ASSERT_EQ(view->tableRows, 2440);
    // The table holds the rows of closed sections too, so every section is found by its index
    // whatever is open.
    for (int i = view->tableRows - 1; i >= 0; --i) {
        if ((view->rows[i].id & TocSectionBit) != 0)
            ToggleSection(view, i);
    }
    EXPECT_EQ(view->visibleRows, 2440);
    const TocRow& last = view->rows[view->tableRows - 1];
    EXPECT_EQ(last.id, TocArticleBit + 2400);
    EXPECT_GT(last.textOffset, 65535u * 2);
    // The target lies past the last possible top row and must be held at that limit.
    ScrollToc(view, view->tableRows);
    ASSERT_EQ(view->topRow, view->maxTopRow);
    // Scrolled to the end, half a row above the bottom edge lies inside the last row. The hit test
    // returns the plain article number, without the article bit.
    const std::int32_t bottom = view->height - last.height / 2;
    EXPECT_EQ(HitTestToc(view, last.x + 1, bottom), 2400);
}

}  // namespace

// bookc on whole books: a tiny book against its reviewed golden files, and the
// sample book, whose every resource must load through the reader's own
// LoadArticle as exactly what the compiler meant to store.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "base/app_state.h"
#include "content/load_article.h"
#include "content/paragraph_records.h"
#include "tests/native/support/sample_book.h"
#include "tools/book_compiler.h"
#include "tools/book_dump.h"
#include "tools/book_resource.h"
#include "tools/book_source.h"
#include "tools/record_styles.h"
#include "tools/stored_text.h"
#include "tools/utf8.h"
#include "view/display_converter.h"

namespace {

// The sample book stands in for the real one: 292 articles.
constexpr int SampleArticleCount = 292;

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in) << path;
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string AsString(const std::vector<std::uint8_t>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

TEST(BookcTinyBook, CompilesToTheGoldenFiles) {
    const std::string dir = std::string(BOOKC_FIXTURES) + "/tiny/";
    const CompiledBook book = CompileBook(ReadFile(std::string(BOOKC_FIXTURES) + "/tiny.book"), 3);
    ASSERT_EQ(book.status, CompiledBook::Status::Compiled);
    const std::vector<std::uint16_t> ids = {1001, 1002, 1003, 32767};
    ASSERT_EQ(book.resources.size(), ids.size());
    for (std::size_t i = 0; i < ids.size(); ++i) {
        const BookResource& resource = book.resources[i];
        EXPECT_EQ(resource.id, ids[i]);
        EXPECT_EQ(AsString(resource.record), ReadFile(dir + ResourceFileName(ids[i]))) << ids[i];
        EXPECT_EQ(resource.text, ReadFile(dir + TextFileName(ids[i]))) << ids[i];
    }
    EXPECT_EQ(ResourceScriptFragment(book, "tiny.book"), ReadFile(dir + "book.rc"));
    const std::string odd = ResourceScriptFragment(book, "a\nb\r.book");
    EXPECT_EQ(odd.substr(0, odd.find('\n')),
              "// The book's data resources, written by bookc from a?b?.book.");
}

TEST(BookcTinyBook, DumpsInReadingOrder) {
    const std::string dir = std::string(BOOKC_FIXTURES) + "/tiny/";
    const auto load = [&](std::uint16_t id) {
        const std::string file = ReadFile(dir + ResourceFileName(id));
        std::int32_t error = 0;
        ArticleText text = DecodeResourceFile({file.begin(), file.end()}, error);
        EXPECT_TRUE(text) << id << " error " << error;
        return text;
    };
    const ArticleText first = load(1001);
    EXPECT_EQ(DumpArticle(first.data(), first.length, false),
              "על הספר\n"
              "פרק 1 (ראשון)\n"
              "ספר קטן, עם {סוגר} ומספר 1948 והמשך.\n"
              "12. פסקה ממוספרת עם ABC ו-X1.\n"
              "המשך הפסקה \n");
    const ArticleText second = load(1002);
    EXPECT_EQ(DumpArticle(second.data(), second.length, true),
              "DC 00 עליונה\n"
              "D1 00 הדרך\n"
              "BF B1 0B 01 אבג-דה [ו] <ז>\n"  // angle brackets: the logical form
              "C7 D2\n"
              "81 00 *  *  *\n"
              "82 00 ----\n"
              "C7 64\n"
              "C7 AC\n");
    const ArticleText toc = load(32767);
    EXPECT_EQ(DumpTableOfContents(toc.data(), toc.length, true),
              "BFFE 8C 1 פתיחה\n"
              "4001 01 2 על הספר הזה\n"
              "BFFC 8C 1 המשך הדרך\n"
              "4002 01 2 הדרך אל העיר\n"
              "4003 01 2 סוף\n");
    EXPECT_EQ(DumpTableOfContents(toc.data(), toc.length, false),
              "פתיחה\nעל הספר הזה\nהמשך הדרך\nהדרך אל העיר\nסוף\n");
}

TEST(BookcDump, StopsAtTheEndOfTruncatedData) {
    const std::uint8_t toc[] = {0x01, 0x40, 0x01, 0x02, 'a', 'b'};  // no terminator, no end
    EXPECT_EQ(DumpTableOfContents(toc, sizeof toc, true), "4001 01 2 בא\n");
    const std::uint8_t article[] = {0xB1, 0x00, 'a'};
    EXPECT_EQ(DumpArticle(article, sizeof article, false), "א\n");
    std::int32_t error = 0;
    EXPECT_FALSE(DecodeResourceFile({0x00, 0x01}, error));
    EXPECT_EQ(error, 3);
}

class BookcSampleBook : public testing::Test {
  protected:
    void SetUp() override {
        for (const BookResource& r : SampleBookResources())
            resources_.Put(r.id, r.record);
    }
    ArticleText Load(int article) const {
        std::int32_t error = 0;
        ArticleText text = LoadArticle(resources_, article, &error);
        EXPECT_TRUE(text) << article << " error " << error;
        return text;
    }
    MemoryResourceSource resources_;
};

TEST_F(BookcSampleBook, EveryResourceLoadsAsTheCompilerMeantIt) {
    const std::vector<BookResource>& resources = SampleBookResources();
    ASSERT_EQ(resources.size(), 293u);
    for (int n = 1; n <= 293; ++n) {
        const int article = n == 293 ? 31767 : n;
        const BookResource& resource = resources[n - 1];
        ASSERT_EQ(resource.id, ArticleResourceId(article));
        const auto& r = resource.record;
        ASSERT_GT(r.size(), 14u) << article;
        ASSERT_FALSE(resource.text.empty()) << article;
        const unsigned compressed = (r[6] << 8) | r[7];
        EXPECT_EQ((r[0] << 8) | r[1], compressed + 8) << article;
        EXPECT_EQ((r[2] << 8) | r[3], n == 293 ? 1 : n) << article;
        EXPECT_EQ((r[4] << 8) | r[5], n == 293 ? 255 : n) << article;
        EXPECT_EQ((r[8] << 8) | r[9], resource.text.size()) << article;
        EXPECT_EQ(r.size(), compressed + 14) << article;
        EXPECT_EQ(std::string(r.end() - 4, r.end()), std::string(4, '\0')) << article;
        const ArticleText text = Load(article);
        ASSERT_TRUE(text) << article;
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(text.data()), text.length),
                  resource.text)
            << article;
    }
}

// The same source always compiles to the same bytes: in this process as in
// the build's bookc.
TEST_F(BookcSampleBook, CompilesToTheSameBytesEveryTime) {
    const CompiledBook book = CompileBook(SampleBookSource(), AnyArticleCount);
    ASSERT_EQ(book.status, CompiledBook::Status::Compiled);
    const std::vector<BookResource>& built = SampleBookResources();
    ASSERT_EQ(book.resources.size(), built.size());
    for (std::size_t i = 0; i < built.size(); ++i) {
        EXPECT_EQ(book.resources[i].id, built[i].id);
        EXPECT_TRUE(book.resources[i].record == built[i].record) << built[i].id;
        EXPECT_TRUE(book.resources[i].text == built[i].text) << built[i].id;
    }
}

TEST_F(BookcSampleBook, ArticlesHaveTheBooksShape) {
    std::map<std::pair<int, int>, int> kinds;  // (style, layout) -> count
    std::array<int, 256> signs{};              // in visual-order records
    std::size_t longest = 0, shortest = 65536, total = 0;
    for (int n = 1; n <= SampleArticleCount; ++n) {
        const ArticleText text = Load(n);
        ASSERT_TRUE(text);
        longest = std::max<std::size_t>(longest, text.length);
        shortest = std::min<std::size_t>(shortest, text.length);
        total += text.length;
        ASSERT_TRUE(HasWellFormedStart(text.data(), text.length)) << n;
        const auto first = FirstParagraph(text);
        EXPECT_TRUE(first->style == 0xD1 || first->style == 0xDC) << n;
        std::uint16_t end = 0;
        for (auto r = first; r; r = NextParagraph(text.data(), text.length, *r)) {
            ++kinds[{r->style, r->style == 0xB2 || r->style == 0xC7 ? r->layout : -1}];
            end = r->nextOffset;
            if ((r->style & StyleVisualOrder) == 0)
                continue;
            for (std::uint16_t at = r->textOffset; at < r->textOffset + r->textLength; ++at) {
                const std::uint8_t c = text.data()[at];
                signs[c == '(' || c == ')' ? '(' : c >= '0' && c <= '9' ? '0' : c]++;
            }
        }
        // The end mark and the two zero bytes of the tail close the text.
        EXPECT_EQ(end + 3, text.length) << n;
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(text.data()) + end, 3),
                  std::string(3, '\0'));
    }
    EXPECT_GT(longest, 60000u);
    EXPECT_LT(longest, 65536u);
    EXPECT_GT(shortest, 1800u);
    EXPECT_GT(total, 2500000u);
    const int body = kinds[{0xB1, -1}], numbered = kinds[{0xB2, 0x40}];
    EXPECT_GT(body, 10000);
    EXPECT_GT(numbered, 10000);
    EXPECT_LT(std::abs(body - numbered), (body + numbered) / 5) << "about as many of each";
    EXPECT_GT((kinds[{0xD2, -1}]), 270);
    const int rules = kinds[{0xC7, 0xAC}] + kinds[{0xC7, 0xD2}];
    EXPECT_GT(rules, 2 * SampleArticleCount);
    EXPECT_LT(rules, 4 * SampleArticleCount);
    const int lines = kinds[{0x81, -1}] + kinds[{0x82, -1}];
    EXPECT_GE(lines, 5);
    EXPECT_LE(lines, 12);
    // Some brackets, digits, hyphens and braces (stored as 0x7E).
    EXPECT_GT(signs['('], 1000);
    EXPECT_GT(signs['0'], 1000);
    EXPECT_GT(signs['-'], 1000);
    EXPECT_GT(signs[0x7E], 100);
}

TEST_F(BookcSampleBook, TableOfContentsHasItsEntries) {
    const ArticleText toc = Load(31767);
    ASSERT_TRUE(toc);
    EXPECT_GE(toc.length, 8000);
    EXPECT_LE(toc.length, 10240);
    int entries = 0, sections = 0, expectedArticle = 1, inSection = 0;
    std::size_t offset = 0;
    while (toc.data()[offset + 2] != 0) {
        const unsigned id = toc.data()[offset] | (toc.data()[offset + 1] << 8);
        const unsigned style = toc.data()[offset + 2], level = toc.data()[offset + 3];
        const std::size_t title =
            std::strlen(reinterpret_cast<const char*>(toc.data()) + offset + 4);
        ++entries;
        EXPECT_GT(title, 0u) << entries;
        const std::string_view stored(reinterpret_cast<const char*>(toc.data()) + offset + 4,
                                      title);
        const auto words = 1 + std::count(stored.begin(), stored.end(), ' ');
        if (id & 0x8000) {
            EXPECT_GE(words, 1);
            EXPECT_LE(words, 6);
            if (sections > 0) {
                EXPECT_GE(inSection, 18);
                EXPECT_LE(inSection, 40);
            }
            ++sections;
            inSection = 0;
            EXPECT_EQ(id, 0x8000u + (0x3FFF - entries)) << entries;
            EXPECT_EQ(style, 0x8Cu);
            EXPECT_EQ(level, 1u);
        } else {
            EXPECT_EQ(id, 0x4000u + expectedArticle++) << entries;
            EXPECT_EQ(style, 0x01u);
            EXPECT_EQ(level, 2u);
            EXPECT_GE(words, 2);
            EXPECT_LE(words, 12);
            EXPECT_GE(title, 12u);
            EXPECT_LE(title, 120u);
            ++inSection;
        }
        offset += 4 + title + 1;
    }
    EXPECT_EQ(entries, 302);
    EXPECT_EQ(sections, 10);
    EXPECT_EQ(expectedArticle, 293);
    EXPECT_EQ(toc.data()[0] | (toc.data()[1] << 8), 0xBFFE) << "the first entry is a section";
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(toc.data()) + offset, 5),
              std::string(5, '\0'));
    EXPECT_EQ(offset + 5, toc.length);
}

// Every text record of the source, read back from the compiled resources,
// is the source's own text: the conversion and its inverse agree.
TEST_F(BookcSampleBook, DumpGivesBackTheSourceText) {
    std::vector<Diagnostic> errors;
    const BookSource source = ParseBookSource(SampleBookSource(), errors);
    ASSERT_TRUE(errors.empty());
    int n = 0;
    std::string tocExpected;
    for (const SourceSection& section : source.sections) {
        tocExpected += EncodeUtf8(section.title) + "\n";
        for (const SourceArticle& article : section.articles) {
            tocExpected += EncodeUtf8(article.title) + "\n";
            std::string expected;
            for (const SourceRecord& record : article.records) {
                if (record.kind == RecordKind::Rule)
                    continue;
                expected += EncodeUtf8(record.text);
                if (record.kind == RecordKind::Continued)
                    expected += " ";
                expected += "\n";
            }
            const ArticleText text = Load(++n);
            ASSERT_TRUE(text);
            EXPECT_EQ(DumpArticle(text.data(), text.length, false), expected) << n;
        }
    }
    const ArticleText toc = Load(31767);
    EXPECT_EQ(DumpTableOfContents(toc.data(), toc.length, false), tocExpected);
}

TEST_F(BookcSampleBook, TheFirstArticleExplainsTheKeys) {
    const ArticleText text = Load(1);
    const std::string dump = DumpArticle(text.data(), text.length, false);
    EXPECT_EQ(dump.substr(0, dump.find('\n')), "איך קוראים בספר");
    for (const char* word : {"CTRL", "PAGEDOWN", "HOME", "END", "F3", "ALT", "ENTER", "סימניה",
                             "חיפוש", "הדפסה", "העתקה", "גופן", "היפוך", "יציאה", "גלגל"}) {
        EXPECT_NE(dump.find(word), std::string::npos) << word;
    }
}

}  // namespace

// The reader's Reverse (the conversion that the clipboard export relies on)
// reads every Hebrew record of the book exactly as bookc's own inverse does,
// which gives back the source text (above).
TEST_F(BookcSampleBook, ReadersReverseAgreesWithTheCompiler) {
    const std::uint32_t savedFlags = appState.settings.flags;
    const std::int32_t savedBase = appState.settings.fontSettings.letterBase;
    appState.settings.flags = FlagReverse;
    appState.settings.fontSettings.letterBase = LetterBaseUnicode;
    int compared = 0;
    for (int n = 1; n <= 292; ++n) {
        const ArticleText text = Load(n);
        ASSERT_TRUE(text);
        for (auto r = FirstParagraph(text); r; r = NextParagraph(text.data(), text.length, *r)) {
            if ((r->style & StyleVisualOrder) == 0 || IsRuleStyle(r->style) || r->textLength == 0)
                continue;
            const auto display = ToDisplayText(text.data() + r->textOffset, r->textLength);
            ASSERT_TRUE(display);
            std::string shown;
            for (int i = 0; i < r->textLength; ++i)
                AppendUtf8(shown, display[i]);
            const std::string_view stored(
                reinterpret_cast<const char*>(text.data()) + r->textOffset, r->textLength);
            ASSERT_EQ(shown, ToReadingUtf8(stored, TextOrder::Visual))
                << "article " << n << " record at " << r->offset;
            ++compared;
        }
    }
    appState.settings.flags = savedFlags;
    appState.settings.fontSettings.letterBase = savedBase;
    EXPECT_GT(compared, 30000);
}

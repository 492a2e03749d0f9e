// The book inside the built belvane.exe: exactly the data resources that
// bookc wrote (RT_RCDATA 1001 to 1292 and 32767, nothing else), and
// LoadArticle on the exe's module returns the texts bookc meant them to hold.
// The scale book's reader: articles 1 to 16,383 and a table of contents in
// 32767 down to its last part, joined from the module into one tree.
#include <gtest/gtest.h>
#include <windows.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "chooser/toc_parts.h"
#include "chooser/toc_text.h"
#include "content/load_article.h"
#include "content/module_resources_win.h"
#include "content/toc_parts.h"

namespace {

std::string CompiledFile(const std::string& name) {
    std::ifstream in(std::string(COMPILED_BOOK_DIR) + "/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

BOOL CALLBACK CollectName(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR found) {
    if (IS_INTRESOURCE(name)) {
        reinterpret_cast<std::set<unsigned>*>(found)->insert(
            static_cast<unsigned>(reinterpret_cast<ULONG_PTR>(name)));
    }
    return TRUE;
}

class BelvaneExeBook : public testing::Test {
  protected:
    void SetUp() override {
        module_ = LoadLibraryExW(L"" BELVANE_EXE, nullptr, LOAD_LIBRARY_AS_DATAFILE);
        ASSERT_NE(module_, nullptr) << "cannot open " << BELVANE_EXE << ": " << GetLastError();
    }
    void TearDown() override {
        if (module_ != nullptr)
            FreeLibrary(module_);
    }
    HMODULE module_ = nullptr;
};

TEST_F(BelvaneExeBook, HoldsExactlyTheBooksDataResources) {
    std::set<unsigned> ids;
    EnumResourceNamesW(module_, MAKEINTRESOURCEW(10) /* RT_RCDATA */, CollectName,
                       reinterpret_cast<LONG_PTR>(&ids));
    std::set<unsigned> expected = {32767};
    for (unsigned id = 1001; id <= 1292; ++id)
        expected.insert(id);
    EXPECT_EQ(ids, expected);
}

TEST_F(BelvaneExeBook, ResourcesAreTheCompilersFiles) {
    const ModuleResourceSource resources(module_);
    for (int article = 1; article <= 293; ++article) {
        const int asked = article == 293 ? 31767 : article;
        const std::string id = std::to_string(asked + 1000);
        const ResourceBytes raw = resources.FindData(static_cast<std::uint16_t>(asked + 1000));
        ASSERT_EQ(raw.status, ResourceBytes::Status::Found) << id;
        const std::string record = CompiledFile(id + ".bin");
        ASSERT_FALSE(record.empty()) << "no " << id << ".bin in " << COMPILED_BOOK_DIR;
        EXPECT_TRUE(std::string(reinterpret_cast<const char*>(raw.data), raw.size) == record) << id;

        std::int32_t error = 0;
        const ArticleText text = LoadArticle(resources, asked, &error);
        ASSERT_TRUE(text) << id << " error " << error;
        EXPECT_TRUE(std::string(reinterpret_cast<const char*>(text.data()), text.length) ==
                    CompiledFile(id + ".txt"))
            << id;
        EXPECT_EQ(text.data()[text.length], 0) << id;
    }
    std::int32_t error = 0;
    EXPECT_FALSE(LoadArticle(resources, 293, &error));
    EXPECT_EQ(error, 1);
}

// A table in one resource comes back from LoadTableOfContents byte for byte.
TEST_F(BelvaneExeBook, TheTableOfContentsIsOneResource) {
    const ModuleResourceSource resources(module_);
    std::int32_t error = 0;
    const ArticleText joined = LoadTableOfContents(resources, &error);
    ASSERT_TRUE(joined) << error;
    EXPECT_TRUE(std::string(reinterpret_cast<const char*>(joined.data()), joined.length) ==
                CompiledFile("32767.txt"));
}

#ifdef BELVANE_SCALE_EXE
std::string ScaleFile(const std::string& name) {
    std::ifstream in(std::string(SCALE_BOOK_DIR) + "/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(ScaleExeBook, HoldsEveryArticleAndTheTableInParts) {
    HMODULE module = LoadLibraryExW(L"" BELVANE_SCALE_EXE, nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(module, nullptr) << GetLastError();
    std::set<unsigned> ids;
    EnumResourceNamesW(module, MAKEINTRESOURCEW(10) /* RT_RCDATA */, CollectName,
                       reinterpret_cast<LONG_PTR>(&ids));
    const ModuleResourceSource resources(module);
    // The parts as bookc wrote them, and their entries in order.
    std::set<unsigned> expected;
    for (unsigned id = 1001; id <= 1000 + 16383; ++id)
        expected.insert(id);
    std::string entries;
    int parts = 0;
    for (int part = 1; !ScaleFile(std::to_string(TocPartResourceId(part)) + ".bin").empty();
         ++part) {
        const std::uint16_t id = TocPartResourceId(part);
        expected.insert(id);
        const ResourceBytes raw = resources.FindData(id);
        ASSERT_EQ(raw.status, ResourceBytes::Status::Found) << id;
        EXPECT_TRUE(std::string(reinterpret_cast<const char*>(raw.data), raw.size) ==
                    ScaleFile(std::to_string(id) + ".bin"))
            << id;
        std::int32_t error = 0;
        const ArticleText text = LoadArticle(resources, id - 1000, &error);
        ASSERT_TRUE(text) << id << " error " << error;
        entries.append(reinterpret_cast<const char*>(text.data()), text.length - TocEndRecordSize);
        parts = part;
    }
    EXPECT_GE(parts, 2);
    EXPECT_EQ(ids, expected);

    std::int32_t error = 0;
    const ArticleText joined = LoadTableOfContents(resources, &error);
    ASSERT_TRUE(joined) << error;
    EXPECT_TRUE(std::string(reinterpret_cast<const char*>(joined.data()), joined.length) ==
                entries + std::string(TocEndRecordSize, '\0'));
    std::size_t count = 0;
    std::uint16_t last = 0;
    for (auto entry = ReadTocEntry(joined.data(), joined.length, 0); entry;
         entry = ReadTocEntry(joined.data(), joined.length, entry->nextOffset)) {
        ++count;
        last = entry->id;
    }
    EXPECT_EQ(last, TocArticleBit + 16383);
    EXPECT_GT(count, 16383u);
    FreeLibrary(module);
}
#endif

}  // namespace

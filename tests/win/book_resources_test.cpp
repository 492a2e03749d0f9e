// The book inside the built belvane.exe: exactly the data resources that
// bookc wrote (RT_RCDATA 1001 to 1292 and 32767, nothing else), and
// LoadArticle on the exe's module returns the texts bookc meant them to hold.
#include <gtest/gtest.h>
#include <windows.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "content/load_article.h"
#include "content/module_resources_win.h"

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

}  // namespace

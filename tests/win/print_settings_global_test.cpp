// ReadSettingGlobal on the real registry: a value's bytes in a movable global
// memory block of exactly their size, or the fallback.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <vector>

#include "output/print_job_win.h"
#include "prefs/registry_store_win.h"
#include "tests/win/support/registry_helpers.h"

namespace {

class ReadSettingGlobalTest : public testing::Test {
  protected:
    void SetUp() override {
        ClearSettingsKey();
        previous_ = SetSettingsStore(&store_);
    }
    void TearDown() override {
        SetSettingsStore(previous_);
        ClearSettingsKey();
    }

    RegistrySettingsStore store_;
    SettingsStore* previous_ = nullptr;
};

TEST_F(ReadSettingGlobalTest, ValueBytesInABlockOfTheirSizeOrTheFallback) {
    HGLOBAL fallback = GlobalAlloc(0, 4);
    ASSERT_NE(fallback, nullptr);
    EXPECT_EQ(ReadSettingGlobal(u"DevMode", fallback), fallback) << "no key";

    std::vector<std::uint8_t> bytes(1234);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = static_cast<std::uint8_t>(i * 7);
    }
    SeedValue(SettingsKey, L"DevMode", REG_BINARY, bytes);
    SeedValue(SettingsKey, L"Empty", REG_BINARY, {});
    EXPECT_EQ(ReadSettingGlobal(u"Missing", fallback), fallback) << "no value";
    EXPECT_EQ(ReadSettingGlobal(u"Empty", fallback), fallback) << "no data";

    HGLOBAL block = ReadSettingGlobal(u"DevMode", fallback);
    ASSERT_NE(block, nullptr);
    ASSERT_NE(block, fallback);
    EXPECT_EQ(GlobalSize(block), bytes.size());
    EXPECT_EQ(GlobalFlags(block) & GMEM_LOCKCOUNT, 0u) << "the block is handed over unlocked";
    void* data = GlobalLock(block);
    ASSERT_NE(data, nullptr);
    // A movable block's handle is not its memory (a fixed one's is).
    EXPECT_NE(data, static_cast<void*>(block)) << "the page set-up dialog wants GMEM_MOVEABLE";
    EXPECT_EQ(std::memcmp(data, bytes.data(), bytes.size()), 0);
    GlobalUnlock(block);
    GlobalFree(block);
    GlobalFree(fallback);
}

}  // namespace

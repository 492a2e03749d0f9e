#include "prefs/registry_ops.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/native/support/settings_fixture.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Utf16(std::u16string_view text, bool terminated = true) {
    Bytes bytes;
    for (char16_t unit : text) {
        bytes.push_back(static_cast<std::uint8_t>(unit));
        bytes.push_back(static_cast<std::uint8_t>(unit >> 8));
    }
    if (terminated)
        bytes.insert(bytes.end(), {0, 0});
    return bytes;
}

using RegistryOpsTest = SettingsTest;

TEST_F(RegistryOpsTest, NumbersOfEveryTypeAndSize) {
    const struct {
        const char* what;
        std::uint32_t type;
        Bytes data;
        std::int32_t value;  // read with default -7
    } cases[] = {
        {"dword", ValueTypeNumber, {0x19, 0, 0, 0}, 25},
        {"negative dword", ValueTypeNumber, {0xFF, 0xFF, 0xFF, 0xFF}, -1},
        {"dword of 3 bytes", ValueTypeNumber, {1, 0, 0}, -7},
        {"dword of 8 bytes", ValueTypeNumber, {1, 0, 0, 0, 0, 0, 0, 0}, -7},
        {"empty dword", ValueTypeNumber, {}, -7},
        {"text 25", ValueTypeText, Utf16(u"25"), 25},
        {"empty text", ValueTypeText, Utf16(u""), 0},
        {"text of no bytes", ValueTypeText, {}, 0},
        {"text without terminator", ValueTypeText, Utf16(u"31", false), 31},
        {"text over 32 bits", ValueTypeText, Utf16(u"4294967297"), 1},
        {"binary digits", ValueTypeBinary, Utf16(u"3"), 3},
        {"expandable text", ValueTypeExpandText, Utf16(u"1000"), 1000},
        {"big-endian dword as text", ValueTypeNumberBigEndian, {0x30, 0, 0x31, 0}, 1},
        {"qword as text", ValueTypeQword, {0x35, 0, 0, 0, 0, 0, 0, 0}, 5},
    };
    for (const auto& c : cases) {
        store.Put(SettingsKeyPath(), u"Lesson", c.type, c.data);
        EXPECT_EQ(ReadSettingNumber(u"Lesson", -7), c.value) << c.what;
    }
}

TEST_F(RegistryOpsTest, MissingKeyOrValueGivesTheDefault) {
    EXPECT_EQ(ReadKeyNumber(PublisherKeyPath(), u"SurroundingGutter", 10), 10);
    store.PutNumber(SettingsKeyPath(), u"Other", 3);
    EXPECT_EQ(ReadSettingNumber(u"Lesson", 42), 42);
    EXPECT_EQ(ReadSettingString(u"Lesson"), nullptr);
    EXPECT_EQ(ReadSettingBinary(u"Lesson"), nullptr);
}

TEST_F(RegistryOpsTest, PublisherKeyIsReadWithoutRegardToCase) {
    store.PutText(u"SOFTWARE\\quorvale", u"surroundinggutter", u"0");
    EXPECT_EQ(ReadKeyNumber(PublisherKeyPath(), u"SurroundingGutter", 10), 0);
    store.PutNumber(u"Software\\Quorvale", u"SurroundingGutter", 14);
    EXPECT_EQ(ReadKeyNumber(PublisherKeyPath(), u"SurroundingGutter", 10), 14);
}

TEST_F(RegistryOpsTest, StringsAreTerminated) {
    const struct {
        const char* what;
        Bytes data;
        std::u16string text;
    } cases[] = {
        {"terminated", Utf16(u"David CLM"), u"David CLM"},
        {"no terminator", Utf16(u"Miriam", false), u"Miriam"},
        {"odd length", Bytes{'A', 0, 'B'}, u"A"},
        {"empty", Bytes{}, u""},
        {"zero inside", Utf16(std::u16string(u"ab\0cd", 5)), u"ab"},
    };
    for (const auto& c : cases) {
        store.Put(SettingsKeyPath(), u"FontName", ValueTypeText, c.data);
        char16_t* text = ReadSettingString(u"FontName");
        ASSERT_NE(text, nullptr) << c.what;
        EXPECT_EQ(std::u16string(text), c.text) << c.what;
        std::free(text);
    }
}

TEST_F(RegistryOpsTest, BlobGivesBytesAndSizeOrTheFallback) {
    int fallback = 0;
    std::uint32_t size = 99;
    EXPECT_EQ(ReadSettingBlob(u"DevMode", &fallback, &size), &fallback);
    EXPECT_EQ(size, 99u);
    store.Put(SettingsKeyPath(), u"DevMode", ValueTypeBinary, {1, 2, 3});
    auto* data = static_cast<std::uint8_t*>(ReadSettingBlob(u"DevMode", &fallback, &size));
    ASSERT_NE(data, nullptr);
    ASSERT_NE(static_cast<void*>(data), static_cast<void*>(&fallback));
    EXPECT_EQ(size, 3u);
    EXPECT_EQ(Bytes(data, data + 3), (Bytes{1, 2, 3}));
    std::free(data);
    store.Put(SettingsKeyPath(), u"DevMode", ValueTypeBinary, {});
    data = static_cast<std::uint8_t*>(ReadSettingBlob(u"DevMode", &fallback, &size));
    EXPECT_NE(static_cast<void*>(data), static_cast<void*>(&fallback)) << "empty is still a value";
    EXPECT_EQ(size, 0u);
    std::free(data);
}

TEST_F(RegistryOpsTest, BytesAreCutToCapacityAndAbsentOnesLeaveTheBuffer) {
    const Bytes forty(40, 'x');
    const struct {
        const char* what;
        bool present;
        Bytes data;
        std::string result;
    } cases[] = {
        {"40 bytes", true, forty, std::string(33, 'x')},
        {"no zero byte", true, Bytes{'a', 'b', 'c'}, "abc"},
        {"zero inside", true, Bytes{'a', 0, 'c'}, "a"},
        {"first byte zero", true, Bytes{0, 'c'}, "old"},
        {"absent", false, Bytes{}, "old"},
    };
    for (const auto& c : cases) {
        MemorySettingsStore fresh;
        SettingsStore* previous = SetSettingsStore(&fresh);
        if (c.present)
            fresh.Put(SettingsKeyPath(), u"SearchString", ValueTypeBinary, c.data);
        std::uint8_t buffer[34] = {'o', 'l', 'd', 0};
        ReadSettingBytes(u"SearchString", buffer, sizeof buffer);
        SetSettingsStore(previous);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(buffer)), c.result) << c.what;
    }
}

TEST_F(RegistryOpsTest, WritesHaveTheirTypesAndSizes) {
    const std::uint8_t bytes[] = {'a', 'b', 0, 'z'};
    const std::uint8_t blob[] = {0, 1, 0, 2, 0};
    EXPECT_TRUE(WriteSettingNumber(u"Flags", 0xD1140040u));
    EXPECT_TRUE(WriteSettingString(u"FontName", u"Frank Ruehl CLM"));
    EXPECT_TRUE(WriteSettingString(u"Empty", u""));
    EXPECT_TRUE(WriteSettingBytes(u"SearchString", bytes));
    EXPECT_TRUE(WriteSettingBinary(u"DevMode", blob, sizeof blob));
    const struct {
        const char16_t* name;
        std::uint32_t type;
        Bytes data;
    } expected[] = {
        {u"Flags", ValueTypeNumber, {0x40, 0x00, 0x14, 0xD1}},
        {u"FontName", ValueTypeText, Utf16(u"Frank Ruehl CLM")},
        {u"Empty", ValueTypeText, {0, 0}},
        {u"SearchString", ValueTypeBinary, {'a', 'b', 0}},
        {u"DevMode", ValueTypeBinary, {0, 1, 0, 2, 0}},
    };
    ASSERT_EQ(store.writes.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const LoggedWrite& write = store.writes[i];
        EXPECT_EQ(write.keyPath, SettingsKeyPath());
        EXPECT_EQ(write.name, expected[i].name);
        EXPECT_EQ(write.value.type, expected[i].type) << i;
        EXPECT_EQ(write.value.data, expected[i].data) << i;
    }
    EXPECT_FALSE(store.HasKey(PublisherKeyPath())) << "the publisher's key is never written";
}

TEST_F(RegistryOpsTest, WithoutAStoreReadsGiveDefaultsAndWritesFail) {
    SettingsStore* previous = SetSettingsStore(nullptr);
    EXPECT_EQ(ReadSettingNumber(u"Flags", 5), 5);
    EXPECT_EQ(ReadSettingString(u"FontName"), nullptr);
    EXPECT_FALSE(WriteSettingNumber(u"Flags", 1));
    SetSettingsStore(previous);
}

}  // namespace

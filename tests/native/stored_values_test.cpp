#include "prefs/stored_values.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

std::vector<std::uint8_t> Utf16Bytes(std::u16string_view text) {
    std::vector<std::uint8_t> bytes;
    for (char16_t unit : text) {
        bytes.push_back(static_cast<std::uint8_t>(unit));
        bytes.push_back(static_cast<std::uint8_t>(unit >> 8));
    }
    return bytes;
}

TEST(ParseStoredNumberText, EveryUnitCountsItsCodeLessThirty) {
    const struct {
        std::u16string text;
        std::uint32_t value;
    } cases[] = {
        {u"", 0},
        {u"0", 0},
        {u"25", 25},
        {u"0025", 25},
        {u"4294967295", 0xFFFFFFFFu},
        {u"4294967296", 0},            // wraps
        {u"99999999999", 1215752191},  // 99999999999 mod 2^32
        {u"1", 1},
        {std::u16string(u"12\0"
                        u"34",
                        5),
         12},                             // ends at the first zero unit
        {u":", 10},                       // no digit check: 0x3A - 0x30
        {u"-1", 0xFFFFFFFDu * 10u + 1u},  // no sign: '-' is 0x2D - 0x30
        {u" 7", 0xFFFFFFF0u * 10u + 7u},  // no skipping of blanks
        {u"\u05D0", 0x05D0 - 0x30},
    };
    for (const auto& c : cases) {
        const auto bytes = Utf16Bytes(c.text);
        EXPECT_EQ(ParseStoredNumberText(bytes.data(), bytes.size()), c.value)
            << std::string(c.text.begin(), c.text.end());
    }
}

TEST(ParseStoredNumberText, AnOddLastByteIsNoUnit) {
    const std::uint8_t data[] = {'4', 0, '2', 0, '7'};
    EXPECT_EQ(ParseStoredNumberText(data, sizeof data), 42u);
    EXPECT_EQ(ParseStoredNumberText(data, 1), 0u);
}

TEST(DecodeStoredNumber, OnlyFourBytesMakeANumber) {
    const std::uint8_t data[8] = {0x78, 0x56, 0x34, 0x12, 1, 2, 3, 4};
    for (std::size_t size = 0; size <= 8; ++size) {
        std::uint32_t value = 7;
        const bool decoded = DecodeStoredNumber(data, size, &value);
        EXPECT_EQ(decoded, size == 4) << size;
        EXPECT_EQ(value, size == 4 ? 0x12345678u : 7u) << size;
    }
}

TEST(CopyStoredByteString, CopiesUpToZeroEndOrCapacity) {
    const struct {
        std::vector<std::uint8_t> data;
        std::size_t capacity;
        bool copied;
        std::string result;  // destination as a C string afterwards
    } cases[] = {
        {{'a', 'b', 0, 'c'}, 34, true, "ab"},
        {{'a', 'b', 'c'}, 34, true, "abc"},     // no zero: ends at the end of the data
        {{'a', 'b', 'c', 'd'}, 3, true, "ab"},  // capacity - 1 bytes
        {{'a'}, 2, true, "a"},
        {{'a'}, 1, true, ""},
        {{0, 'a'}, 34, false, "old"},  // first byte zero: left alone
        {{}, 34, false, "old"},
        {{'a'}, 0, false, "old"},  // no room at all
    };
    for (const auto& c : cases) {
        std::uint8_t destination[40] = {'o', 'l', 'd', 0};
        EXPECT_EQ(CopyStoredByteString(c.data.data(), c.data.size(), destination, c.capacity),
                  c.copied);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(destination)), c.result);
    }
}

TEST(StoredBookmarks, EntriesUpToTheFirstZeroEntry) {
    const struct {
        std::vector<std::uint8_t> data;
        std::vector<std::uint16_t> entries;
    } cases[] = {
        {{5, 0, 4, 1, 0, 0}, {5, 260}},
        {{0, 0}, {}},
        {{}, {}},
        {{1, 0}, {1}},              // no terminator: ends at the end of the data
        {{1, 0, 2}, {1}},           // odd length: the last byte is ignored
        {{1, 0, 0, 0, 9, 0}, {1}},  // entries after a zero entry are ignored
        {{0, 0, 9, 0}, {}},
        {{0x24, 0x01, 0xFF, 0xFF, 0, 0}, {292, 0xFFFF}},
    };
    for (const auto& c : cases) {
        const std::size_t count = CountStoredBookmarks(c.data.data(), c.data.size());
        ASSERT_EQ(count, c.entries.size());
        std::vector<std::uint16_t> entries(count + 1, 0xAAAA);
        DecodeStoredBookmarks(c.data.data(), count, entries.data());
        EXPECT_EQ(entries.back(), 0);
        entries.pop_back();
        EXPECT_EQ(entries, c.entries);
    }
}

TEST(StoredBookmarks, CountStaysWithinSixteenBits) {
    const std::vector<std::uint8_t> data(2 * (MaxBookmarkCount + 10), 1);
    EXPECT_EQ(CountStoredBookmarks(data.data(), data.size()), MaxBookmarkCount);
}

}  // namespace

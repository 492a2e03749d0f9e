// bookc's PalmDoc compressor: exact streams for small texts, round trips
// through the reader's UnCompress, and the parse's optimality against a
// brute-force reference.
#include "tools/palmdoc_compress.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "tools/book_resource.h"

namespace {

using namespace std::string_literals;
using Bytes = std::vector<std::uint8_t>;

struct Exact {
    std::string text;
    Bytes stream;
};

const Exact ExactStreams[] = {
    {"a", {0x61}},
    {" a", {0xE1}},  // space plus character
    {" \x7F", {0xFF}},
    {"  ", {0x20, 0x20}},                        // a space before a space stays
    {"\x80", {0x01, 0x80}},                      // a literal run for a high byte
    {"\x01\x02\x09", {0x02, 0x01, 0x02, 0x09}},  // a run, then a plain literal (a tie)
    {"\x80\x01\x02\x03\x04\x05\x06\x07\x08", {0x01, 0x80, 0x08, 1, 2, 3, 4, 5, 6, 7, 8}},
    {"\0\0\0"s, {0, 0, 0}},                        // zero bytes are plain literals
    {"\0\0\0\0\0"s, {0x00, 0x80, 0x09}},           // 0 and 4 more from distance 1
    {"abcabc", {0x61, 0x62, 0x63, 0x80, 0x18}},    // distance 3, length 3
    {"aaaaaaaaaaa", {0x61, 0x80, 0x0F}},           // distance 1, length 10
    {"ab ab ab", {0x61, 0x62, 0xE1, 0x80, 0x19}},  // " a", then "b ab" from 3 back
};

TEST(BookcCompress, SmallTextsGiveTheShortestStreams) {
    for (const Exact& e : ExactStreams) {
        EXPECT_EQ(CompressPalmDoc(e.text), e.stream) << e.text;
        EXPECT_TRUE(DecodesTo(e.stream, e.text)) << e.text;
    }
}

// Longest match at every position by trying every distance.
LongestMatches NaiveMatches(const std::string& text) {
    LongestMatches m{std::vector<std::uint8_t>(text.size()),
                     std::vector<std::uint16_t>(text.size())};
    for (std::size_t i = 0; i < text.size(); ++i) {
        std::size_t best = 0, bestDistance = 0;
        for (std::size_t d = 1; d <= 2047 && d <= i; ++d) {
            std::size_t n = 0;
            while (n < 10 && i + n < text.size() && text[i + n - d] == text[i + n])
                ++n;
            if (n > best)
                best = n, bestDistance = d;
        }
        if (best >= 3) {
            m.length[i] = static_cast<std::uint8_t>(best);
            m.distance[i] = static_cast<std::uint16_t>(bestDistance);
        }
    }
    return m;
}

// The fewest stream bytes, by forward relaxation over every token that the
// decoder accepts (independent of the compressor's own parse).
std::size_t ShortestStreamLength(const std::string& text) {
    const LongestMatches m = NaiveMatches(text);
    const std::size_t n = text.size();
    std::vector<std::size_t> best(n + 1, SIZE_MAX);
    best[0] = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const auto relax = [&](std::size_t to, std::size_t bytes) {
            if (to <= n)
                best[to] = std::min(best[to], best[i] + bytes);
        };
        const auto c = static_cast<std::uint8_t>(text[i]);
        if (c == 0 || (c >= 9 && c < 0x80))
            relax(i + 1, 1);
        if (c == ' ' && i + 1 < n && static_cast<std::uint8_t>(text[i + 1]) >= 0x40 &&
            static_cast<std::uint8_t>(text[i + 1]) < 0x80) {
            relax(i + 2, 1);
        }
        for (std::size_t run = 1; run <= 8; ++run)
            relax(i + run, 1 + run);
        for (std::size_t length = 3; length <= m.length[i]; ++length)
            relax(i + length, 2);
    }
    return best[n];
}

std::string RandomText(std::mt19937& random, std::size_t length, const std::string& alphabet) {
    std::string text(length, ' ');
    for (char& c : text)
        c = alphabet[random() % alphabet.size()];
    return text;
}

const std::string Alphabets[] = {
    "ab", "ab ", "abc \x01", "abcdefghij  \x80\xFF\x05", "\0\x01\x7F\x40 "s,
};

TEST(BookcCompress, MatchesAreTheLongestWithinTheWindow) {
    std::mt19937 random(7);
    for (const std::string& alphabet : Alphabets) {
        // Long enough that the 2047-byte window matters.
        const std::string text = RandomText(random, 3000, alphabet);
        const LongestMatches fast = FindLongestMatches(text);
        const LongestMatches naive = NaiveMatches(text);
        EXPECT_EQ(fast.length, naive.length) << alphabet;
        EXPECT_EQ(fast.distance, naive.distance) << alphabet;
    }
}

TEST(BookcCompress, ParseIsOptimalAndDecodes) {
    std::mt19937 random(11);
    for (int round = 0; round < 300; ++round) {
        const std::string& alphabet = Alphabets[round % std::size(Alphabets)];
        const std::string text = RandomText(random, 1 + random() % 400, alphabet);
        const Bytes stream = CompressPalmDoc(text);
        EXPECT_EQ(stream.size(), ShortestStreamLength(text)) << round;
        ASSERT_TRUE(DecodesTo(stream, text)) << round;
    }
}

TEST(BookcCompress, EveryByteValueAndFullSizeTextsDecode) {
    std::string all;
    for (int repeat = 0; repeat < 3; ++repeat) {
        for (int c = 0; c < 256; ++c)
            all.push_back(static_cast<char>(c));
    }
    EXPECT_TRUE(DecodesTo(CompressPalmDoc(all), all));
    std::mt19937 random(3);
    const std::string big = RandomText(random, 65535, "abcdefgh ijklmnop\x80");
    EXPECT_TRUE(DecodesTo(CompressPalmDoc(big), big));
    const std::string same(65535, 'x');
    const Bytes stream = CompressPalmDoc(same);
    EXPECT_TRUE(DecodesTo(stream, same));
    EXPECT_EQ(stream.size(), 1 + 2 * ((65535 - 1 + 9) / 10));
}

TEST(BookcCompress, CompileResourceWritesTheRecord) {
    const CompiledResource compiled = CompileResource("abcabc", 7, 9);
    ASSERT_EQ(compiled.outcome, CompiledResource::Outcome::Written);
    const Bytes expected = {0x00, 0x0D, 0x00, 0x07, 0x00, 0x09, 0x00, 0x05, 0x00, 0x06,
                            0x61, 0x62, 0x63, 0x80, 0x18, 0x00, 0x00, 0x00, 0x00};
    EXPECT_EQ(compiled.record, expected);
    EXPECT_EQ(CompileResource("", 1, 1).outcome, CompiledResource::Outcome::TooLarge);
    EXPECT_EQ(CompileResource(std::string(65536, 'a'), 1, 1).outcome,
              CompiledResource::Outcome::TooLarge);
}

TEST(BookcCompress, AStreamThatDoesNotDecodeIsCaught) {
    EXPECT_FALSE(DecodesTo({0x61, 0x62}, "ab c"));
    EXPECT_FALSE(DecodesTo({0x61, 0x63}, "ab"));
    EXPECT_FALSE(DecodesTo({0x80, 0x08}, "aaa"));  // distance 1 before any output
}

}  // namespace

#include "content/uncompress.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/native/support/recording_presenter.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

struct DecodeCase {
    const char* name;
    Bytes stream;
    std::uint16_t length;
    std::string expected;
};

void PrintTo(const DecodeCase& c, std::ostream* os) {
    *os << c.name;
}

class DecodeTest : public testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeTest, DecodesExactlyAndTerminates) {
    const DecodeCase& c = GetParam();
    RecordingPresenter presenter;
    std::int32_t error = -7;
    const ArticleText text = UnCompress(
        {c.stream.data(), static_cast<std::uint16_t>(c.stream.size()), c.length}, &error);
    ASSERT_TRUE(text) << "error " << error;
    EXPECT_EQ(error, -7) << "success leaves the error code alone";
    EXPECT_EQ(text.length, c.length);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(text.data()), text.length), c.expected);
    EXPECT_EQ(text.data()[c.length], 0) << "terminating zero at the uncompressed length";
    EXPECT_TRUE(presenter.shown.empty());
}

// distance d, length n as a pair: 0x8000 | d << 3 | (n - 3)
Bytes Pair(unsigned distance, unsigned length) {
    const unsigned v = 0x8000 | (distance << 3) | (length - 3);
    return {static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v)};
}

Bytes Join(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

INSTANTIATE_TEST_SUITE_P(
    PalmDoc, DecodeTest,
    testing::Values(
        DecodeCase{"PlainLiterals", {'a', 'b', 'c'}, 3, "abc"},
        DecodeCase{"ZeroIsALiteral", {'a', 0x00, 'b'}, 3, std::string("a\0b", 3)},
        DecodeCase{"LiteralRunOfHighBytes", {0x02, 0x80, 0xFF, 'x'}, 3, "\x80\xFFx"},
        DecodeCase{"LiteralRunCutAtTheEnd", {0x04, 'w', 'x', 'y', 'z'}, 2, "wx"},
        DecodeCase{"SpacePlusCharacter", {'a', 0xE2}, 3, "a b"},
        DecodeCase{"SpacePlusCharacterWithOneByteLeft", {'a', 'b', 0xE2}, 3, "ab "},
        DecodeCase{"BackReference", Join({{'a', 'b', 'c', 'd'}, Pair(4, 4)}), 8, "abcdabcd"},
        DecodeCase{"OverlappingBackReferenceRepeats", Join({{'a', 'b'}, Pair(2, 10)}), 12,
                   "abababababab"},
        DecodeCase{"RunOfOneByte", Join({{'-'}, Pair(1, 9)}), 10, "----------"},
        DecodeCase{"BackReferenceCutAtTheEnd", Join({{'a', 'b', 'c'}, Pair(3, 10)}), 5, "abcab"},
        DecodeCase{"ExtraInputIgnored", {'a', 'b', 'c', 'd', 0xBF}, 2, "ab"},
        DecodeCase{
            "LongestDistance",
            Join({{0x08, 'q', 'r', 's', 't', 'u', 'v', 'w', 'x'}, Bytes(2039, 'z'), Pair(2047, 3)}),
            2050, "qrstuvwx" + std::string(2039, 'z') + "qrs"}),
    [](const testing::TestParamInfo<DecodeCase>& info) { return std::string(info.param.name); });

struct FailureCase {
    const char* name;
    Bytes stream;
    bool noSource;
    std::uint16_t length;
    std::int32_t error;
    bool messageShown;
};

void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << c.name;
}

class DecodeFailureTest : public testing::TestWithParam<FailureCase> {};

TEST_P(DecodeFailureTest, ReturnsNothingWithTheCode) {
    const FailureCase& c = GetParam();
    RecordingPresenter presenter;
    std::int32_t error = 0;
    const ArticleText text = UnCompress({c.noSource ? nullptr : c.stream.data(),
                                         static_cast<std::uint16_t>(c.stream.size()), c.length},
                                        &error);
    EXPECT_FALSE(text);
    EXPECT_EQ(error, c.error);
    if (c.messageShown) {
        ASSERT_EQ(presenter.shown.size(), 1u);
        EXPECT_EQ(presenter.shown[0].text, u"UnCompress() buffer error!");
        EXPECT_FALSE(presenter.shown[0].hasCaption) << "the system's default caption";
        EXPECT_EQ(presenter.shown[0].owner, nullptr);
        EXPECT_EQ(presenter.shown[0].style, MessageOk);
    } else {
        EXPECT_TRUE(presenter.shown.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    PalmDoc, DecodeFailureTest,
    testing::Values(
        FailureCase{"ZeroLength", {'a'}, false, 0, ErrorNoText, false},
        FailureCase{"NoSource", {}, true, 4, ErrorNoText, false},
        FailureCase{"StreamEndsEarly", {'a', 'b'}, false, 3, ErrorBadStream, true},
        FailureCase{"LiteralRunEndsEarly", {0x05, 'a', 'b'}, false, 5, ErrorBadStream, true},
        FailureCase{"PairWithoutSecondByte", {'a', 'b', 0x80}, false, 6, ErrorBadStream, true},
        FailureCase{"DistanceZero", Join({{'a'}, Pair(0, 3)}), false, 4, ErrorBadStream, true},
        FailureCase{"DistanceBeforeTheStart", Join({{'a', 'b'}, Pair(3, 3)}), false, 5,
                    ErrorBadStream, true}),
    [](const testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

TEST(UnCompress, WithoutAnErrorPlaceStillFailsCleanly) {
    RecordingPresenter presenter;
    const Bytes stream = {'a'};
    EXPECT_FALSE(UnCompress({stream.data(), 1, 2}, nullptr));
    EXPECT_EQ(presenter.shown.size(), 1u);
}

}  // namespace

#include "tools/palmdoc_compress.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

constexpr std::size_t MinMatch = 3;
constexpr std::size_t MaxMatch = 10;
constexpr std::size_t MaxDistance = 2047;
constexpr std::size_t MaxRun = 8;
constexpr int MaxHashBits = 16;

// A table about as large as the text: small texts do not pay for a big one.
int HashBitsFor(std::size_t length) {
    int bits = 8;
    while (bits < MaxHashBits && (std::size_t{1} << bits) < length)
        ++bits;
    return bits;
}

std::uint32_t HashOf(const unsigned char* at, int bits) {
    const std::uint32_t key = (at[0] << 16) | (at[1] << 8) | at[2];
    return (key * 2654435761u) >> (32 - bits);
}

bool IsPlainLiteral(unsigned char byte) {
    return byte == 0 || (byte >= 0x09 && byte < 0x80);
}

bool IsSpacePair(const unsigned char* text, std::size_t i, std::size_t n) {
    return text[i] == ' ' && i + 1 < n && text[i + 1] >= 0x40 && text[i + 1] < 0x80;
}

enum class Token : std::uint8_t { Literal, SpacePair, Pair, Run };

struct Step {
    Token token;
    std::uint8_t length;  // bytes of text the token covers
};

}  // namespace

LongestMatches FindLongestMatches(std::string_view view) {
    const auto* text = reinterpret_cast<const unsigned char*>(view.data());
    const std::size_t n = view.size();
    LongestMatches matches{std::vector<std::uint8_t>(n, 0), std::vector<std::uint16_t>(n, 0)};
    // Hash chains over the first three bytes. Every earlier position inside
    // the window with the same three bytes is on its chain, so walking the
    // whole chain (up to the window's end) finds the true longest match; the
    // walk stops early only when a match of the maximum length is found.
    const int bits = HashBitsFor(n);
    std::vector<std::int32_t> head(std::size_t{1} << bits, -1);
    std::vector<std::int32_t> previous(n, -1);
    for (std::size_t i = 0; i + MinMatch <= n; ++i) {
        const std::uint32_t hash = HashOf(text + i, bits);
        const std::size_t limit = std::min(MaxMatch, n - i);
        std::size_t best = 0;
        std::size_t bestDistance = 0;
        for (std::int32_t j = head[hash]; j >= 0 && i - j <= MaxDistance; j = previous[j]) {
            // A candidate that differs at the byte after the best match so
            // far cannot beat it; skipping it changes nothing.
            if (best > 0 && text[j + best] != text[i + best])
                continue;
            std::size_t length = 0;
            while (length < limit && text[j + length] == text[i + length])
                ++length;
            if (length > best) {
                best = length;
                bestDistance = i - j;
                if (best == limit)
                    break;
            }
        }
        if (best >= MinMatch) {
            matches.length[i] = static_cast<std::uint8_t>(best);
            matches.distance[i] = static_cast<std::uint16_t>(bestDistance);
        }
        previous[i] = head[hash];
        head[hash] = static_cast<std::int32_t>(i);
    }
    return matches;
}

std::vector<std::uint8_t> CompressPalmDoc(std::string_view view) {
    const auto* text = reinterpret_cast<const unsigned char*>(view.data());
    const std::size_t n = view.size();
    const LongestMatches matches = FindLongestMatches(view);

    // cost[i]: the fewest stream bytes for text[i, n). Every token choice at
    // every position is weighed, so the parse is optimal for these tokens.
    std::vector<std::uint32_t> cost(n + 1, 0);
    std::vector<Step> choice(n);
    for (std::size_t i = n; i-- > 0;) {
        std::uint32_t best = std::numeric_limits<std::uint32_t>::max();
        Step step{Token::Run, 1};
        auto consider = [&](std::uint32_t bytes, Token token, std::size_t covered) {
            const std::uint32_t total = bytes + cost[i + covered];
            if (total < best) {
                best = total;
                step = {token, static_cast<std::uint8_t>(covered)};
            }
        };
        for (std::size_t length = matches.length[i]; length >= MinMatch; --length) {
            consider(2, Token::Pair, length);
        }
        if (IsSpacePair(text, i, n))
            consider(1, Token::SpacePair, 2);
        if (IsPlainLiteral(text[i]))
            consider(1, Token::Literal, 1);
        for (std::size_t run = 1; run <= MaxRun && i + run <= n; ++run) {
            consider(static_cast<std::uint32_t>(1 + run), Token::Run, run);
        }
        cost[i] = best;
        choice[i] = step;
    }

    std::vector<std::uint8_t> stream;
    stream.reserve(cost[0]);
    for (std::size_t i = 0; i < n; i += choice[i].length) {
        const Step step = choice[i];
        switch (step.token) {
            case Token::Literal:
                stream.push_back(text[i]);
                break;
            case Token::SpacePair:
                stream.push_back(text[i + 1] ^ 0x80);
                break;
            case Token::Pair: {
                const unsigned value = 0x8000 | (matches.distance[i] << 3) | (step.length - 3);
                stream.push_back(static_cast<std::uint8_t>(value >> 8));
                stream.push_back(static_cast<std::uint8_t>(value & 0xFF));
                break;
            }
            case Token::Run:
                stream.push_back(step.length);
                stream.insert(stream.end(), text + i, text + i + step.length);
                break;
        }
    }
    return stream;
}

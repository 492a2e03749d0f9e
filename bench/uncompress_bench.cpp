// Decoding throughput of UnCompress, in bytes of output per second, on a
// generated article of Hebrew-like letter codes in paragraph records.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

#include "content/uncompress.h"

namespace {

// The result is exactly `size` bytes long and ends in three zeros. `size` must be at least 3,
// because `size - 3` is unsigned and would wrap. The fixed seed and the plain `%` draws give the
// same text on every run, so timings compare like with like.
std::vector<std::uint8_t> GeneratedArticle(std::size_t size) {
    // Words of 2 to 7 letter codes from a small vocabulary, as in real prose.
    std::mt19937 random(1234);
    std::vector<std::vector<std::uint8_t>> words;
    for (int w = 0; w < 400; ++w) {
        std::vector<std::uint8_t> word(2 + random() % 6);
        for (auto& letter : word)
            letter = static_cast<std::uint8_t>(0x61 + random() % 27);
        words.push_back(word);
    }
    std::vector<std::uint8_t> text;
    while (text.size() < size) {
        text.push_back(0xB1);
        text.push_back(0x00);
        for (int w = 0, n = 20 + random() % 60; w < n; ++w) {
            const auto& word = words[random() % words.size()];
            text.insert(text.end(), word.begin(), word.end());
            text.push_back(' ');
        }
        // The space after the record's last word becomes its closing zero.
        text.back() = 0;
    }
    // The loop overshoots by up to one record, so the text is cut back, possibly inside a word, to
    // leave room for the three zeros.
    text.resize(size - 3);
    text.insert(text.end(), {0, 0, 0});
    return text;
}

// Greedy PalmDoc encoder, for the benchmark's input only.
std::vector<std::uint8_t> Compress(const std::vector<std::uint8_t>& text) {
    std::vector<std::uint8_t> out;
    std::size_t i = 0;
    while (i < text.size()) {
        unsigned bestLength = 0, bestDistance = 0;
        // A distance has 11 bits, hence 2047, and `d <= i` keeps the match from starting before
        // the text.
        for (unsigned d = 1; d <= 2047 && d <= i; ++d) {
            unsigned n = 0;
            // The match may run past position i into bytes it is itself producing: a run of equal
            // bytes matches at distance 1 for up to 10 bytes.
            while (n < 10 && i + n < text.size() && text[i + n - d] == text[i + n])
                ++n;
            if (n > bestLength)
                bestLength = n, bestDistance = d;
        }
        if (bestLength >= 3) {
            // Distance 5 and length 4 give 0x8000 | 0x28 | 1 = 0x8029, stored high byte first. The
            // largest pair is 0xBFFF, so a first byte of 0x80 to 0xBF marks a copy.
            const unsigned v = 0x8000 | (bestDistance << 3) | (bestLength - 3);
            out.push_back(static_cast<std::uint8_t>(v >> 8));
            out.push_back(static_cast<std::uint8_t>(v));
            i += bestLength;
        } else if (text[i] == ' ' && i + 1 < text.size() && text[i + 1] >= 0x40 &&
                   text[i + 1] < 0x80) {
            // A space and the letter 0x61 become the one byte 0xE1. These bytes run from 0xC0 to
            // 0xFF, clear of the copy pairs.
            out.push_back(text[i + 1] ^ 0x80);
            i += 2;
        } else if (text[i] == 0 || (text[i] >= 0x09 && text[i] < 0x80)) {
            out.push_back(text[i++]);
        } else {
            // A byte such as 0xB1 would read as the start of a copy, so a count of 1 goes before
            // it to mark one literal byte.
            out.push_back(1);
            out.push_back(text[i++]);
        }
    }
    return out;
}

void BM_UnCompressArticle(benchmark::State& state) {
    const auto text = GeneratedArticle(static_cast<std::size_t>(state.range(0)));
    const auto stream = Compress(text);
    // Both lengths are cut to 16 bits, so neither the text nor its stream may exceed 65,535 bytes.
    // Keep new arguments below that.
    const CompressedSource source{stream.data(), static_cast<std::uint16_t>(stream.size()),
                                  static_cast<std::uint16_t>(text.size())};
    for (auto _ : state) {
        ArticleText decoded = UnCompress(source, nullptr);
        benchmark::DoNotOptimize(decoded.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
    state.counters["ratio"] = static_cast<double>(stream.size()) / static_cast<double>(text.size());
}
BENCHMARK(BM_UnCompressArticle)->Arg(4096)->Arg(16384)->Arg(64000);

}  // namespace

// The data resource record of one text: header, compressed stream, trailer.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

inline constexpr std::uint16_t ArticleResourceId(int article) {
    return static_cast<std::uint16_t>(1000 + article);
}
inline constexpr std::uint16_t TableOfContentsResourceId = 32767;
inline constexpr std::uint16_t TableOfContentsNumberA = 1;
inline constexpr std::uint16_t TableOfContentsNumberB = 255;

// Big-endian record length (compressed length + 8), numbers A and B,
// compressed length, uncompressed length; the stream; four zero bytes.
std::vector<std::uint8_t> ResourceRecord(const std::vector<std::uint8_t>& stream,
                                         std::uint16_t textLength, std::uint16_t numberA,
                                         std::uint16_t numberB);

// Whether the reader's own decoder turns `stream` back into exactly `text`.
bool DecodesTo(const std::vector<std::uint8_t>& stream, std::string_view text);

struct CompiledResource {
    enum class Outcome { Written, TooLarge, NotVerified };
    Outcome outcome;
    std::vector<std::uint8_t> record;
    std::string problem;  // when not Written
};

// Compresses `text`, checks the stream with the reader's decoder and builds
// the record. TooLarge: the text or its stream does not fit the 16-bit fields;
// NotVerified: the stream does not decode to the text (a compressor fault).
CompiledResource CompileResource(std::string_view text, std::uint16_t numberA,
                                 std::uint16_t numberB);

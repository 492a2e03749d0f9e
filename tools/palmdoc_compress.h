// PalmDoc LZ77 compression with an optimal parse: the shortest stream that
// the reader's decoder turns back into the text.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

// Tokens (as UnCompress reads them): a literal byte (0x00, 0x09..0x7F), a
// literal run (0x01..0x08 and that many bytes), a pair (3 to 10 bytes from 1
// to 2047 back) and a space plus a byte 0x40..0x7F. Deterministic.
std::vector<std::uint8_t> CompressPalmDoc(std::string_view text);

// For every position, the longest match (at most 10) found at any distance
// 1..2047, and the nearest distance that gives it (0 when shorter than 3).
struct LongestMatches {
    std::vector<std::uint8_t> length;
    std::vector<std::uint16_t> distance;
};
LongestMatches FindLongestMatches(std::string_view text);

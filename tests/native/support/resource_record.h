// Builds data resource records for tests: header, stream, trailer.
#pragma once

#include <cstdint>
#include <vector>

inline std::vector<std::uint8_t> ResourceRecord(const std::vector<std::uint8_t>& stream,
                                                std::uint16_t uncompressedLength,
                                                std::uint16_t numberA = 1,
                                                std::uint16_t numberB = 1) {
    const auto compressed = static_cast<std::uint16_t>(stream.size());
    const auto recordLength = static_cast<std::uint16_t>(compressed + 8);
    std::vector<std::uint8_t> record = {static_cast<std::uint8_t>(recordLength >> 8),
                                        static_cast<std::uint8_t>(recordLength),
                                        static_cast<std::uint8_t>(numberA >> 8),
                                        static_cast<std::uint8_t>(numberA),
                                        static_cast<std::uint8_t>(numberB >> 8),
                                        static_cast<std::uint8_t>(numberB),
                                        static_cast<std::uint8_t>(compressed >> 8),
                                        static_cast<std::uint8_t>(compressed),
                                        static_cast<std::uint8_t>(uncompressedLength >> 8),
                                        static_cast<std::uint8_t>(uncompressedLength)};
    record.insert(record.end(), stream.begin(), stream.end());
    record.insert(record.end(), 4, 0);
    return record;
}

// A stream of plain literals (every byte 0x09..0x7F) for a text.
inline std::vector<std::uint8_t> LiteralStream(const std::vector<std::uint8_t>& text) {
    std::vector<std::uint8_t> stream;
    for (std::uint8_t byte : text) {
        if (byte >= 0x09 && byte < 0x80) {
            stream.push_back(byte);
        } else {
            stream.push_back(1);  // a one-byte literal run
            stream.push_back(byte);
        }
    }
    return stream;
}

#include "tools/book_resource.h"

#include <cstring>

#include "content/uncompress.h"
#include "tools/palmdoc_compress.h"

namespace {

void PutBigEndian16(std::vector<std::uint8_t>& out, std::uint16_t value) {
    out.push_back(static_cast<std::uint8_t>(value >> 8));
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
}

constexpr std::size_t MaxField = 65535;
constexpr std::size_t RecordLengthExtra = 8;

}  // namespace

std::vector<std::uint8_t> ResourceRecord(const std::vector<std::uint8_t>& stream,
                                         std::uint16_t textLength, std::uint16_t numberA,
                                         std::uint16_t numberB) {
    const auto compressed = static_cast<std::uint16_t>(stream.size());
    std::vector<std::uint8_t> record;
    record.reserve(stream.size() + 14);
    PutBigEndian16(record, static_cast<std::uint16_t>(compressed + RecordLengthExtra));
    PutBigEndian16(record, numberA);
    PutBigEndian16(record, numberB);
    PutBigEndian16(record, compressed);
    PutBigEndian16(record, textLength);
    record.insert(record.end(), stream.begin(), stream.end());
    record.insert(record.end(), 4, 0);
    return record;
}

bool DecodesTo(const std::vector<std::uint8_t>& stream, std::string_view text) {
    if (stream.empty() || stream.size() > MaxField || text.empty() || text.size() > MaxField) {
        return false;
    }
    const CompressedSource source{stream.data(), static_cast<std::uint16_t>(stream.size()),
                                  static_cast<std::uint16_t>(text.size())};
    std::int32_t error = 0;
    const ArticleText decoded = UnCompress(source, &error);
    return decoded && decoded.length == text.size() &&
           std::memcmp(decoded.data(), text.data(), text.size()) == 0;
}

CompiledResource CompileResource(std::string_view text, std::uint16_t numberA,
                                 std::uint16_t numberB) {
    using Outcome = CompiledResource::Outcome;
    if (text.empty() || text.size() > MaxField) {
        return {Outcome::TooLarge,
                {},
                "the text is " + std::to_string(text.size()) + " bytes; 1 to 65,535 fit"};
    }
    const std::vector<std::uint8_t> stream = CompressPalmDoc(text);
    if (stream.size() + RecordLengthExtra > MaxField) {
        return {Outcome::TooLarge,
                {},
                "the compressed text is " + std::to_string(stream.size()) +
                    " bytes; a record holds at most 65,527"};
    }
    if (!DecodesTo(stream, text)) {
        return {Outcome::NotVerified, {}, "the compressed stream does not decode to the text"};
    }
    return {Outcome::Written,
            ResourceRecord(stream, static_cast<std::uint16_t>(text.size()), numberA, numberB),
            {}};
}

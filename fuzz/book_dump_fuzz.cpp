// Arbitrary bytes as a resource file given to `bookc dump`: decoded by the
// reader's LoadArticle, then printed as an article and as a table of
// contents; the raw bytes are printed both ways too. The same bytes cut at
// every "PART" are the files of a table of contents in several resources
// (32767.bin, 32766.bin, ...), joined by the reader's LoadTableOfContents
// as `bookc dump --toc` joins them: a table comes back whole or not at all.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "chooser/toc_text.h"
#include "content/toc_parts.h"
#include "tools/book_dump.h"
#include "tools/utf8.h"

namespace {

void CheckUtf8(const std::string& text) {
    std::u32string decoded;
    std::size_t bad = 0;
    if (!DecodeUtf8(text, decoded, bad))
        std::abort();
}

void DumpBothWays(const std::uint8_t* data, std::uint32_t length) {
    for (bool records : {false, true}) {
        CheckUtf8(DumpArticle(data, length, records));
        CheckUtf8(DumpTableOfContents(data, length, records));
    }
}

constexpr char PartMark[] = "PART";
constexpr std::size_t PartMarkSize = 4;

void CheckParts(const std::uint8_t* data, std::size_t size) {
    std::map<std::uint16_t, std::vector<std::uint8_t>> files;
    std::size_t from = 0;
    for (int part = 1; part <= MaxTocParts; ++part) {
        std::size_t end = from;
        while (end + PartMarkSize <= size && std::memcmp(data + end, PartMark, PartMarkSize) != 0)
            ++end;
        if (end + PartMarkSize > size)
            end = size;
        files[TocPartResourceId(part)].assign(data + from, data + end);
        if (end == size)
            break;
        from = end + PartMarkSize;
    }
    const std::vector<std::uint8_t>& first = files.at(TocFirstPartResourceId);
    std::int32_t error = 0;
    const ArticleText toc = DecodeTableOfContents(
        [&](std::uint16_t id) -> std::optional<std::vector<std::uint8_t>> {
            const auto found = files.find(id);
            if (found == files.end())
                return std::nullopt;
            return found->second;
        },
        error);
    if (!toc) {
        if (error < 1 || error > 5)
            std::abort();
        return;
    }
    if (error != 0)
        std::abort();
    const auto announced =
        first.size() >= 6 ? TocPartsAnnounced(static_cast<std::uint16_t>(first[2] << 8 | first[3]),
                                              static_cast<std::uint16_t>(first[4] << 8 | first[5]))
                          : 0;
    if (announced > 1) {
        // Joined: whole entries, then one end record, nothing after it.
        if (toc.length < TocEndRecordSize ||
            TocEntriesLength(toc.data(), toc.length) != toc.length - TocEndRecordSize ||
            static_cast<int>(files.size()) < announced)
            std::abort();
        for (std::uint32_t i = toc.length - TocEndRecordSize; i < toc.length; ++i) {
            if (toc.data()[i] != 0)
                std::abort();
        }
    }
    for (bool records : {false, true})
        CheckUtf8(DumpTableOfContents(toc.data(), toc.length, records));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CheckParts(data, size);
    if (size > 65535)
        return 0;
    const std::vector<std::uint8_t> bytes(data, data + size);
    std::int32_t error = 0;
    const ArticleText text = DecodeResourceFile(bytes, error);
    if (text) {
        DumpBothWays(text.data(), text.length);
    } else if (error < 1 || error > 5) {
        std::abort();
    }
    DumpBothWays(bytes.data(), static_cast<std::uint16_t>(bytes.size()));
    (void)IsTableOfContentsRecord(bytes);
    return 0;
}

// Arbitrary bytes as a resource file given to `bookc dump`: decoded by the
// reader's LoadArticle, then printed as an article and as a table of
// contents; the raw bytes are printed both ways too.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "tools/book_dump.h"
#include "tools/utf8.h"

namespace {

void CheckUtf8(const std::string& text) {
    std::u32string decoded;
    std::size_t bad = 0;
    if (!DecodeUtf8(text, decoded, bad))
        std::abort();
}

void DumpBothWays(const std::uint8_t* data, std::uint16_t length) {
    for (bool records : {false, true}) {
        CheckUtf8(DumpArticle(data, length, records));
        CheckUtf8(DumpTableOfContents(data, length, records));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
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

// Arbitrary bytes as an article's data resource: the header checks, the
// decoder and the record walker over whatever comes out.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "content/load_article.h"
#include "content/paragraph_records.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    MemoryResourceSource source;
    source.Put(1001, std::vector<std::uint8_t>(data, data + size));
    std::int32_t error = 0;
    const ArticleText text = LoadArticle(source, 1, &error);
    if (!text) {
        if (error < 1 || error > 5)
            std::abort();
        return 0;
    }
    if (text.data()[text.length] != 0)
        std::abort();
    unsigned records = 0;
    for (auto record = FirstParagraph(text); record;
         record = NextParagraph(text.data(), text.length, *record)) {
        if (record->textOffset + record->textLength > text.length)
            std::abort();
        if (record->nextOffset <= record->offset)
            std::abort();  // the walk always advances
        ++records;
    }
    (void)HasWellFormedStart(text.data(), text.length);
    return records > 0x10000 ? 1 : 0;
}

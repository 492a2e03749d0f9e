// Arbitrary bytes compressed by bookc's compressor: the reader's decoder must
// give them back exactly, and the stream is never longer than the text in
// literal runs (one byte per eight, rounded up, more).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "tools/book_resource.h"
#include "tools/palmdoc_compress.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0 || size > 65535)
        return 0;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto stream = CompressPalmDoc(text);
    if (stream.size() > size + (size + 7) / 8)
        std::abort();
    if (!DecodesTo(stream, text))
        std::abort();
    return 0;
}

// The PalmDoc flavour of LZ77, decoded into an output of known length.
#pragma once

#include <cstdint>

#include "content/article_text.h"

struct CompressedSource {
    const std::uint8_t* data;  // the stream (offset 10 of a resource record)
    std::uint16_t compressedLength;
    std::uint16_t uncompressedLength;
};

// Error codes shared with LoadArticle.
inline constexpr std::int32_t ErrorNoResource = 1;
inline constexpr std::int32_t ErrorUnloadable = 2;
inline constexpr std::int32_t ErrorBadRecord = 3;
inline constexpr std::int32_t ErrorNoText = 4;
inline constexpr std::int32_t ErrorBadStream = 5;

// Returns the text, zero-terminated at [uncompressedLength], or nothing with
// the error code set (when `error` is given). A stream that does not fill the
// output (or refers back outside it) shows "UnCompress() buffer error!".
ArticleText UnCompress(const CompressedSource& source, std::int32_t* error);

// The same without the message, for a thread that must not show one: the
// caller shows it with ShowBufferError where the user is to see it.
ArticleText UnCompressQuietly(const CompressedSource& source, std::int32_t* error);
void ShowBufferError();

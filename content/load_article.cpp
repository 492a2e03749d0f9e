/*
 * Turns an article number into decompressed text: the number picks a data resource, the ten-byte
 * header is checked, and the bytes after it go to UnCompressQuietly. The two LoadArticle forms are
 * layers over LoadArticleQuietly, one supplying the current source and the other reporting a bad
 * stream to the user. A failure found here gives empty text and, for numbers from 1 up, an error
 * code.
 */
#include "content/load_article.h"

#include "base/book_constants.h"
#include "content/uncompress.h"

namespace {

void SetError(std::int32_t* error, std::int32_t code) {
    if (error != nullptr) {
        *error = code;
    }
}

std::uint16_t ReadBigEndian16(const std::uint8_t* at) {
    return static_cast<std::uint16_t>((at[0] << 8) | at[1]);
}

}  // namespace

ArticleText LoadArticle(int article, std::int32_t* error) {
    const ResourceSource* source = CurrentResourceSource();
    if (source == nullptr) {
        if (article >= 1) {
            SetError(error, ErrorNoResource);
        }
        return {};
    }
    return LoadArticle(*source, article, error);
}

ArticleText LoadArticle(const ResourceSource& source, int article, std::int32_t* error) {
    std::int32_t code = 0;
    // The code is taken locally so that a bad stream is noticed even when the caller passes no
    // error pointer, and the caller's value is written only on failure.
    ArticleText text = LoadArticleQuietly(source, article, &code);
    if (code == ErrorBadStream) {
        ShowBufferError();
    }
    if (code != 0) {
        SetError(error, code);
    }
    return text;
}

ArticleText LoadArticleQuietly(const ResourceSource& source, int article, std::int32_t* error) {
    if (article < 1) {
        return {};
    }
    const auto id = static_cast<std::uint16_t>(article + ArticleResourceBase);
    const ResourceBytes resource = source.FindData(id);
    if (resource.status == ResourceBytes::Status::NotFound) {
        SetError(error, ErrorNoResource);
        return {};
    }
    if (resource.status == ResourceBytes::Status::Unloadable || resource.size == 0) {
        SetError(error, ErrorUnloadable);
        return {};
    }
    // The header fields must lie inside the resource before they are read.
    if (resource.size < ResourceHeaderSize) {
        SetError(error, ErrorBadRecord);
        return {};
    }
    // Lengths are stored high byte first: 0x01 0x2C reads as 300.
    const std::uint16_t recordLength = ReadBigEndian16(resource.data);
    const std::uint16_t compressedLength = ReadBigEndian16(resource.data + 6);
    const std::uint16_t uncompressedLength = ReadBigEndian16(resource.data + 8);
    if (recordLength < 5 || compressedLength == 0) {
        SetError(error, ErrorBadRecord);
        return {};
    }
    // A stream that claims more bytes than the resource holds is read only as
    // far as the resource goes; the decoder then finds it short (error 5).
    const std::size_t available = resource.size - ResourceHeaderSize;
    // The narrowing is reached only when available is below the 16-bit compressedLength: a claim
    // of 500 with 300 bytes present reads 300.
    const std::uint16_t readable =
        compressedLength <= available ? compressedLength : static_cast<std::uint16_t>(available);
    return UnCompressQuietly({resource.data + ResourceHeaderSize, readable, uncompressedLength},
                             error);
}

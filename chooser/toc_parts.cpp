/*
 * Loads the table of contents and, when its first resource announces more parts, joins them into
 * one text. The first part's header numbers give the count; each further part is then checked and
 * loaded in order. Only when all of them have proved to be whole entries are these copied into one
 * block. A failure at a further part gives up the parts already loaded, so a caller does not get
 * half a table.
 */
#include "chooser/toc_parts.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "chooser/toc_text.h"
#include "content/load_article.h"
#include "content/toc_parts.h"
#include "content/uncompress.h"

namespace {

void SetError(std::int32_t* error, std::int32_t code) {
    if (error != nullptr) {
        *error = code;
    }
}

// Numbers A and B of a resource's header, when it holds them.
bool ReadNumbers(const ResourceSource& source, std::uint16_t id, std::uint16_t* numberA,
                 std::uint16_t* numberB) {
    const ResourceBytes resource = source.FindData(id);
    // Both numbers lie in bytes 2 to 5, high byte first: 01 02 reads as 258. A shorter resource is
    // refused before they are touched.
    if (resource.status != ResourceBytes::Status::Found || resource.size < 6) {
        return false;
    }
    *numberA = static_cast<std::uint16_t>(resource.data[2] << 8 | resource.data[3]);
    *numberB = static_cast<std::uint16_t>(resource.data[4] << 8 | resource.data[5]);
    return true;
}

// The number LoadArticle asks for to load resource `id`.
int ArticleOfResource(std::uint16_t id) {
    // Resource ids and article numbers run in step: an id two below the first part's gives the
    // article two below the table's.
    return TableOfContentsArticle - (TocFirstPartResourceId - static_cast<int>(id));
}

// A part of a continued table is whole entries and its end record, to its
// last byte: an entry cut at a part's end would run on into the next part.
bool EndsWithItsEndRecord(const ArticleText& part, std::uint32_t entriesLength) {
    // A title cut off by the part's end makes entriesLength the whole length, so the sum is too
    // large and the part is refused.
    if (std::uint64_t{entriesLength} + TocEndRecordSize != part.length) {
        return false;
    }
    for (std::uint32_t i = entriesLength; i < part.length; ++i) {
        if (part.data()[i] != 0) {
            return false;
        }
    }
    return true;
}

}  // namespace

ArticleText LoadTableOfContents(std::int32_t* error) {
    const ResourceSource* source = CurrentResourceSource();
    if (source == nullptr) {
        SetError(error, ErrorNoResource);
        return {};
    }
    return LoadTableOfContents(*source, error);
}

ArticleText LoadTableOfContents(const ResourceSource& source, std::int32_t* error) {
    ArticleText first = LoadArticle(source, TableOfContentsArticle, error);
    std::uint16_t numberA = 0;
    std::uint16_t numberB = 0;
    if (!first || !ReadNumbers(source, TocFirstPartResourceId, &numberA, &numberB)) {
        return first;
    }
    const int parts = TocPartsAnnounced(numberA, numberB);
    if (parts <= 1) {
        return first;
    }
    std::vector<ArticleText> texts;
    texts.push_back(std::move(first));
    std::uint64_t total = TocEndRecordSize;
    for (int part = 2; part <= parts; ++part) {
        const std::uint16_t id = TocPartResourceId(part);
        // Asked separately because ReadNumbers fails alike for a missing and a malformed resource,
        // while the two report different errors.
        if (source.FindData(id).status == ResourceBytes::Status::NotFound) {
            SetError(error, ErrorNoResource);
            return {};
        }
        if (!ReadNumbers(source, id, &numberA, &numberB) || numberA != TocPartNumberA(part) ||
            numberB != TocPartNumberB(part, parts)) {
            SetError(error, ErrorBadRecord);
            return {};
        }
        ArticleText text = LoadArticle(source, ArticleOfResource(id), error);
        if (!text) {
            return {};
        }
        texts.push_back(std::move(text));
    }
    std::vector<std::uint32_t> lengths;
    for (const ArticleText& text : texts) {
        lengths.push_back(TocEntriesLength(text.data(), text.length));
        if (!EndsWithItsEndRecord(text, lengths.back())) {
            SetError(error, ErrorBadRecord);
            return {};
        }
        total += lengths.back();
    }
    // At most 254 parts of 65,535 bytes: far inside 32 bits.
    auto* block = static_cast<std::uint8_t*>(std::calloc(static_cast<std::size_t>(total) + 2, 1));
    if (block == nullptr) {
        SetError(error, ErrorNoText);
        return {};
    }
    ArticleText joined;
    joined.bytes.reset(block);
    joined.length = static_cast<std::uint32_t>(total);
    std::uint32_t at = 0;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        // Each part's own end record is left out, as a walk would stop there. Entries of 100 and
        // 50 bytes go to offsets 0 and 100.
        std::memcpy(block + at, texts[i].data(), lengths[i]);
        at += lengths[i];
    }
    return joined;
}

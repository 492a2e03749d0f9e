// Stored highlights as they come back from the registry: values of any type,
// size and bytes, read by the store, then found again in an article text made
// of the same input.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <vector>

#include "content/article_text.h"
#include "notes/highlight_record.h"
#include "notes/highlight_store.h"
#include "notes/reanchor.h"
#include "prefs/memory_settings_store.h"

namespace {

class OneText final : public BookReadings {
  public:
    std::uint16_t ArticleCount() override { return 3; }
    const std::vector<std::uint8_t>* Reading(std::uint16_t article) override {
        const auto it = readings.find(article);
        return it == readings.end() ? nullptr : &it->second;
    }
    std::map<std::uint16_t, std::vector<std::uint8_t>> readings;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Values are separated by the bytes "\xFF|"; the last piece is the text of
    // article 1 (as stored records) and, reversed, of article 2.
    std::vector<std::vector<std::uint8_t>> pieces(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (i + 1 < size && data[i] == 0xFF && data[i + 1] == '|') {
            pieces.emplace_back();
            ++i;
        } else {
            pieces.back().push_back(data[i]);
        }
    }
    const std::vector<std::uint8_t> textBytes = pieces.back();
    pieces.pop_back();

    const std::u16string key = u"Software\\Fuzz\\Highlights";
    MemorySettingsStore memory;
    std::uint32_t slot = 1;
    for (const auto& piece : pieces) {
        // A value's first byte picks its type.
        const std::uint32_t type = piece.empty() ? ValueTypeBinary : (piece[0] % 4 == 0 ? 1 : 3);
        std::vector<std::uint8_t> value(piece.begin() + (piece.empty() ? 0 : 1), piece.end());
        memory.Put(key, HighlightValueName(slot++), type, value);
        // Every value that decodes encodes back to the same bytes.
        if (const auto h = DecodeHighlight(value.data(), value.size())) {
            if (EncodeHighlight(*h) != value) {
                std::abort();
            }
        }
    }
    HighlightStore store;
    store.Load(&memory, key);
    if (store.Items().size() + store.DamagedCount() > pieces.size()) {
        std::abort();
    }

    ArticleText text;
    const std::size_t length = std::min<std::size_t>(textBytes.size(), 0xFFFF);
    auto* block = static_cast<std::uint8_t*>(std::calloc(length + 2, 1));
    if (block == nullptr) {
        return 0;
    }
    if (length > 0) {
        std::memcpy(block, textBytes.data(), length);
    }
    text.bytes.reset(block);
    text.length = static_cast<std::uint16_t>(length);
    OneText book;
    book.readings[1] = ReadingBytes(text);
    book.readings[2] =
        std::vector<std::uint8_t>(book.readings[1].rbegin(), book.readings[1].rend());
    store.Anchor(book);
    for (const KeptHighlight& kept : store.Items()) {
        const Highlight& h = kept.highlight;
        if (!kept.found) {
            continue;
        }
        const auto* reading = book.Reading(h.article);
        if (reading == nullptr || h.start >= h.end || h.end > reading->size()) {
            std::abort();  // a found passage lies inside its text
        }
    }
    // Every change on what was read keeps the store consistent.
    const std::size_t before = store.Items().size();
    if (before > 0) {
        const std::uint32_t first = store.Items().front().slot;
        if (!store.Remove(first) || store.Items().size() != before - 1) {
            std::abort();
        }
    }
    return 0;
}

/*
 * Keeps highlights in memory in book order and mirrors each change to one numbered value of the
 * settings store. Load must come first: it sets the store and key path, and sorts slots into held,
 * free and damaged. Changes encode the highlight, write the value, and update the lists only after
 * the write succeeds, so memory and store stay in step on failure. Anchoring is the exception, as
 * it moves highlights in memory alone.
 */
#include "notes/highlight_store.h"

#include <algorithm>
#include <tuple>

namespace {

// The largest well-formed value: header, a full quote, a full note.
constexpr std::uint32_t MaxStoredBytes = 19 + MaxQuoteBytes + 2 + 2 * MaxNoteUnits;

// Receives one value during Load; a size above the largest well-formed one is refused with null
// before anything is allocated.
class Bytes final : public ValueBuffer {
  public:
    void* BufferFor(std::uint32_t type, std::uint32_t size) override {
        if (size > MaxStoredBytes) {
            return nullptr;
        }
        type_ = type;
        // At least one byte, so that an empty value still gets a non-null pointer, unlike a
        // refused one.
        data_.assign(std::max<std::uint32_t>(size, 1), 0);
        return data_.data();
    }
    std::uint32_t type_ = ValueTypeNone;
    std::vector<std::uint8_t> data_;
};

}  // namespace

std::u16string HighlightValueName(std::uint32_t slot) {
    std::u16string name = u"Highlight00000";
    // Digits are filled from the right into positions 13 down to 9: slot 123 gives
    // "Highlight00123". Five digits are enough for MaxHighlights.
    for (std::size_t i = name.size(); i-- > 9 && slot != 0; slot /= 10) {
        name[i] = static_cast<char16_t>(u'0' + slot % 10);
    }
    return name;
}

void HighlightStore::Load(SettingsStore* store, std::u16string keyPath) {
    store_ = store;
    keyPath_ = std::move(keyPath);
    items_.clear();
    free_.clear();
    damaged_ = 0;
    nextSlot_ = 1;
    if (store_ == nullptr) {
        return;
    }
    for (std::uint32_t slot = 1; slot <= MaxHighlights; ++slot) {
        Bytes buffer;
        const ReadOutcome read =
            store_->Read(keyPath_.c_str(), HighlightValueName(slot).c_str(), buffer);
        if (read.status == ReadStatus::Missing) {
            break;
        }
        // Advanced before the value is judged, so a damaged slot is neither free nor next and Add
        // does not overwrite it.
        nextSlot_ = slot + 1;
        if (read.status == ReadStatus::Read && read.type == ValueTypeBinary && read.size == 0) {
            free_.push_back(slot);
            continue;
        }
        const auto highlight = read.status == ReadStatus::Read && read.type == ValueTypeBinary
                                   ? DecodeHighlight(buffer.data_.data(), read.size)
                                   : std::nullopt;
        if (!highlight) {
            ++damaged_;
            continue;
        }
        items_.push_back({slot, *highlight, true});
    }
    // Slots were collected in ascending order; reversed, the lowest is at the back, where Add
    // takes it.
    std::reverse(free_.begin(), free_.end());
    Sort();
}

bool HighlightStore::WriteSlot(std::uint32_t slot, const std::vector<std::uint8_t>& bytes) {
    // Gives an empty value a valid address to pass along with its size of 0.
    static const std::uint8_t none = 0;
    return store_ != nullptr && store_->Write(keyPath_.c_str(), HighlightValueName(slot).c_str(),
                                              ValueTypeBinary, bytes.empty() ? &none : bytes.data(),
                                              static_cast<std::uint32_t>(bytes.size()));
}

namespace {

// The slot breaks ties, so highlights over the same passage keep a fixed order.
bool InBookOrder(const KeptHighlight& a, const KeptHighlight& b) {
    return std::tie(a.highlight.article, a.highlight.start, a.highlight.end, a.slot) <
           std::tie(b.highlight.article, b.highlight.start, b.highlight.end, b.slot);
}

}  // namespace

void HighlightStore::Sort() {
    std::sort(items_.begin(), items_.end(), InBookOrder);
}

bool HighlightStore::Add(const Highlight& highlight) {
    const std::vector<std::uint8_t> bytes = EncodeHighlight(highlight);
    const bool reuse = !free_.empty();
    // With slots 2 and 5 free, free_ is {5, 2} and slot 2 is used. When none is free and nextSlot_
    // has passed MaxHighlights, the store is full.
    const std::uint32_t slot = reuse ? free_.back() : nextSlot_;
    if (bytes.empty() || slot > MaxHighlights || !WriteSlot(slot, bytes)) {
        return false;
    }
    if (reuse) {
        free_.pop_back();
    } else {
        ++nextSlot_;
    }
    const KeptHighlight added{slot, highlight, true};
    items_.insert(std::upper_bound(items_.begin(), items_.end(), added, InBookOrder), added);
    return true;
}

bool HighlightStore::Replace(std::uint32_t slot, const Highlight& highlight) {
    const auto it = std::find_if(items_.begin(), items_.end(),
                                 [slot](const KeptHighlight& kept) { return kept.slot == slot; });
    const std::vector<std::uint8_t> bytes = EncodeHighlight(highlight);
    if (it == items_.end() || bytes.empty() || !WriteSlot(slot, bytes)) {
        return false;
    }
    it->highlight = highlight;
    it->found = true;
    // The new highlight may have another article or range, and Add's binary search relies on
    // sorted items.
    Sort();
    return true;
}

bool HighlightStore::Remove(std::uint32_t slot) {
    const auto it = std::find_if(items_.begin(), items_.end(),
                                 [slot](const KeptHighlight& kept) { return kept.slot == slot; });
    // The value is emptied, not deleted: Load stops at the first missing slot and would lose the
    // highlights after a gap.
    if (it == items_.end() || !WriteSlot(slot, {})) {
        return false;
    }
    items_.erase(it);
    free_.push_back(slot);
    // Sorting through reverse iterators gives descending order, keeping the lowest slot at the
    // back.
    std::sort(free_.rbegin(), free_.rend());
    return true;
}

void HighlightStore::Anchor(BookReadings& book) {
    for (KeptHighlight& kept : items_) {
        kept.found = AnchorInBook(kept.highlight, book) != Anchoring::NotFound;
    }
    Sort();
}

// A linear search, because items are ordered by place and not by slot. The pointer goes into
// items_, so a later Load, Add, Replace, Remove or Anchor can invalidate it or leave it on another
// highlight.
const KeptHighlight* HighlightStore::BySlot(std::uint32_t slot) const {
    for (const KeptHighlight& kept : items_) {
        if (kept.slot == slot) {
            return &kept;
        }
    }
    return nullptr;
}

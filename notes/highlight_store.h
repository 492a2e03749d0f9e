// The reader's highlights as they are kept: one value per highlight under
// the book's own settings key, each written the moment it changes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "notes/highlight_record.h"
#include "notes/reanchor.h"
#include "prefs/settings_store.h"

inline constexpr std::uint32_t MaxHighlights = 10000;
inline constexpr char16_t HighlightsSubkey[] = u"Highlights";

// "Highlight00001" to "Highlight10000".
std::u16string HighlightValueName(std::uint32_t slot);

struct KeptHighlight {
    std::uint32_t slot = 0;  // the value that holds it
    Highlight highlight;
    bool found = true;  // false: not found in this version of the book
};

class HighlightStore {
  public:
    // Reads the values of `keyPath` from slot 1 up to the first missing one
    // (at most MaxHighlights). A value that is not a highlight is counted as
    // damaged and left as it is; an empty binary value is a free slot.
    void Load(SettingsStore* store, std::u16string keyPath);

    // In book order: article, then start.
    const std::vector<KeptHighlight>& Items() const { return items_; }
    std::size_t DamagedCount() const { return damaged_; }

    // Each writes its one value at once; false (and nothing changed) when the
    // highlight breaks a limit, the store is full or the write fails.
    bool Add(const Highlight& highlight);
    bool Replace(std::uint32_t slot, const Highlight& highlight);
    // Frees the slot: its value becomes empty.
    bool Remove(std::uint32_t slot);

    // Finds every highlight again in the book as it is now; one that cannot
    // be found is kept and marked. Moved ones are not written back: the
    // stored offsets stay those of the version they were made in until the
    // highlight itself changes.
    void Anchor(BookReadings& book);

    const KeptHighlight* BySlot(std::uint32_t slot) const;

  private:
    bool WriteSlot(std::uint32_t slot, const std::vector<std::uint8_t>& bytes);
    void Sort();

    SettingsStore* store_ = nullptr;
    std::u16string keyPath_;
    std::vector<KeptHighlight> items_;
    std::vector<std::uint32_t> free_;  // emptied slots, lowest last
    std::uint32_t nextSlot_ = 1;       // the first slot never written
    std::size_t damaged_ = 0;
};

#include "app/highlights.h"

#include <algorithm>
#include <ctime>
#include <map>
#include <memory>
#include <vector>

#include "access/reading_text.h"
#include "base/app_state.h"
#include "base/book_identity.h"
#include "content/load_article.h"
#include "content/paragraph_records.h"
#include "prefs/registry_ops.h"
#include "view/page_theme.h"
#include "view/passage_marks.h"
#include "view/text_view.h"

// Every stored colour has its fill in every theme.
static_assert(HighlightColourCount == HighlightColourSlots);

namespace {

struct ReaderState {
    std::unique_ptr<HighlightStore> store;
    std::uint32_t generation = 1;  // changes with every change of the store
    // The marks on the screen view and what they were made from.
    std::vector<PassageMark> marks;
    std::vector<std::uint32_t> slots;  // the slot of each mark
    std::uint16_t marksReach = 0;
    Colour marksPalette[HighlightColourSlots] = {};
    std::uint16_t marksArticle = 0;
    std::uint32_t marksGeneration = 0;
    int lastColour = -1;
};

ReaderState state;

// Each article loaded once, while the highlights are found again.
class LoadedBook final : public BookReadings {
  public:
    std::uint16_t ArticleCount() override { return static_cast<std::uint16_t>(LastArticle()); }
    const std::vector<std::uint8_t>* Reading(std::uint16_t article) override {
        const auto it = readings_.find(article);
        if (it != readings_.end()) {
            return it->second.empty() ? nullptr : &it->second;
        }
        std::vector<std::uint8_t>& reading = readings_[article];
        if (article >= 1 && article <= LastArticle()) {
            reading = ReadingBytes(LoadArticle(article, nullptr));
        }
        return reading.empty() ? nullptr : &reading;
    }

  private:
    std::map<std::uint16_t, std::vector<std::uint8_t>> readings_;
};

void RefreshMarks(TextView* view) {
    const std::uint16_t article = appState.settings.currentArticle;
    // The theme's own colours: a change of theme fills them anew.
    const Colour* palette = ThemeOrLight(view->theme).highlights;
    if (state.marksArticle != article || state.marksGeneration != state.generation ||
        !std::equal(palette, palette + HighlightColourSlots, state.marksPalette)) {
        state.marks.clear();
        state.slots.clear();
        for (const KeptHighlight& kept : ReaderHighlights().Items()) {
            const Highlight& h = kept.highlight;
            if (kept.found && h.article == article && h.end > h.start) {
                state.marks.push_back({{h.start, static_cast<std::uint16_t>(h.end - 1)},
                                       palette[h.colour % HighlightColourCount],
                                       !h.note.empty()});
                state.slots.push_back(kept.slot);
            }
        }
        state.marksReach =
            LongestMarkReach(state.marks.data(), static_cast<std::uint32_t>(state.marks.size()));
        std::copy(palette, palette + HighlightColourSlots, state.marksPalette);
        state.marksArticle = article;
        state.marksGeneration = state.generation;
    }
    // In book order, as the store keeps them.
    view->marks = state.marks.data();
    view->markCount = static_cast<std::uint32_t>(state.marks.size());
    view->markReach = state.marksReach;
    view->markMargin = appState.gutter;
}

std::u16string HighlightsKeyPath() {
    return std::u16string(SettingsKeyPath()) + u"\\" + HighlightsSubkey;
}

}  // namespace

HighlightStore& ReaderHighlights() {
    if (!state.store) {
        state.store = std::make_unique<HighlightStore>();
        state.store->Load(CurrentSettingsStore(), HighlightsKeyPath());
        LoadedBook book;
        state.store->Anchor(book);
    }
    return *state.store;
}

void ResetReaderHighlights() {
    state = ReaderState{};
}

void ShowHighlightsOn(TextView* view) {
    if (view != nullptr) {
        view->refreshMarks = RefreshMarks;
    }
}

std::uint32_t HighlightAtPlace(const TextView& view, std::uint16_t place) {
    const int index = MarkAtPlace(view, place);
    return index >= 0 && view.marks == state.marks.data() &&
                   static_cast<std::size_t>(index) < state.slots.size()
               ? state.slots[static_cast<std::size_t>(index)]
               : 0;
}

std::uint32_t NoteMarkSlotAt(TextView* view, std::int32_t x, std::int32_t y) {
    const int index = NoteMarkAt(view, x, y);
    return index >= 0 && view->marks == state.marks.data() &&
                   static_cast<std::size_t>(index) < state.slots.size()
               ? state.slots[static_cast<std::size_t>(index)]
               : 0;
}

std::uint8_t LastHighlightColour() {
    if (state.lastColour < 0) {
        const std::int32_t stored = ReadSettingNumber(LastHighlightColourName, 0);
        state.lastColour = stored >= 0 && stored < HighlightColourCount ? stored : 0;
    }
    return static_cast<std::uint8_t>(state.lastColour);
}

std::uint32_t HighlightSelection(TextView* view, std::uint16_t article, std::uint8_t colour,
                                 const std::u16string& note) {
    if (view == nullptr || !view->selection.active || !view->text ||
        colour >= HighlightColourCount || note.size() > MaxNoteUnits) {
        return 0;
    }
    const PlaceRange places = SelectedPlaces(view->selection);
    Highlight h;
    h.article = article;
    h.start = places.first;
    h.end = static_cast<std::uint16_t>(places.last + 1);
    h.colour = colour;
    h.time = static_cast<std::uint64_t>(std::time(nullptr));
    h.note = note;
    h.quote = QuoteOf(ReadingBytes(view->text), h.start, h.end);
    HighlightStore& store = ReaderHighlights();
    if (places.last == 0xFFFF || !store.Add(h)) {
        return 0;
    }
    ++state.generation;
    if (state.lastColour != colour) {
        state.lastColour = colour;
        WriteSettingNumber(LastHighlightColourName, colour);
    }
    std::uint32_t slot = 0;
    for (const KeptHighlight& kept : store.Items()) {
        if (kept.highlight == h) {
            slot = kept.slot;
        }
    }
    return slot;
}

bool RemoveReaderHighlight(std::uint32_t slot) {
    const bool removed = ReaderHighlights().Remove(slot);
    state.generation += removed ? 1 : 0;
    return removed;
}

bool SetHighlightNote(std::uint32_t slot, const std::u16string& note) {
    HighlightStore& store = ReaderHighlights();
    const KeptHighlight* kept = store.BySlot(slot);
    if (kept == nullptr) {
        return false;
    }
    Highlight changed = kept->highlight;
    changed.note = note;
    changed.time = static_cast<std::uint64_t>(std::time(nullptr));
    const bool replaced = store.Replace(slot, changed);
    state.generation += replaced ? 1 : 0;
    return replaced;
}

std::u16string PassageText(const ArticleText& text, const PlaceRange& range) {
    std::u16string passage;
    for (auto record = FirstParagraph(text); record;
         record = NextParagraph(text.data(), text.length, *record)) {
        const auto part = PartInRange(*record, range);
        if (!part || part->end <= part->start || IsRuleStyle(record->style)) {
            continue;
        }
        const std::u16string piece = TrimSpaces(
            ReadingText(text.data() + part->start, part->end - part->start, record->style));
        if (!piece.empty()) {
            passage += passage.empty() ? u"" : u" ";
            passage += piece;
        }
    }
    return passage;
}

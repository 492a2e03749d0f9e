// A passage selected in the text view. It is held as two places: a
// place is a stored offset renumbered inside its record so that places run
// in reading order (a visual-order record's bytes backwards, any other
// record's forwards; records in their stored order), so that a passage is
// one range of places however its lines are drawn.
#pragma once

#include <cstdint>
#include <optional>

#include "content/article_text.h"
#include "content/paragraph_records.h"
#include "view/drawing_surface.h"

// The system's selection colours until the shell says otherwise.
inline constexpr Colour DefaultSelectionText = ColourWhite;
inline constexpr Colour DefaultSelectionBackground = Rgb(0, 120, 215);

struct TextSelection {
    bool active = false;
    std::uint16_t anchor = 0;  // place of the character under the press
    std::uint16_t focus = 0;   // place of the character under the pointer
    Colour text = DefaultSelectionText;
    Colour background = DefaultSelectionBackground;
};

// Places from `first` to `last`, both included.
struct PlaceRange {
    std::uint16_t first;
    std::uint16_t last;
};

// The places that a selection covers, in reading order.
PlaceRange SelectedPlaces(const TextSelection& selection);

// The record whose text (or, for an empty text, its terminator) holds
// `offset`; nothing when no record does.
std::optional<ParagraphRecord> RecordHolding(const ArticleText& text, std::uint32_t offset);

// The place of a stored offset of `record`'s text, and the offset of a place:
// the same renumbering both ways. An empty text has one place, its start.
std::uint16_t RecordPlace(const ParagraphRecord& record, std::uint16_t offset);

// The part of a record inside a range: its stored bytes [start, end), and
// whether the range holds the record's first and its last character.
struct RecordPart {
    std::uint16_t start;
    std::uint16_t end;
    bool fromStart;
    bool toEnd;
};
std::optional<RecordPart> PartInRange(const ParagraphRecord& record, const PlaceRange& range);

// The word (a run of characters other than the space, inside its record)
// that holds the character at `place`; the character alone when it is a
// space.
PlaceRange WordAround(const ArticleText& text, std::uint16_t place);

#include "view/text_selection.h"

#include <algorithm>

namespace {

constexpr std::uint8_t Space = ' ';

// A logical-form record's style has the bit too, but its places run with
// its bytes.
bool IsVisualOrder(const ParagraphRecord& record) {
    return (record.style & StyleVisualOrder) != 0 && !IsLogicalForm(record.style);
}

// The last place of a record (its first when the text is empty).
std::uint16_t LastPlace(const ParagraphRecord& record) {
    return static_cast<std::uint16_t>(record.textOffset +
                                      std::max<std::int32_t>(record.textLength, 1) - 1);
}

}  // namespace

PlaceRange SelectedPlaces(const TextSelection& selection) {
    return {std::min(selection.anchor, selection.focus),
            std::max(selection.anchor, selection.focus)};
}

std::optional<ParagraphRecord> RecordHolding(const ArticleText& text, std::uint32_t offset) {
    for (auto record = FirstParagraph(text); record;
         record = NextParagraph(text.data(), text.length, *record)) {
        if (offset < record->textOffset) {
            return std::nullopt;
        }
        if (offset <= static_cast<std::uint32_t>(record->textOffset) + record->textLength) {
            return record;
        }
    }
    return std::nullopt;
}

std::uint16_t RecordPlace(const ParagraphRecord& record, std::uint16_t offset) {
    if (!IsVisualOrder(record) || record.textLength == 0) {
        return offset;
    }
    const std::int32_t mirrored = record.textOffset + LastPlace(record) - offset;
    return static_cast<std::uint16_t>(
        std::clamp<std::int32_t>(mirrored, record.textOffset, LastPlace(record)));
}

std::optional<RecordPart> PartInRange(const ParagraphRecord& record, const PlaceRange& range) {
    const std::uint16_t low = std::max(range.first, record.textOffset);
    const std::uint16_t high = std::min(range.last, LastPlace(record));
    if (low > high) {
        return std::nullopt;
    }
    RecordPart part{low, static_cast<std::uint16_t>(high + 1), low == record.textOffset,
                    high == LastPlace(record)};
    if (record.textLength == 0) {
        part.end = part.start;
    } else if (IsVisualOrder(record)) {
        part.start = RecordPlace(record, high);
        part.end = static_cast<std::uint16_t>(RecordPlace(record, low) + 1);
    }
    return part;
}

PlaceRange WordAround(const ArticleText& text, std::uint16_t place) {
    const auto record = RecordHolding(text, place);
    if (!record || record->textLength == 0) {
        return {place, place};
    }
    const std::uint8_t* bytes = text.data();
    const std::uint16_t begin = record->textOffset;
    const std::uint16_t end = static_cast<std::uint16_t>(begin + record->textLength);
    std::uint16_t low = std::min(RecordPlace(*record, place), static_cast<std::uint16_t>(end - 1));
    std::uint16_t high = low;
    if (bytes[low] != Space) {
        while (low > begin && bytes[low - 1] != Space) {
            --low;
        }
        while (high + 1 < end && bytes[high + 1] != Space) {
            ++high;
        }
    }
    const std::uint16_t a = RecordPlace(*record, low);
    const std::uint16_t b = RecordPlace(*record, high);
    return {std::min(a, b), std::max(a, b)};
}

/*
 * Paints the selected characters a second time, over lines that are already on the surface.
 * PaintSelection sets the selection's colours on the surface, walks the lines from the first one
 * drawn with the same height test as DrawView, and hands those that belong to a record to
 * PaintLinePlaces. That one takes its colours from the surface, so another caller can use it with
 * other colours and another range. Offsets go through RecordPlace before they are compared, since
 * the range is kept in places.
 */
#include "view/selection_paint.h"

#include "view/drawn_lines.h"
#include "view/font_cache.h"
#include "view/logical_layout.h"
#include "view/page_theme.h"
#include "view/text_selection.h"

namespace {

bool Inside(const PlaceRange& range, std::uint16_t place) {
    // Both ends belong to the range.
    return place >= range.first && place <= range.last;
}

void PaintRule(TextView* view, const LineEntry& line, std::int32_t y, const PlaceRange& range,
               const ParagraphRecord& record) {
    if (!Inside(range, RecordPlace(record, line.offset))) {
        return;
    }
    // The fill covers the bar, so the bar is drawn again after it.
    view->dc->FillArea(SurfaceRect{line.x, y, line.x + line.width, y + line.height},
                       view->dc->BackgroundColour());
    view->dc->DrawBar(line.x, y + line.height / 2, line.width, ThemeOrLight(view->theme).rule);
}

// Each run of selected characters that stand side by side is drawn as one
// cell over exactly their drawn box.
void PaintCell(TextView* view, const LineCell& cell, std::int32_t y, std::int32_t height,
               const PlaceRange& range, const ParagraphRecord& record) {
    const CellGlyphs glyphs = GlyphsOfCell(view, cell);
    const std::size_t count = glyphs.units.size();
    for (std::size_t j = 0; j < count;) {
        if (!Inside(range, RecordPlace(record, glyphs.offsets[j]))) {
            ++j;
            continue;
        }
        std::size_t end = j + 1;
        while (end < count && Inside(range, RecordPlace(record, glyphs.offsets[end]))) {
            ++end;
        }
        // A run begins at the right edge of the glyph before it. With left 10 and rights 18, 25,
        // 33, selecting the last two glyphs gives the box from 18 to 33. Selected places may be
        // drawn apart from each other, and then they form several runs.
        const std::int32_t left = j == 0 ? glyphs.left : glyphs.rights[j - 1];
        view->dc->DrawCell(glyphs.units.data() + j, static_cast<std::int32_t>(end - j),
                           SurfaceRect{left, y, glyphs.rights[end - 1], y + height});
        j = end;
    }
}

void PaintLine(TextView* view, const LineEntry& line, std::int32_t y, const PlaceRange& range) {
    // A line whose offset lies in no record is left as painted.
    const auto record = RecordHolding(view->text, line.offset);
    if (record) {
        PaintLinePlaces(view, line, y, range, *record);
    }
}

}  // namespace

void PaintLinePlaces(TextView* view, const LineEntry& line, std::int32_t y, const PlaceRange& range,
                     const ParagraphRecord& record) {
    if (!PartInRange(record, range)) {
        return;
    }
    if (line.logicalStyle != 0) {
        // The logical form: whole clusters, in the colours the caller set.
        const Colour previousText = view->dc->TextColour();
        const FontHandle previous = SelectStyleFont(view, line.logicalStyle);
        // The end of the range is exclusive here; adding 1 in 32 bits turns 65535 into 65536
        // instead of wrapping to 0.
        RedrawClusters(view, line, y, range.first, std::uint32_t{range.last} + 1,
                       view->dc->BackgroundColour());
        view->dc->SelectFont(previous);
        view->dc->SetTextColour(previousText);
        return;
    }
    if (IsRuleStyle(line.style)) {
        PaintRule(view, line, y, range, record);
        return;
    }
    const Colour previousText = view->dc->TextColour();
    const FontHandle previous = SelectStyleFont(view, line.style);
    for (const LineCell& cell : CellsOfLine(view, line)) {
        PaintCell(view, cell, y, line.height, range, record);
    }
    view->dc->SelectFont(previous);
    view->dc->SetTextColour(previousText);
}

void PaintSelection(TextView* view) {
    if (view == nullptr || !view->selection.active || !view->text || view->lines == nullptr) {
        return;
    }
    const PlaceRange range = SelectedPlaces(view->selection);
    const Colour previousText = view->dc->SetTextColour(view->selection.text);
    const Colour previousBackground = view->dc->SetBackgroundColour(view->selection.background);
    PaintStart start = FindFirstLine(view, true);
    for (LineEntry* line = start.line; line->style != 0 && start.available >= line->height;
         ++line) {
        PaintLine(view, *line, start.y, range);
        AdvancePast(*line, &start.y, &start.available, nullptr);
    }
    view->dc->SetTextColour(previousText);
    view->dc->SetBackgroundColour(previousBackground);
}

#include "view/hit_test.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "view/drawn_lines.h"
#include "view/font_cache.h"
#include "view/layout.h"
#include "view/logical_layout.h"
#include "view/text_selection.h"

namespace {

using PlacedGlyph = LineGlyph;

// Every character of a line with its place and where it is drawn; a rule
// (or a line without characters) is one glyph as wide as the line.
std::vector<PlacedGlyph> GlyphsOfLine(TextView* view, const LineEntry& line) {
    std::vector<PlacedGlyph> placed;
    const auto record = RecordHolding(view->text, line.offset);
    if (!record) {
        return placed;
    }
    if (line.logicalStyle != 0) {
        // Whole clusters: a letter and its marks are one place, its first byte's.
        const FontHandle previous = SelectStyleFont(view, line.logicalStyle);
        for (const DrawnCluster& cluster : DrawnClusters(view, line)) {
            placed.push_back({cluster.left, cluster.right, cluster.offset});
        }
        view->dc->SelectFont(previous);
    } else if (!IsRuleStyle(line.style)) {
        const FontHandle previous = SelectStyleFont(view, line.style);
        for (const LineCell& cell : CellsOfLine(view, line)) {
            const CellGlyphs glyphs = GlyphsOfCell(view, cell);
            std::int32_t left = glyphs.left;
            for (std::size_t j = 0; j < glyphs.units.size(); ++j) {
                placed.push_back({left, glyphs.rights[j], RecordPlace(*record, glyphs.offsets[j])});
                left = glyphs.rights[j];
            }
        }
        view->dc->SelectFont(previous);
    }
    if (placed.empty()) {
        placed.push_back({line.x, line.x + line.width, RecordPlace(*record, line.offset)});
    }
    return placed;
}

std::int32_t DistanceTo(const PlacedGlyph& glyph, std::int32_t x) {
    if (x < glyph.left) {
        return glyph.left - x;
    }
    return x >= glyph.right ? x - glyph.right + 1 : 0;
}

std::uint16_t PlaceAt(const std::vector<PlacedGlyph>& glyphs, std::int32_t x) {
    const auto nearest = std::min_element(glyphs.begin(), glyphs.end(),
                                          [x](const PlacedGlyph& a, const PlacedGlyph& b) {
                                              return DistanceTo(a, x) < DistanceTo(b, x);
                                          });
    return nearest->place;
}

enum class Where { Letters, LineStart, LineEnd };

ViewHit HitLine(TextView* view, const LineEntry& line, Where where, std::int32_t x) {
    const std::vector<PlacedGlyph> glyphs = GlyphsOfLine(view, line);
    if (glyphs.empty()) {
        return {};
    }
    const auto byPlace = [](const PlacedGlyph& a, const PlacedGlyph& b) {
        return a.place < b.place;
    };
    switch (where) {
        case Where::LineStart:
            return {true, std::min_element(glyphs.begin(), glyphs.end(), byPlace)->place};
        case Where::LineEnd:
            return {true, std::max_element(glyphs.begin(), glyphs.end(), byPlace)->place};
        case Where::Letters:
            break;
    }
    return {true, PlaceAt(glyphs, x)};
}

}  // namespace

ViewHit HitTestView(TextView* view, std::int32_t x, std::int32_t y) {
    if (view == nullptr || !view->text || view->lines == nullptr || view->dc == nullptr) {
        return {};
    }
    PaintStart start = FindFirstLine(view, false);
    const LineEntry* last = nullptr;
    for (LineEntry* line = start.line; line->style != 0 && start.available >= line->height;
         ++line) {
        if (y < start.y && last == nullptr) {
            return HitLine(view, *line, Where::LineStart, x);
        }
        if (y < start.y + line->height) {
            return HitLine(view, *line, Where::Letters, x);
        }
        if (y < start.y + line->height * RowsOfLine(*line)) {
            return HitLine(view, *line, Where::LineEnd, x);
        }
        last = line;
        AdvancePast(*line, &start.y, &start.available, nullptr);
    }
    return last != nullptr ? HitLine(view, *last, Where::LineEnd, x) : ViewHit{};
}

std::vector<LineGlyph> GlyphsInReadingOrder(TextView* view, const LineEntry& line) {
    std::vector<LineGlyph> glyphs = GlyphsOfLine(view, line);
    std::stable_sort(glyphs.begin(), glyphs.end(),
                     [](const LineGlyph& a, const LineGlyph& b) { return a.place < b.place; });
    return glyphs;
}

/*
 * Breaks the titles of a table of contents into rows that fit the view's width, right-aligned and
 * indented by level. LayoutToc checks the first entry, makes sure of a row table, takes the text
 * and walks its entries. LayoutEntry fits each title, either as a reversed byte copy through
 * FitRow or as shaped text in LayoutLogicalEntry, and NewRow fills the table. A RowBuilder carries
 * the next index and the selected font through the walk. Rows keep offsets into the view's text,
 * so the two must change together.
 */
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "base/alloc_or_quit.h"
#include "chooser/chooser_view.h"
#include "chooser/toc_text.h"
#include "content/logical_record.h"
#include "view/clusters.h"
#include "view/display_converter.h"
#include "view/font_cache.h"
#include "view/logical_layout.h"
#include "view/measure.h"

namespace {

constexpr std::uint8_t Space = 0x20;
// Text of any style is stored in visual order in the table of contents.
constexpr std::uint8_t VisualOrder = StyleVisualOrder;

std::uint16_t Clamp16(std::int64_t value) {
    return static_cast<std::uint16_t>(std::clamp<std::int64_t>(value, 0, 0xFFFF));
}

// Where the next row's stretch starts and how far it reaches: the break at
// the last space that fits, or the cut of a word wider than the area, and
// always at least one character, so that every title is used up.
struct Fit {
    std::int32_t count;
    std::int32_t extent;
};

Fit FitRow(DrawingSurface* dc, const std::uint8_t* reading, std::int32_t k, std::int32_t remaining,
           std::int32_t maxExtent) {
    std::int32_t extent = maxExtent;
    std::int32_t fit = remaining;
    MeasureFit(dc, reading + k, &extent, &fit);
    // Zero or a space after the stretch means that it ends with a word. Otherwise the loop goes
    // back to the last space: "abc def" with room for 5 stops before the e, finds the space at 3
    // and keeps "abc".
    const std::uint8_t after = reading[k + fit];
    if (after != 0 && after != Space) {
        for (std::int32_t j = fit - 1; j >= 1; --j) {
            if (reading[k + j] == Space) {
                fit = j;
                MeasureFit(dc, reading + k, &extent, &fit);
                break;
            }
        }
    }
    if (fit <= 0) {
        fit = 1;
        // No width limit here, so that the single character's own width comes back; the count of 1
        // keeps the caller's loop moving.
        extent = INT32_MAX;
        MeasureFit(dc, reading + k, &extent, &fit);
        fit = 1;
    }
    return Fit{fit, extent};
}

// State of one layout run: index is the next free row and so also the count of rows built;
// rowHeight and key belong to the font now selected.
struct RowBuilder {
    ChooserView* view;
    std::uint16_t index = 0;
    std::uint16_t rowHeight = 0;
    std::uint32_t key = StyleRegular;
};

void SelectRowFont(RowBuilder& builder, std::uint32_t key) {
    SelectChooserFont(builder.view, key);
    builder.rowHeight = Clamp16(builder.view->dc->Metrics().height);
    builder.key = key;
}

// The caller must have made room for the row, and fills in textOffset and length before the next
// GrowTocRows, which frees the table this reference points into.
TocRow& NewRow(RowBuilder& builder, const TocEntry& entry, std::int32_t indent,
               std::int32_t extent) {
    ChooserView* view = builder.view;
    TocRow& row = view->rows[builder.index];
    row.width = Clamp16(extent);
    row.height = builder.rowHeight;
    row.id = entry.id;
    row.style = entry.style;
    row.logical = entry.logical;
    // Rows line up at the right: left 0, width 200, indent 13 and extent 80 give x 107, so the
    // text ends at 187.
    row.x = Clamp16(static_cast<std::int64_t>(view->left) + view->width - indent - extent);
    if ((entry.style & TocShown) != 0) {
        ++view->visibleRows;
    }
    ++builder.index;
    return row;
}

// The rows of a logical title: shaped right to left as one paragraph, broken
// as an article's logical paragraphs are (never inside a cluster); each row
// a stretch of the UTF-8.
bool LayoutLogicalEntry(RowBuilder& builder, const TocEntry& entry, std::int32_t indent) {
    ChooserView* view = builder.view;
    const ShapedParagraph shaped =
        ShapeParagraph(view->dc, view->text.data() + entry.titleOffset, entry.titleLength, true);
    const std::vector<char16_t>& units = shaped.units;
    const std::vector<std::uint16_t>& at = shaped.at;
    const std::int32_t n = shaped.n;
    std::int32_t pos = 0;
    while (pos < n) {
        while (pos < n && shaped.IsBareSpace(pos)) {
            ++pos;
        }
        if (pos >= n) {
            break;
        }
        if (builder.index >= view->rowCapacity && GrowTocRows(view, builder.index) != 0) {
            return false;
        }
        const LogicalLineSpan span =
            FillLogicalLine(units, shaped.widths, n, pos, std::max(view->width - indent, 0));
        // At least one unit is taken, so pos advances even when nothing fits.
        std::int32_t end = std::max(span.contentEnd, pos + 1);
        while (end > pos + 1 && units[end - 1] == Space) {
            --end;
        }
        TocRow& row = NewRow(builder, entry, indent, span.width);
        // The array maps a unit's index to its byte offset in the title: lines are broken in
        // UTF-16 units, but the stretch is kept in UTF-8 bytes.
        row.textOffset = static_cast<std::uint32_t>(entry.titleOffset + at[pos]);
        row.length = static_cast<std::uint16_t>(at[end] - at[pos]);
        pos = std::max(span.next, end);
    }
    return true;
}

// The rows of one entry; false when the row table could not grow.
bool LayoutEntry(RowBuilder& builder, const TocEntry& entry) {
    ChooserView* view = builder.view;
    const std::uint8_t* title = view->text.data() + entry.titleOffset;
    std::int32_t indent = ChooserPixels(view, entry.level * TocIndentPerLevel);
    if (indent >= view->width) {
        indent = 0;
    }
    const std::uint32_t key = entry.style & TocFontKeyMask;
    if (key != builder.key) {
        SelectRowFont(builder, key);
    }
    if (entry.logical) {
        return LayoutLogicalEntry(builder, entry, indent);
    }
    const std::int32_t length = entry.titleLength;
    auto* reading = static_cast<std::uint8_t*>(AllocOrQuit(static_cast<std::size_t>(length) + 1));
    if (reading == nullptr) {
        return true;
    }
    // Reversing the visual-order bytes gives reading order, so rows fill from the title's start.
    // The closing zero ends the loops and FitRow's look past the stretch.
    for (std::int32_t i = 0; i < length; ++i) {
        reading[i] = title[length - 1 - i];
    }
    reading[length] = 0;
    bool grown = true;
    std::int32_t k = 0;
    std::int32_t remaining = length;
    while (reading[k] != 0) {
        while (reading[k] == Space) {
            ++k;
            --remaining;
        }
        if (reading[k] == 0) {
            break;
        }
        if (builder.index >= view->rowCapacity && GrowTocRows(view, builder.index) != 0) {
            grown = false;
            break;
        }
        const Fit fit = FitRow(view->dc, reading, k, remaining, view->width - indent);
        TocRow& row = NewRow(builder, entry, indent, fit.extent);
        // Turns the reading-order stretch back into a stored one: length 10, k 4 and count 3 cover
        // stored bytes 3 to 5, so the offset is 10 - 4 - 3 = 3.
        row.textOffset = static_cast<std::uint32_t>(entry.titleOffset + length - k - fit.count);
        row.length = static_cast<std::uint16_t>(fit.count);
        k += fit.count;
        remaining -= fit.count;
    }
    std::free(reading);
    return grown;
}

// Moves the new text into the view (a relayout keeps its own).
void TakeText(ChooserView* view, ArticleText* text, bool releaseOld) {
    if (text == &view->text) {
        return;
    }
    ArticleText old = std::move(view->text);
    view->text = std::move(*text);
    if (!releaseOld) {
        *text = std::move(old);
    }
}

}  // namespace

int GrowTocRows(ChooserView* view, std::uint16_t index) {
    const std::uint32_t capacity = view->rowCapacity + static_cast<std::uint32_t>(TocRowGrowth);
    TocRow* rows = nullptr;
    if (capacity <= 0xFFFF) {
        rows = static_cast<TocRow*>(AllocOrQuit(sizeof(TocRow) * (capacity + 1)));
    }
    if (rows == nullptr) {
        if (view->rows != nullptr) {
            // The index is held to the capacity, so that the end row lands at the latest in the
            // table's extra last row.
            view->rows[std::min(index, view->rowCapacity)] = TocRow{};
        }
        return LayoutNoMemory;
    }
    if (view->rows != nullptr) {
        std::memcpy(rows, view->rows, sizeof(TocRow) * view->rowCapacity);
    }
    std::free(view->rows);
    view->rows = rows;
    view->rowCapacity = static_cast<std::uint16_t>(capacity);
    return 0;
}

int LayoutToc(ChooserView* view, ArticleText* text, bool releaseOld) {
    if (view == nullptr) {
        return -1;
    }
    if (text == nullptr || !*text) {
        view->visibleRows = 0;
        view->maxTopRow = 0;
        if (releaseOld) {
            view->text = ArticleText{};
        }
        return LayoutNoText;
    }
    // Checked before anything is changed, so that a refused text leaves the present table usable.
    const auto first = ReadTocEntry(text->data(), text->length, 0);
    if (!first || first->titleLength == 0) {
        return LayoutRejected;
    }
    view->visibleRows = 0;
    view->maxTopRow = 0;
    if (view->rows == nullptr || view->rowCapacity == 0) {
        std::free(view->rows);
        view->rows = nullptr;
        view->rowCapacity = 0;
        if (GrowTocRows(view, 0) != 0) {
            return LayoutNoMemory;
        }
    }
    // Taken only once a row table exists: after a failed allocation above, the caller still holds
    // its text.
    TakeText(view, text, releaseOld);
    ConverterModeScope mode(VisualOrder);
    RowBuilder builder{view};
    FontHandle previous = SelectChooserFont(view, StyleRegular);
    builder.rowHeight = Clamp16(view->dc->Metrics().height);
    int result = 0;
    for (auto entry = ReadTocEntry(view->text.data(), view->text.length, 0); entry;
         entry = ReadTocEntry(view->text.data(), view->text.length, entry->nextOffset)) {
        if (!LayoutEntry(builder, *entry)) {
            result = LayoutNoMemory;
            break;
        }
    }
    // index is at most rowCapacity, so the extra row has room for this one. ComputeMaxTop must
    // follow, as it needs the finished counts.
    view->rows[builder.index] = TocRow{};
    view->tableRows = builder.index;
    ComputeMaxTop(view);
    view->dc->SelectFont(previous);
    return result;
}

/*
 * Keeps the fold state of a table of contents laid out as rows: which are shown, which sections
 * are open and how far the view can scroll. There are no parent links; the hierarchy is read from
 * row order and indent. Show and Hide change the shown bit and visibleRows together, and maxTopRow
 * is derived from that count, so ComputeMaxTop has to run after a change. Toggling does so and
 * redraws, restoring does so without drawing, and revealing does neither.
 */
#include <cstring>

#include "base/alloc_or_quit.h"
#include "chooser/chooser_view.h"
#include "chooser/toc_text.h"

namespace {

bool HasRows(const ChooserView* view) {
    return view != nullptr && view->rows != nullptr && view->tableRows > 0;
}

bool IsShown(const TocRow& row) {
    return (row.style & TocShown) != 0;
}

bool IsSection(const TocRow& row) {
    return (row.id & TocSectionBit) != 0;
}

// Counts a row only when its bit really changes, so repeated calls keep visibleRows in step with
// the bits.
void Show(ChooserView* view, TocRow& row) {
    if (!IsShown(row)) {
        row.style |= TocShown;
        ++view->visibleRows;
    }
}

void Hide(ChooserView* view, TocRow& row) {
    if (IsShown(row)) {
        row.style &= static_cast<std::uint8_t>(~TocShown);
        --view->visibleRows;
    }
}

}  // namespace

// Measured from the view's right edge: left 0, width 300, x 180 and row width 100 give 20.
std::int32_t RowIndent(const ChooserView* view, const TocRow& row) {
    return static_cast<std::int32_t>(static_cast<std::int64_t>(view->left) + view->width - row.x -
                                     row.width);
}

// Fills the view from the last shown row upwards, counting only rows that fit whole. With 12 shown
// rows of height 20 and a view height of 100, 5 fit and maxTopRow is 7. With nothing shown it
// returns -1 and leaves maxTopRow alone.
int ComputeMaxTop(ChooserView* view) {
    if (!HasRows(view) || view->visibleRows == 0) {
        return -1;
    }
    std::int64_t remaining = view->height;
    std::uint16_t count = 0;
    for (std::int32_t i = view->tableRows - 1; i >= 0; --i) {
        const TocRow& row = view->rows[i];
        if (!IsShown(row)) {
            continue;
        }
        if (remaining < row.height) {
            break;
        }
        remaining -= row.height;
        ++count;
    }
    view->maxTopRow =
        static_cast<std::uint16_t>(view->visibleRows > count ? view->visibleRows - count : 0);
    return view->maxTopRow;
}

// Walks the adjoining rows with the same id; direction must be +1 or -1, as 0 would never leave
// the row. Only sections that were hidden are marked closed; one already shown keeps its open bit.
void ShowEntryRows(ChooserView* view, std::int32_t row, int direction) {
    if (!HasRows(view) || row < 0 || row >= view->tableRows) {
        return;
    }
    const std::uint16_t id = view->rows[row].id;
    for (std::int32_t r = row; r >= 0 && r < view->tableRows && view->rows[r].id == id;
         r += direction) {
        TocRow& current = view->rows[r];
        if (!IsShown(current)) {
            Show(view, current);
            if (IsSection(current)) {
                current.style &= static_cast<std::uint8_t>(~TocOpen);
            }
        }
    }
}

void RevealArticle(ChooserView* view, std::uint16_t article) {
    if (article == 0 || view == nullptr || !view->text || !HasRows(view)) {
        return;
    }
    std::int32_t found = -1;
    for (std::int32_t i = 0; i < view->tableRows; ++i) {
        const TocRow& row = view->rows[i];
        // Section rows are passed over because a section and an article can share the same low 14
        // bits.
        if (!IsSection(row) && (row.id & TocNumberMask) == (article & TocNumberMask)) {
            found = i;
            break;
        }
    }
    if (found < 0 || IsShown(view->rows[found])) {
        return;
    }
    ShowEntryRows(view, found, +1);
    std::int32_t next = found;
    while (next < view->tableRows && view->rows[next].id == view->rows[found].id) {
        ++next;
    }
    // Also shows the entry just after the article; past the table's end the call returns at once.
    ShowEntryRows(view, next, +1);
    std::int32_t target = RowIndent(view, view->rows[found]);
    // Climbs to the ancestors, each the nearest row above with a smaller indent. With indents 0,
    // 20, 40, 20, 40 and the article last, only the second 20 and the 0 qualify.
    for (std::int32_t i = found; i >= 0; --i) {
        const std::int32_t indent = RowIndent(view, view->rows[i]);
        if (indent < target) {
            target = indent;
            ShowEntryRows(view, i, -1);
        }
    }
}

std::int32_t ToggleSection(ChooserView* view, std::int32_t row) {
    if (!HasRows(view) || row < 0 || row >= view->tableRows) {
        return 0;
    }
    const std::uint16_t visibleBefore = view->visibleRows;
    TocRow& section = view->rows[row];
    const bool closing = (section.style & TocOpen) != 0;
    section.style ^= TocOpen;
    if (row + 1 < view->tableRows) {
        std::int32_t childIndent = RowIndent(view, view->rows[row + 1]);
        // Closing hides rows at every depth, opening shows only direct children. With child indent
        // 20, rows at 20, 40, 20, 0 end the walk at the 0.
        for (std::int32_t r = row + 1; r < view->tableRows; ++r) {
            TocRow& current = view->rows[r];
            const std::int32_t indent = RowIndent(view, current);
            if (indent < childIndent) {
                break;
            }
            // The whole id: in a book of more entries than 14 bits number
            // apart, an article's number may equal a section's low bits.
            if (current.id == section.id && indent == childIndent) {
                childIndent = RowIndent(view, view->rows[r + 1]);
            } else if (closing) {
                Hide(view, current);
            } else if (indent == childIndent) {
                Show(view, current);
            }
        }
    }
    if (view->visibleRows != visibleBefore) {
        ComputeMaxTop(view);
    }
    DrawToc(view, true);
    const std::int32_t number = section.id & TocNumberMask;
    // A negative result marks a section: id 0x8005 gives -5. Number 0 has no negative, hence
    // TocMiss.
    return number != 0 ? -number : TocMiss;
}

SavedTreeState SaveTreeState(const ChooserView* view) {
    if (view == nullptr || !view->text || !HasRows(view)) {
        return nullptr;
    }
    std::uint32_t count = 0;
    std::uint16_t lastId = 0;
    for (std::int32_t i = 0; i < view->tableRows; ++i) {
        const TocRow& row = view->rows[i];
        // Must match the test in the second pass, since this count sizes the block filled there.
        if (IsShown(row) && row.id != lastId) {
            ++count;
        }
        if (IsShown(row)) {
            lastId = row.id;
        }
    }
    if (count == 0) {
        return nullptr;
    }
    auto* pairs = static_cast<TreeStatePair*>(AllocOrQuit((count + 1) * sizeof(TreeStatePair)));
    if (pairs == nullptr) {
        return nullptr;
    }
    SavedTreeState saved(pairs);
    std::uint32_t at = 0;
    lastId = 0;
    for (std::int32_t i = 0; i < view->tableRows; ++i) {
        const TocRow& row = view->rows[i];
        if (!IsShown(row)) {
            continue;
        }
        if (row.id != lastId) {
            pairs[at++] = TreeStatePair{row.id, static_cast<std::uint16_t>(row.style & TocOpen)};
        }
        lastId = row.id;
    }
    pairs[at] = TreeStatePair{0, 0};
    return saved;
}

int RestoreTreeState(ChooserView* view, const TreeStatePair* saved) {
    if (view == nullptr || !view->text || view->rows == nullptr || saved == nullptr) {
        return -1;
    }
    std::int32_t at = 0;
    // The search only moves forwards, so pairs must be in table order; two separate entries with
    // the same id can then each take their own pair. An id not found ends the restore. Bits are
    // only added, so nothing is hidden or closed.
    for (const TreeStatePair* pair = saved; pair->id != 0; ++pair) {
        while (at < view->tableRows && view->rows[at].id != pair->id) {
            ++at;
        }
        if (at >= view->tableRows) {
            break;
        }
        const auto wanted = static_cast<std::uint8_t>(TocShown | (pair->open & TocOpen));
        std::int32_t last = at;
        for (std::int32_t r = at; r < view->tableRows && view->rows[r].id == pair->id; ++r) {
            TocRow& row = view->rows[r];
            if ((row.style & wanted) != wanted) {
                if (!IsShown(row)) {
                    ++view->visibleRows;
                }
                row.style |= wanted;
            }
            last = r;
        }
        at = last;
    }
    ComputeMaxTop(view);
    return 0;
}

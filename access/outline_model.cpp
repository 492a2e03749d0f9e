#include "access/outline_model.h"

#include <algorithm>
#include <optional>
#include <string>

#include "access/reading_text.h"
#include "chooser/chooser_view.h"
#include "chooser/toc_text.h"

namespace {

bool IsShown(const TocRow& row) {
    return (row.style & TocShown) != 0;
}

bool CanRead(const ChooserView* view) {
    return view != nullptr && view->text && view->rows != nullptr;
}

// The table row of the first drawn row: past topRow shown rows.
std::int32_t FirstDrawnRow(const ChooserView& view) {
    std::int32_t passed = 0;
    std::int32_t i = 0;
    while (i < view.tableRows && passed < view.topRow) {
        passed += IsShown(view.rows[i]) ? 1 : 0;
        ++i;
    }
    while (i < view.tableRows && !IsShown(view.rows[i])) {
        ++i;
    }
    return i;
}

// The entry whose title holds the stored byte at `offset`.
std::optional<TocEntry> EntryAt(const ArticleText& text, std::uint32_t offset) {
    for (auto entry = ReadTocEntry(text.data(), text.length, 0); entry;
         entry = ReadTocEntry(text.data(), text.length, entry->nextOffset)) {
        if (offset >= entry->titleOffset &&
            offset <= std::uint64_t{entry->titleOffset} + entry->titleLength) {
            return entry;
        }
    }
    return std::nullopt;
}

std::uint32_t ItemState(const TocRow& row, std::uint16_t currentArticle) {
    std::uint32_t state = AccessFocusable | AccessSelectable | AccessReadOnly;
    if ((row.id & TocSectionBit) != 0) {
        state |= (row.style & TocOpen) != 0 ? AccessExpanded : AccessCollapsed;
    } else if ((row.id & TocArticleBit) != 0 && (row.id & TocNumberMask) == currentArticle) {
        state |= AccessSelected;
    }
    return state;
}

AccessItem DescribeEntry(const ChooserView& view, const TocRow& row, std::int32_t y,
                         std::uint16_t currentArticle) {
    AccessItem item;
    item.role = AccessRole::OutlineItem;
    item.state = ItemState(row, currentArticle);
    item.place = {row.x, y, row.width, row.height};
    if (const auto entry = EntryAt(view.text, row.textOffset)) {
        item.name = TrimSpaces(entry->logical ? TocTitleText(view.text.data(), *entry)
                                              : ReadingText(view.text.data() + entry->titleOffset,
                                                            entry->titleLength, StyleVisualOrder));
        item.value = std::u16string(1, static_cast<char16_t>(u'0' + entry->level % 10));
    }
    return item;
}

// Widens the item's place over one more row of its entry.
void TakeRow(AccessItem* item, const TocRow& row, std::int32_t y) {
    const std::int32_t left = std::min<std::int32_t>(item->place.left, row.x);
    const std::int32_t right =
        std::max<std::int32_t>(item->place.left + item->place.width, row.x + row.width);
    item->place.left = left;
    item->place.width = right - left;
    item->place.height = y + row.height - item->place.top;
}

}  // namespace

AccessTree DescribeChooser(const ChooserView* view, std::uint16_t currentArticle) {
    AccessTree tree;
    tree.self.role = AccessRole::Outline;
    tree.self.name = u"Table of contents";
    if (!CanRead(view)) {
        return tree;
    }
    tree.self.place = {view->left, view->top, view->width, view->height};
    std::int32_t y = view->top;
    std::int32_t drawn = 0;
    std::uint16_t previousId = 0;
    for (std::int32_t i = FirstDrawnRow(*view); i < view->tableRows && drawn < view->rowsDrawn;
         ++i) {
        const TocRow& row = view->rows[i];
        if (!IsShown(row)) {
            continue;
        }
        if (drawn > 0 && row.id == previousId) {
            TakeRow(&tree.children.back(), row, y);
        } else {
            tree.children.push_back(DescribeEntry(*view, row, y, currentArticle));
        }
        previousId = row.id;
        y += row.height;
        ++drawn;
    }
    if (!tree.children.empty()) {
        tree.children.front().state |= AccessFocused;
        tree.focusedChild = 1;
    }
    return tree;
}

OutlineMark MarkChooser(const ChooserView* view) {
    OutlineMark mark;
    if (!CanRead(view)) {
        return mark;
    }
    mark.present = true;
    mark.topRow = view->topRow;
    mark.visibleRows = view->visibleRows;
    const std::int32_t first = FirstDrawnRow(*view);
    if (first < view->tableRows) {
        mark.focusedId = view->rows[first].id;
    }
    return mark;
}

OutlineChange CompareOutlines(const OutlineMark& before, const OutlineMark& after) {
    OutlineChange change;
    if (!after.present) {
        return change;
    }
    change.reorder = before.present &&
                     (before.topRow != after.topRow || before.visibleRows != after.visibleRows);
    change.focus =
        !before.present || before.focusedId != after.focusedId || before.topRow != after.topRow;
    return change;
}

// The chooser as a screen reader sees it: the tree as an outline with one
// item per entry drawn, the first of them focused (the keys move it), the
// current article selected (Return picks it).
#pragma once

#include <cstdint>

#include "access/accessible_tree.h"

struct ChooserView;

// Named "Table of contents"; items in the order drawn: name the entry's
// whole title in reading order, value its level, a section expanded or
// collapsed, the place of its drawn rows. An empty outline without a view,
// text or rows.
AccessTree DescribeChooser(const ChooserView* view, std::uint16_t currentArticle);

// What decides the focus a screen reader has been told about.
struct OutlineMark {
    std::uint16_t focusedId = 0;
    std::uint16_t topRow = 0;
    std::uint16_t visibleRows = 0;
    bool present = false;
};

OutlineMark MarkChooser(const ChooserView* view);

struct OutlineChange {
    bool focus = false;    // another item has the focus
    bool reorder = false;  // other items are shown
};

OutlineChange CompareOutlines(const OutlineMark& before, const OutlineMark& after);

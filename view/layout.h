// Pieces of the line layout that the renderer and tests share.
#pragma once

#include <cstdint>

#include "view/text_view.h"

// Rows a line takes: 1, or 2 with the blank row of StyleParagraphGap.
inline int RowsOfLine(const LineEntry& line) {
    return (line.style & StyleParagraphGap) != 0 ? 2 : 1;
}

// Length in pixels of a rule with layout byte `layout` in a view `width` wide.
// A length given in pixels (1 to 160) is a length at 96 DPI, scaled to `dpi`
// (0 takes it as device pixels, as printing does); a share of the width is not.
std::int32_t RuleLength(std::uint8_t layout, std::int32_t width, std::int32_t dpi = 0);

// The top row at which the last line sits at the bottom of the view.
std::uint16_t ComputeMaxTopRow(const TextView& view);

// The stored stretches a text line shows: its text part and, on a labelled
// paragraph's first line, the whole label (labelCount 0 without one).
struct LineStretches {
    std::uint16_t textStart;
    std::int32_t textCount;
    std::uint16_t labelStart;
    std::int32_t labelCount;
};
LineStretches ShownStretches(const ArticleText& text, const LineEntry& line);

// The walk over an article's records that fills the line table, shared by
// the layout of each record form (view/layout.cpp, view/logical_layout.cpp).
#pragma once

#include <cstdint>

#include "content/paragraph_records.h"
#include "view/text_view.h"

struct LayoutWalk {
    TextView* view;
    const std::uint8_t* bytes;
    std::uint16_t textLength;
    int lineIndex = 0;
    std::uint32_t blankRows = 0;
    std::uint16_t runningIndent = 0;
    std::uint8_t previousLayout = 0;
    std::uint32_t currentKey = StyleRegular;
    std::uint16_t lineHeight = 0;
    std::int32_t maxCharWidth = 0;
};

// Grows the line table by 128 lines. The capacity is 16-bit, so a table
// that cannot grow within it fails like a failed allocation.
bool GrowLineTable(TextView* view);

// A line's style without the gap bit (0x60 where that would leave 0).
std::uint8_t WithoutGap(std::uint8_t style);

// Adds a line, growing the table; false when it cannot grow (the table is
// then ended at the walk's line).
bool AppendLine(LayoutWalk& walk, const LineEntry& line);

// The metrics of the font selected now.
void TakeMetrics(LayoutWalk& walk);

// Selects the font of a paragraph's style unless it is selected already.
void SelectParagraphFont(LayoutWalk& walk, std::uint8_t style);

// Where a line's text part starts for the paragraph's alignment.
std::int16_t TextX(const TextView& view, std::uint8_t style, std::int32_t labelColumn,
                   std::int32_t indent, std::int32_t extent);

// The label column of a record and the continuation of a labelled
// paragraph's hanging indent (a text that starts with a space); returns the
// record's label column count.
int TakeIndent(LayoutWalk& walk, const ParagraphRecord& record);

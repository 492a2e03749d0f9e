// The layout and drawing of logical-form records (content/logical_record.h):
// text in its reading order, shaped and measured through the drawing
// surface, broken into lines of the same line table as the described
// records' (view/layout.cpp).
//
// A paragraph is measured in one shaping call; its lines break after a run
// of spaces, or after a maqaf or hyphen that a letter follows, and never
// inside a cluster (view/clusters.h); a word wider than the line is cut
// between clusters. A labelled paragraph's first line starts with its label
// (its first word), drawn in the label column as for the described records:
// a label wider than its column is cut between clusters to what it holds.
// Reverse and the letter base do not apply: the system's bidi algorithm
// orders the text and it is Unicode already.
#pragma once

#include <cstdint>
#include <vector>

#include "content/logical_record.h"
#include "view/layout_walk.h"

class DrawingSurface;

// A paragraph's UTF-8 decoded and measured in one shaping call: its units,
// each unit's byte offset in the UTF-8 (`at[n]` is the length) and each
// unit's shaped width.
struct ShapedParagraph {
    std::vector<char16_t> units;
    std::vector<std::uint16_t> at;
    std::vector<std::int32_t> widths;
    std::int32_t n = 0;

    // A space that carries a mark is a cluster like any other: never left
    // behind by its mark.
    bool IsBareSpace(std::int32_t i) const;
};
ShapedParagraph ShapeParagraph(DrawingSurface* dc, const std::uint8_t* bytes, std::size_t length,
                               bool rightToLeft);

// One line of a paragraph's units (decoded, each with its shaped width):
// from `textStart`, as many clusters as fit in `available` pixels, broken
// after spaces or after a maqaf or hyphen that a letter follows, at least
// one cluster.
struct LogicalLineSpan {
    std::int32_t contentEnd;  // after the last cluster drawn
    std::int32_t width;       // of the clusters drawn
    std::int32_t next;        // where the next line's walk starts
};
LogicalLineSpan FillLogicalLine(const std::vector<char16_t>& units,
                                const std::vector<std::int32_t>& widths, std::int32_t n,
                                std::int32_t textStart, std::int32_t available);

// Lays the record out into the walk's line table; false when the table
// cannot grow.
bool LayOutLogicalRecord(LayoutWalk& walk, const ParagraphRecord& record,
                         const LogicalRecord& logical);

// A logical-form line's text as UTF-16, its label (the units before
// textStart, without the spaces after it) when the line has a label column.
struct LogicalLineText {
    std::vector<char16_t> units;
    std::vector<std::uint16_t> offsets;  // each unit's offset in the article text
    std::int32_t labelCount = 0;         // units of the label
    std::int32_t textStart = 0;          // first unit of the text part
    bool rightToLeft = false;
};

// The line's text, or nothing (an empty result) when it does not lie in
// the text.
LogicalLineText LogicalLine(const ArticleText& text, const LineEntry& line);

// Draws a logical-form line at row y in the selected font and colour.
void DrawLogicalLine(TextView* view, const LineEntry& line, std::int32_t y);

// A cluster of a logical-form line as drawn: its box's left and right on the
// surface and the offset of its first byte.
struct DrawnCluster {
    std::int32_t left;
    std::int32_t right;
    std::uint16_t offset;
};

// Every cluster of the line, the label's and the text part's, where it is
// drawn, in reading order; the line's font must be selected.
std::vector<DrawnCluster> DrawnClusters(TextView* view, const LineEntry& line);

// Draws the clusters of the line whose first byte lies in [start, end)
// again, each clipped to its own box filled first with `background`, in
// the text colour selected now.
void RedrawClusters(TextView* view, const LineEntry& line, std::int32_t y, std::uint32_t start,
                    std::uint32_t end, Colour background);

// Draws again, blue on yellow, the clusters of the line whose first byte
// lies in [start, end).
void HighlightLogicalLine(TextView* view, const LineEntry& line, std::int32_t y,
                          std::uint32_t start, std::uint32_t end);

#include "view/layout_walk.h"

#include <cstdlib>
#include <cstring>

#include "view/font_cache.h"

namespace {

constexpr std::uint16_t LineTableStep = 128;
constexpr std::uint8_t Space = ' ';

}  // namespace

// Grows the table by LineTableStep lines. The capacity is 16-bit, so a
// table that cannot grow within it fails like a failed allocation.
bool GrowLineTable(TextView* view) {
    const std::uint32_t capacity = view->lineCapacity + LineTableStep;
    if (capacity > 0xFFFF) {
        return false;
    }
    auto* grown = static_cast<LineEntry*>(std::malloc((capacity + 1) * sizeof(LineEntry)));
    if (grown == nullptr) {
        return false;
    }
    if (view->lines != nullptr) {
        std::memcpy(grown, view->lines, view->lineCapacity * sizeof(LineEntry));
    }
    std::free(view->lines);
    view->lines = grown;
    view->lineCapacity = static_cast<std::uint16_t>(capacity);
    return true;
}

// A line's style without the gap bit. A style of only the gap bit would
// leave 0, the end mark, so it becomes 0x60, which means the same (left
// aligned, font key 0).
std::uint8_t WithoutGap(std::uint8_t style) {
    const auto bare = static_cast<std::uint8_t>(style & ~StyleParagraphGap);
    return bare != 0 ? bare : AlignMask;
}

bool AppendLine(LayoutWalk& walk, const LineEntry& line) {
    TextView* view = walk.view;
    if (walk.lineIndex >= view->lineCapacity && !GrowLineTable(view)) {
        view->lines[walk.lineIndex] = LineEntry{};
        return false;
    }
    view->lines[walk.lineIndex++] = line;
    return true;
}

void TakeMetrics(LayoutWalk& walk) {
    const FontMetrics metrics = walk.view->dc->Metrics();
    walk.lineHeight = static_cast<std::uint16_t>(metrics.height);
    walk.maxCharWidth = metrics.maxCharWidth;
}

void SelectParagraphFont(LayoutWalk& walk, std::uint8_t style) {
    if ((style & FontKeyMask) == (walk.currentKey & FontKeyBits)) {
        return;
    }
    SelectStyleFont(walk.view, style);
    TakeMetrics(walk);
    walk.currentKey = style;
}

std::int16_t TextX(const TextView& view, std::uint8_t style, std::int32_t labelColumn,
                   std::int32_t indent, std::int32_t extent) {
    const std::int32_t taken = labelColumn + indent;
    switch (style & AlignMask) {
        case AlignRight:
            return static_cast<std::int16_t>(view.left + view.width - taken - extent);
        case AlignCenter:
            return static_cast<std::int16_t>(view.left + indent +
                                             (view.width - taken - extent) / 2);
        default:
            return static_cast<std::int16_t>(view.left + taken);
    }
}

// The label column of a record and the continuation of a labelled
// paragraph's hanging indent; returns the record's label column count.
int TakeIndent(LayoutWalk& walk, const ParagraphRecord& record) {
    const std::uint8_t d = record.layout;
    const int k = LabelColumns(d);
    const bool continuation = k != 0 && record.textLength > 0 &&
                              walk.bytes[record.textOffset] == Space && walk.lineIndex > 0;
    int labelCount = 0;
    if (continuation) {
        const int shift = IndentPixels(d) - IndentPixels(walk.previousLayout);
        walk.runningIndent = static_cast<std::uint16_t>(walk.runningIndent + shift);
    } else {
        walk.runningIndent = d;
        labelCount = k;
    }
    walk.previousLayout = d;
    return labelCount;
}

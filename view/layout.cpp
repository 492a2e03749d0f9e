#include "view/layout.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <utility>

#include "base/dpi_scale.h"
#include "content/paragraph_records.h"
#include "view/display_converter.h"
#include "view/font_cache.h"
#include "view/layout_walk.h"
#include "view/logical_layout.h"
#include "view/measure.h"

namespace {

constexpr std::uint8_t Space = ' ';
constexpr std::uint8_t Hyphen = '-';

bool EnsureLineTable(TextView* view) {
    if (view->lines != nullptr && view->lineCapacity != 0) {
        return true;
    }
    std::free(view->lines);
    view->lines = nullptr;
    view->lineCapacity = 0;
    if (!GrowLineTable(view)) {
        return false;
    }
    view->lines[0] = LineEntry{};
    return true;
}

// Fit of `count` stored bytes within `width`. Measures a prefix a little
// longer than the line can probably hold first, and widens it only while
// everything measured fits, so a long paragraph costs about one short
// measurement per line; the result is the same as measuring the whole rest.
void MeasureLineFit(DrawingSurface* dc, const std::uint8_t* bytes, std::int32_t* width,
                    std::int32_t* count, std::int32_t maxCharWidth) {
    constexpr std::int32_t ShortestChunk = 16;
    const std::int32_t total = *count;
    const std::int64_t guess = 2 * std::int64_t{*width} / std::max(maxCharWidth, 1) + ShortestChunk;
    std::int32_t chunk = static_cast<std::int32_t>(std::min<std::int64_t>(total, guess));
    for (;;) {
        std::int32_t fitWidth = *width;
        std::int32_t fit = chunk;
        MeasureFit(dc, bytes, &fitWidth, &fit);
        if (fit < chunk || chunk == total) {
            *width = fitWidth;
            *count = fit;
            return;
        }
        chunk = static_cast<std::int32_t>(std::min<std::int64_t>(total, 2 * std::int64_t{chunk}));
    }
}

// Extent of exactly `count` stored bytes in the converter's current mode.
std::int32_t ExtentOf(DrawingSurface* dc, const std::uint8_t* bytes, std::int32_t count) {
    std::int32_t width = INT32_MAX;
    MeasureFit(dc, bytes, &width, &count);
    return width;
}

std::int16_t RuleX(const TextView& view, std::uint8_t style, std::int32_t length) {
    switch (style & AlignMask) {
        case AlignRight:
            return static_cast<std::int16_t>(view.left + view.width - length);
        case AlignCenter:
            return static_cast<std::int16_t>(view.left + (view.width - length) / 2);
        default:
            return static_cast<std::int16_t>(view.left);
    }
}

bool LayOutRule(LayoutWalk& walk, const ParagraphRecord& record) {
    const std::int32_t length = RuleLength(record.layout, walk.view->width, walk.view->dpi);
    LineEntry line{};
    line.offset = record.textOffset;
    line.record = record.offset;
    line.width = static_cast<std::int16_t>(length);
    line.height = walk.lineHeight;
    line.style = record.style;
    line.x = RuleX(*walk.view, record.style, length);
    if (!AppendLine(walk, line)) {
        return false;
    }
    if ((record.style & StyleParagraphGap) != 0) {
        ++walk.blankRows;
    }
    return true;
}

// Where the line ends inside a word: the last space or hyphen before the
// fitting count, or 0 when the word has to be cut.
std::int32_t BreakInsideWord(const std::uint8_t* part, std::int32_t count) {
    for (std::int32_t p = count - 1; p >= 1; --p) {
        if (part[p] == Space) {
            return p;
        }
        if (part[p] == Hyphen) {
            return p + 1;
        }
    }
    return 0;
}

bool OnlySpacesFrom(const std::uint8_t* work, std::int32_t from, std::int32_t length) {
    for (std::int32_t i = from; i < length; ++i) {
        if (work[i] != Space) {
            return false;
        }
    }
    return true;
}

// Breaks one text record's work string into lines. Returns false when the
// line table cannot grow.
bool LayOutText(LayoutWalk& walk, const ParagraphRecord& record, const std::uint8_t* work,
                std::int32_t labelColumn) {
    TextView* view = walk.view;
    const std::uint8_t style = record.style;
    const bool visual = (style & StyleVisualOrder) != 0;
    const std::int32_t n = record.textLength;
    std::int32_t pos = 0;
    while (pos < n) {
        while (pos < n && work[pos] == Space) {
            ++pos;
        }
        if (pos >= n) {
            break;
        }
        std::int32_t available = std::max<std::int32_t>(view->width - walk.runningIndent, 0);
        std::int32_t textStart = pos;
        if (labelColumn > 0) {
            while (textStart < n && work[textStart] != Space) {
                ++textStart;
            }
            while (textStart < n && work[textStart] == Space) {
                ++textStart;
            }
            available = std::max<std::int32_t>(available - labelColumn, 0);
        }
        const std::int32_t partLength = n - textStart;
        std::int32_t count = partLength;
        std::int32_t extent = available;
        {
            ConverterModeScope mode(style);
            MeasureLineFit(view->dc, work + textStart, &extent, &count, walk.maxCharWidth);
            // Every line takes at least one character, so the walk always ends.
            if (count == 0 && partLength > 0) {
                count = 1;
                extent = ExtentOf(view->dc, work + textStart, count);
            }
            if (count < partLength && work[textStart + count] != Space) {
                const std::int32_t broken = BreakInsideWord(work + textStart, count);
                if (broken > 0) {
                    count = broken;
                    extent = ExtentOf(view->dc, work + textStart, count);
                }
            }
        }
        LineEntry line{};
        if (visual) {
            line.offset = static_cast<std::uint16_t>(record.textOffset + n - textStart - count);
        } else {
            line.offset = static_cast<std::uint16_t>(record.textOffset + pos);
        }
        line.length = static_cast<std::uint16_t>(count);
        line.record = record.offset;
        line.height = walk.lineHeight;
        line.width = static_cast<std::int16_t>(extent);
        line.labelWidth = static_cast<std::int16_t>(labelColumn);
        line.x = TextX(*view, style, labelColumn, walk.runningIndent, extent);
        walk.runningIndent = static_cast<std::uint16_t>(walk.runningIndent + labelColumn);
        labelColumn = 0;
        pos = textStart + count;
        // Trailing spaces do not make another line, so a line followed by
        // nothing else ends the paragraph.
        const bool endsParagraph = OnlySpacesFrom(work, pos, n);
        line.style = endsParagraph ? style : WithoutGap(style);
        if (!AppendLine(walk, line)) {
            return false;
        }
        if (endsParagraph && (style & StyleParagraphGap) != 0) {
            ++walk.blankRows;
        }
    }
    return true;
}

// The stored text reversed into reading order (visual-order records), or
// the text itself; null when the copy cannot be had.
const std::uint8_t* WorkString(const LayoutWalk& walk, const ParagraphRecord& record,
                               std::unique_ptr<std::uint8_t[], FreeDeleter>& copy) {
    const std::uint8_t* stored = walk.bytes + record.textOffset;
    if ((record.style & StyleVisualOrder) == 0) {
        return stored;
    }
    copy.reset(static_cast<std::uint8_t*>(std::malloc(record.textLength + 1u)));
    if (!copy) {
        return nullptr;
    }
    std::reverse_copy(stored, stored + record.textLength, copy.get());
    copy[record.textLength] = 0;
    return copy.get();
}

enum class WalkResult { Done, NoMemory, Damaged };

WalkResult WalkRecords(LayoutWalk& walk) {
    std::optional<ParagraphRecord> record = ReadParagraphRecord(walk.bytes, walk.textLength, 0);
    while (record) {
        if (IsLogicalForm(record->style)) {
            const std::optional<LogicalRecord> logical = ReadLogicalRecord(walk.bytes, *record);
            if (!logical) {
                walk.view->lines[walk.lineIndex] = LineEntry{};
                return WalkResult::Damaged;
            }
            if (!LayOutLogicalRecord(walk, *record, *logical)) {
                return WalkResult::NoMemory;
            }
            record = NextParagraph(walk.bytes, walk.textLength, *record);
            continue;
        }
        const int labelCount = TakeIndent(walk, *record);
        if (IsRuleStyle(record->style)) {
            if (record->layout == 0) {
                record = AfterEmptyRule(walk.bytes, walk.textLength, *record);
                continue;
            }
            if (!LayOutRule(walk, *record)) {
                return WalkResult::NoMemory;
            }
            record = NextParagraph(walk.bytes, walk.textLength, *record);
            continue;
        }
        SelectParagraphFont(walk, record->style);
        std::int32_t labelColumn = 0;
        if (labelCount != 0) {
            walk.runningIndent &= IndentMask;
            labelColumn = (labelCount + 2) * walk.maxCharWidth / 2;
        }
        std::unique_ptr<std::uint8_t[], FreeDeleter> copy;
        const std::uint8_t* work = WorkString(walk, *record, copy);
        if (work == nullptr) {
            walk.view->lines[walk.lineIndex] = LineEntry{};
            return WalkResult::NoMemory;
        }
        if (walk.runningIndent >= walk.view->width) {
            walk.runningIndent = 0;
        }
        if (!LayOutText(walk, *record, work, labelColumn)) {
            return WalkResult::NoMemory;
        }
        record = NextParagraph(walk.bytes, walk.textLength, *record);
    }
    return WalkResult::Done;
}

void FinishLineTable(LayoutWalk& walk) {
    TextView* view = walk.view;
    view->lines[walk.lineIndex] = LineEntry{};
    std::uint32_t rows = walk.blankRows + static_cast<std::uint32_t>(walk.lineIndex);
    if (walk.lineIndex > 0) {
        LineEntry& last = view->lines[walk.lineIndex - 1];
        if ((last.style & StyleParagraphGap) != 0) {
            last.style = WithoutGap(last.style);
            --rows;
        }
    }
    view->rowCount = static_cast<std::uint16_t>(std::min<std::uint32_t>(rows, 0xFFFF));
    view->lineCount = static_cast<std::uint16_t>(walk.lineIndex);
}

// Takes the laid-out text into the view. A previous text that the view
// was not asked to release goes back to the caller.
void TakeText(TextView* view, ArticleText* text) {
    if (text == &view->text) {
        return;
    }
    std::swap(view->text, *text);
}

}  // namespace

std::int32_t RuleLength(std::uint8_t layout, std::int32_t width, std::int32_t dpi) {
    std::int32_t length = ScaleForDpi(layout, dpi);
    if (layout > 160) {
        const std::int16_t width16 = static_cast<std::int16_t>(width);
        length = (layout - 160) * width16 * 2 / 100;
    }
    return length > width ? width : length;
}

std::uint16_t ComputeMaxTopRow(const TextView& view) {
    if (view.lines == nullptr || view.rowCount == 0 || view.lineCount == 0) {
        return 0;
    }
    std::int32_t h = static_cast<std::int16_t>(view.height);
    std::int32_t rows = 0;
    for (int i = view.lineCount - 1; i >= 0 && h >= view.lines[i].height; --i) {
        h -= view.lines[i].height;
        ++rows;
        if ((view.lines[i].style & StyleParagraphGap) != 0) {
            h -= view.lines[i].height;
            ++rows;
        }
    }
    if (h < 0 && rows > 0) {
        --rows;  // (a view of negative height keeps maxTopRow within rowCount)
    }
    return static_cast<std::uint16_t>(view.rowCount - rows);
}

int LayoutArticle(TextView* view, ArticleText* text, bool releaseOld) {
    if (view == nullptr) {
        return -1;
    }
    view->highlightStart = 0;
    view->highlightEnd = 0;
    view->rowCount = 0;
    view->maxTopRow = 0;
    const bool ownText = text == &view->text;
    if (!ownText) {
        view->selection.active = false;  // a selection belongs to its text
    }
    if (text == nullptr || !*text) {
        if (releaseOld) {
            view->text = ArticleText{};
        }
        return LayoutNoText;
    }
    if (!HasWellFormedStart(text->data(), text->length)) {
        return LayoutRejected;
    }
    if (releaseOld && !ownText) {
        view->text = ArticleText{};
    }
    if (view->dc == nullptr || !EnsureLineTable(view)) {
        return LayoutNoMemory;
    }
    LayoutWalk walk{view, text->data(), static_cast<std::uint16_t>(text->length)};
    const FontHandle previousFont = SelectStyleFont(view, StyleRegular);
    TakeMetrics(walk);
    const WalkResult result = WalkRecords(walk);
    if (result == WalkResult::NoMemory) {
        view->dc->SelectFont(previousFont);
        return LayoutNoMemory;
    }
    if (result == WalkResult::Damaged) {
        // Refused like a text with a bad start: no line of it stays.
        view->lines[0] = LineEntry{};
        view->lineCount = 0;
        view->dc->SelectFont(previousFont);
        return LayoutRejected;
    }
    FinishLineTable(walk);
    TakeText(view, text);
    view->maxTopRow = ComputeMaxTopRow(*view);
    view->dc->SelectFont(previousFont);
    return 0;
}

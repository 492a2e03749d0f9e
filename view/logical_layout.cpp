#include "view/logical_layout.h"

#include <algorithm>

#include "view/clusters.h"
#include "view/drawing_surface.h"
#include "view/page_theme.h"

namespace {

constexpr char16_t Space = u' ';
constexpr char16_t Hyphen = u'-';
constexpr char16_t Maqaf = 0x05BE;

std::int32_t NextCluster(const std::vector<char16_t>& units, std::int32_t n, std::int32_t i) {
    ++i;
    while (i < n && IsClusterContinuation(units[i])) {
        ++i;
    }
    return i;
}

using LineSpan = LogicalLineSpan;

}  // namespace

bool ShapedParagraph::IsBareSpace(std::int32_t i) const {
    return units[i] == Space && !(i + 1 < n && IsClusterContinuation(units[i + 1]));
}

ShapedParagraph ShapeParagraph(DrawingSurface* dc, const std::uint8_t* bytes, std::size_t length,
                               bool rightToLeft) {
    ShapedParagraph shaped;
    shaped.units.resize(length + 1);
    shaped.at.resize(length + 1);
    shaped.n = static_cast<std::int32_t>(
        DecodeLogicalText(bytes, length, shaped.units.data(), shaped.at.data()));
    shaped.at[static_cast<std::size_t>(shaped.n)] = static_cast<std::uint16_t>(length);
    shaped.widths.resize(static_cast<std::size_t>(shaped.n) + 1);
    if (shaped.n > 0) {
        dc->ShapedWidths(shaped.units.data(), shaped.n, rightToLeft, shaped.widths.data());
    }
    return shaped;
}

LogicalLineSpan FillLogicalLine(const std::vector<char16_t>& units,
                                const std::vector<std::int32_t>& widths, std::int32_t n,
                                std::int32_t textStart, std::int32_t available) {
    std::int32_t extent = 0;
    LineSpan content{textStart, 0, textStart};
    LineSpan broken{-1, 0, 0};
    for (std::int32_t i = textStart; i < n;) {
        const std::int32_t next = NextCluster(units, n, i);
        std::int32_t width = 0;
        for (std::int32_t k = i; k < next; ++k) {
            width += widths[k];
        }
        if (units[i] == Space) {
            if (content.contentEnd > textStart) {
                broken = {content.contentEnd, content.width, i};
            }
            extent += width;
            i = next;
            continue;
        }
        // Every line takes at least one cluster, so the walk always ends.
        if (extent + width > available && content.contentEnd > textStart) {
            return broken.contentEnd > 0 ? broken : LineSpan{content.contentEnd, content.width, i};
        }
        extent += width;
        content = {next, extent, next};
        if ((units[i] == Maqaf || units[i] == Hyphen) && next < n && units[next] != Space) {
            broken = content;
        }
        i = next;
    }
    content.next = n;
    return content;
}

namespace {

bool OnlySpacesFrom(const std::vector<char16_t>& units, std::int32_t from, std::int32_t n) {
    return std::all_of(units.begin() + from, units.begin() + n,
                       [](char16_t unit) { return unit == Space; });
}

}  // namespace

bool LayOutLogicalRecord(LayoutWalk& walk, const ParagraphRecord& record,
                         const LogicalRecord& logical) {
    TextView* view = walk.view;
    ParagraphRecord asText = record;
    asText.style = logical.style;
    asText.layout = logical.layout;
    asText.textOffset = logical.textOffset;
    asText.textLength = logical.textLength;
    const int labelCount = TakeIndent(walk, asText);
    SelectParagraphFont(walk, logical.style);
    std::int32_t labelColumn = 0;
    if (labelCount != 0) {
        walk.runningIndent &= IndentMask;
        labelColumn = (labelCount + 2) * walk.maxCharWidth / 2;
    }
    if (walk.runningIndent >= view->width) {
        walk.runningIndent = 0;
    }
    const bool rightToLeft = IsRightToLeft(logical);
    const ShapedParagraph shaped =
        ShapeParagraph(view->dc, walk.bytes + logical.textOffset, logical.textLength, rightToLeft);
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
        std::int32_t available = std::max<std::int32_t>(view->width - walk.runningIndent, 0);
        std::int32_t textStart = pos;
        if (labelColumn > 0) {
            while (textStart < n && units[textStart] != Space) {
                ++textStart;
            }
            while (textStart < n && units[textStart] == Space) {
                ++textStart;
            }
            available = std::max<std::int32_t>(available - labelColumn, 0);
        }
        const LineSpan span = FillLogicalLine(units, shaped.widths, n, textStart, available);
        const std::int32_t contentEnd = std::max(span.contentEnd, textStart);
        LineEntry line{};
        line.offset = static_cast<std::uint16_t>(logical.textOffset + at[pos]);
        // A label without text ends before the spaces after it.
        std::int32_t end = contentEnd;
        while (end > pos && units[end - 1] == Space) {
            --end;
        }
        line.length = static_cast<std::uint16_t>(at[end] - at[pos]);
        line.record = record.offset;
        line.height = walk.lineHeight;
        line.width = static_cast<std::int16_t>(span.contentEnd > textStart ? span.width : 0);
        line.labelWidth = static_cast<std::int16_t>(labelColumn);
        line.x = TextX(*view, logical.style, labelColumn, walk.runningIndent, line.width);
        walk.runningIndent = static_cast<std::uint16_t>(walk.runningIndent + labelColumn);
        labelColumn = 0;
        pos = std::max(span.next, contentEnd);
        const bool endsParagraph = OnlySpacesFrom(units, pos, n);
        line.style = endsParagraph ? record.style : WithoutGap(record.style);
        line.logicalStyle = logical.style;
        if (!AppendLine(walk, line)) {
            return false;
        }
        if (endsParagraph && (record.style & StyleParagraphGap) != 0) {
            ++walk.blankRows;
        }
    }
    return true;
}

LogicalLineText LogicalLine(const ArticleText& text, const LineEntry& line) {
    LogicalLineText shown;
    if (!text || static_cast<std::uint32_t>(line.offset) + line.length > text.length ||
        !IsLogicalText(text.data() + line.offset, line.length)) {
        return shown;
    }
    shown.units.resize(line.length + 1u);
    shown.offsets.resize(line.length + 1u);
    const std::size_t n = DecodeLogicalText(text.data() + line.offset, line.length,
                                            shown.units.data(), shown.offsets.data());
    shown.units.resize(n);
    shown.offsets.resize(n);
    for (std::uint16_t& offset : shown.offsets) {
        offset = static_cast<std::uint16_t>(offset + line.offset);
    }
    shown.rightToLeft = (line.logicalStyle & StyleVisualOrder) != 0;
    if (line.labelWidth > 0) {
        const auto count = static_cast<std::int32_t>(n);
        while (shown.labelCount < count && shown.units[shown.labelCount] != Space) {
            ++shown.labelCount;
        }
        shown.textStart = shown.labelCount;
        while (shown.textStart < count && shown.units[shown.textStart] == Space) {
            ++shown.textStart;
        }
    }
    return shown;
}

namespace {

// Where the label is drawn: at the reading-side edge of its column.
std::int32_t LabelX(const LineEntry& line, const LogicalLineText& shown, std::int32_t extent) {
    return shown.rightToLeft ? line.x + line.width + line.labelWidth - extent
                             : line.x - line.labelWidth;
}

std::int32_t SumOf(const std::vector<std::int32_t>& widths) {
    std::int32_t total = 0;
    for (std::int32_t w : widths) {
        total += w;
    }
    return total;
}

// The label as drawn: whole clusters from its start in reading order, as
// many as its column holds, and their shaped width. A label wider than its
// column is cut, as the described records' labels are, rather than drawn
// over the text part.
struct FittedLabel {
    std::int32_t count = 0;
    std::int32_t width = 0;
};

FittedLabel FitLogicalLabel(DrawingSurface* dc, const LogicalLineText& shown, std::int32_t column) {
    std::int32_t count = shown.labelCount;
    std::vector<std::int32_t> widths;
    while (count > 0) {
        widths.resize(static_cast<std::size_t>(count));
        dc->ShapedWidths(shown.units.data(), count, shown.rightToLeft, widths.data());
        const std::int32_t width = SumOf(widths);
        if (width <= column) {
            return {count, width};
        }
        do {
            --count;
        } while (count > 0 && IsClusterContinuation(shown.units[static_cast<std::size_t>(count)]));
    }
    return {};
}

// The clusters of units [from, to) of the line drawn from x.
void AddClusters(DrawingSurface* dc, const LogicalLineText& shown, std::int32_t from,
                 std::int32_t to, std::int32_t x, std::vector<DrawnCluster>* clusters) {
    const std::int32_t n = to - from;
    if (n <= 0) {
        return;
    }
    const char16_t* units = shown.units.data() + from;
    std::vector<std::int32_t> edges(2 * static_cast<std::size_t>(n));
    dc->ShapedEdges(units, n, shown.rightToLeft, edges.data());
    auto edge = [&](std::int32_t i, int side) {
        return edges[2 * static_cast<std::size_t>(i) + side];
    };
    for (std::int32_t i = 0; i < n;) {
        std::int32_t next = i + 1;
        std::int32_t left = edge(i, 0);
        std::int32_t right = edge(i, 1);
        for (; next < n && IsClusterContinuation(units[next]); ++next) {
            // A mark's empty box adds nothing; one of its own widens the cluster's.
            if (edge(next, 1) > edge(next, 0)) {
                left = std::min(left, edge(next, 0));
                right = std::max(right, edge(next, 1));
            }
        }
        clusters->push_back(
            {x + left, x + right, shown.offsets[static_cast<std::size_t>(from + i)]});
        i = next;
    }
}

}  // namespace

std::vector<DrawnCluster> DrawnClusters(TextView* view, const LineEntry& line) {
    std::vector<DrawnCluster> clusters;
    const LogicalLineText shown = LogicalLine(view->text, line);
    const FittedLabel label = FitLogicalLabel(view->dc, shown, line.labelWidth);
    if (label.count > 0) {
        AddClusters(view->dc, shown, 0, label.count, LabelX(line, shown, label.width), &clusters);
    }
    AddClusters(view->dc, shown, shown.textStart, static_cast<std::int32_t>(shown.units.size()),
                line.x, &clusters);
    return clusters;
}

void RedrawClusters(TextView* view, const LineEntry& line, std::int32_t y, std::uint32_t start,
                    std::uint32_t end, Colour background) {
    const LogicalLineText shown = LogicalLine(view->text, line);
    if (shown.units.empty()) {
        return;
    }
    DrawingSurface* dc = view->dc;
    const std::vector<DrawnCluster> clusters = DrawnClusters(view, line);
    const Colour previous = dc->SetBackgroundColour(background);
    const auto all = static_cast<std::int32_t>(shown.units.size());
    for (const DrawnCluster& cluster : clusters) {
        if (cluster.offset < start || cluster.offset >= end) {
            continue;
        }
        const SurfaceRect box{cluster.left, y, cluster.right, y + line.height};
        dc->FillArea(box, background);
        // The run the cluster belongs to, drawn whole where it is drawn,
        // clipped to the cluster.
        const bool inLabel =
            shown.labelCount > 0 &&
            cluster.offset <= shown.offsets[static_cast<std::size_t>(shown.labelCount - 1)];
        if (inLabel) {
            const FittedLabel label = FitLogicalLabel(dc, shown, line.labelWidth);
            dc->DrawShaped(shown.units.data(), label.count, shown.rightToLeft,
                           LabelX(line, shown, label.width), y, box);
        } else if (all > shown.textStart) {
            dc->DrawShaped(shown.units.data() + shown.textStart, all - shown.textStart,
                           shown.rightToLeft, line.x, y, box);
        }
    }
    dc->SetBackgroundColour(previous);
}

void DrawLogicalLine(TextView* view, const LineEntry& line, std::int32_t y) {
    const LogicalLineText shown = LogicalLine(view->text, line);
    if (shown.units.empty()) {
        return;
    }
    DrawingSurface* dc = view->dc;
    const SurfaceRect row{view->left, y, view->left + view->width, y + line.height};
    const FittedLabel label = FitLogicalLabel(dc, shown, line.labelWidth);
    if (label.count > 0) {
        dc->DrawShaped(shown.units.data(), label.count, shown.rightToLeft,
                       LabelX(line, shown, label.width), y, row);
    }
    const auto count = static_cast<std::int32_t>(shown.units.size()) - shown.textStart;
    if (count > 0) {
        dc->DrawShaped(shown.units.data() + shown.textStart, count, shown.rightToLeft, line.x, y,
                       row);
    }
}

void HighlightLogicalLine(TextView* view, const LineEntry& line, std::int32_t y,
                          std::uint32_t start, std::uint32_t end) {
    const PageTheme& theme = ThemeOrLight(view->theme);
    const Colour text = view->dc->SetTextColour(theme.hitText);
    RedrawClusters(view, line, y, start, end, theme.hitBackground);
    view->dc->SetTextColour(text);
}

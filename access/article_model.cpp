#include "access/article_model.h"

#include "access/reading_text.h"
#include "view/layout.h"
#include "view/logical_layout.h"
#include "view/text_view.h"

namespace {

// Where the record text holding `offset` ends: lines with the same end
// belong to one paragraph.
std::uint32_t RecordEnd(const ArticleText& text, std::uint32_t offset) {
    while (offset < text.length && text.data()[offset] != 0) {
        ++offset;
    }
    return offset;
}

// A logical-form line is read as it is stored, marks and all: the label,
// then the text part.
std::u16string LogicalLineRead(const ArticleText& text, const LineEntry& line) {
    const LogicalLineText shown = LogicalLine(text, line);
    std::u16string read(shown.units.begin(), shown.units.begin() + shown.labelCount);
    const std::u16string part =
        TrimSpaces(std::u16string(shown.units.begin() + shown.textStart, shown.units.end()));
    if (!read.empty() && !part.empty()) {
        read += u' ';
    }
    return read + part;
}

// The line as it is read: its label first, then its text part.
std::u16string LineText(const ArticleText& text, const LineEntry& line) {
    if (line.logicalStyle != 0) {
        return LogicalLineRead(text, line);
    }
    const LineStretches shown = ShownStretches(text, line);
    std::u16string read;
    if (shown.labelCount > 0) {
        read =
            TrimSpaces(ReadingText(text.data() + shown.labelStart, shown.labelCount, line.style));
    }
    if (static_cast<std::uint32_t>(shown.textStart) + shown.textCount <= text.length) {
        const std::u16string part =
            TrimSpaces(ReadingText(text.data() + shown.textStart, shown.textCount, line.style));
        if (!read.empty() && !part.empty()) {
            read += u' ';
        }
        read += part;
    }
    return read;
}

// The box of the line's ink, with its label column.
AccessPlace LinePlace(const LineEntry& line, std::int32_t y) {
    std::int32_t left = line.x;
    const std::uint8_t style = line.logicalStyle != 0 ? line.logicalStyle : line.style;
    if ((style & StyleVisualOrder) == 0) {
        left -= line.labelWidth;
    }
    return {left, y, line.width + line.labelWidth, line.height};
}

// The line at topRow, one row lower when topRow is a blank row, and the y
// where it is drawn: the walk DrawView makes.
const LineEntry* FirstLineOnScreen(const TextView& view, std::int32_t* y) {
    const LineEntry* line = view.lines;
    std::int32_t rows = 0;
    const std::int32_t top = view.topRow > view.rowCount ? view.maxTopRow : view.topRow;
    while (rows < top && line->style != 0 && line[1].style != 0) {
        rows += RowsOfLine(*line);
        ++line;
    }
    *y = view.top;
    if (rows > top && line != view.lines) {
        *y += line[-1].height;
    }
    return line;
}

std::u16string HeadingText(const ArticleText& text) {
    const auto heading = ArticleHeading(text);
    if (!heading) {
        return {};
    }
    return TrimSpaces(
        ReadingText(text.data() + heading->textOffset, heading->textLength, heading->style));
}

}  // namespace

AccessTree DescribeArticle(const TextView* view) {
    AccessTree tree;
    tree.self.role = AccessRole::Document;
    tree.self.state = AccessReadOnly;
    if (view == nullptr || !view->text || view->lines == nullptr) {
        return tree;
    }
    const ArticleText& text = view->text;
    tree.self.name = HeadingText(text);
    tree.self.place = {view->left, view->top, view->width, view->height};
    std::int32_t y = 0;
    const LineEntry* line = FirstLineOnScreen(*view, &y);
    const std::int32_t bottom = view->top + view->height;
    std::uint32_t paragraph = 0;
    for (; line->style != 0 && y + line->height <= bottom; ++line) {
        const std::int32_t lineTop = y;
        y += line->height * RowsOfLine(*line);
        if (IsRuleStyle(line->style) && line->logicalStyle == 0) {
            continue;
        }
        AccessItem item;
        item.role = AccessRole::StaticText;
        item.state = AccessReadOnly;
        item.name = LineText(text, *line);
        item.place = LinePlace(*line, lineTop);
        const std::uint32_t end = RecordEnd(text, line->offset);
        if (!tree.self.value.empty()) {
            tree.self.value += end == paragraph ? u" " : u"\r\n";
        }
        paragraph = end;
        tree.self.value += item.name;
        tree.children.push_back(std::move(item));
    }
    if (!tree.self.value.empty()) {
        tree.self.value += u"\r\n";
    }
    return tree;
}

ScreenMark MarkScreen(const TextView* view, std::uint16_t article) {
    ScreenMark mark;
    if (view == nullptr || !view->text) {
        return mark;
    }
    mark.present = true;
    mark.article = article;
    mark.topRow = view->topRow;
    mark.lineCount = view->lineCount;
    mark.width = view->width;
    mark.height = view->height;
    mark.fontKey = static_cast<std::uint32_t>(view->font.pointSize) * 31u +
                   static_cast<std::uint32_t>(view->font.letterBase);
    for (int i = 0; i < FaceNameCapacity && view->font.faceName[i] != 0; ++i) {
        mark.fontKey = mark.fontKey * 31u + view->font.faceName[i];
    }
    return mark;
}

ScreenChange CompareScreens(const ScreenMark& before, const ScreenMark& after) {
    ScreenChange change;
    if (!after.present) {
        return change;
    }
    change.name = !before.present || before.article != after.article;
    change.value = change.name || before.topRow != after.topRow ||
                   before.lineCount != after.lineCount || before.width != after.width ||
                   before.height != after.height || before.fontKey != after.fontKey;
    return change;
}

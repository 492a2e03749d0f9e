// Arbitrary article bytes laid out and painted on the test surface at a
// size, scroll position, highlight, marked passages and options taken from
// the input, and described for screen readers.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "access/article_model.h"
#include "base/app_state.h"
#include "content/logical_record.h"
#include "tests/native/support/article_builder.h"
#include "tests/native/support/test_surface.h"
#include "view/clusters.h"
#include "view/display_converter.h"
#include "view/hit_test.h"
#include "view/layout.h"
#include "view/passage_marks.h"
#include "view/text_caret.h"
#include "view/text_view.h"

namespace {

constexpr std::size_t HeaderSize = 12;

std::uint16_t Read16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

void CheckLines(const TextView& view) {
    std::uint32_t rows = 0;
    for (std::uint16_t i = 0; i < view.lineCount; ++i) {
        const LineEntry& line = view.lines[i];
        if (line.style == 0)
            std::abort();
        if (static_cast<std::uint32_t>(line.offset) + line.length > view.text.length)
            std::abort();
        rows += static_cast<std::uint32_t>(RowsOfLine(line));
        // A logical-form line is whole characters and starts a cluster, but
        // where its record's text starts with a mark (the byte before is
        // then the header's, below 0x20, which no text holds).
        if (line.logicalStyle != 0) {
            const std::uint8_t* bytes = view.text.data() + line.offset;
            if (!IsLogicalText(bytes, line.length))
                std::abort();
            char16_t first[3] = {};
            const std::size_t units =
                DecodeLogicalText(bytes, std::min<std::size_t>(line.length, 3), first, nullptr);
            if (units > 0 && IsClusterContinuation(first[0]) && bytes[-1] >= 0x20)
                std::abort();
        }
    }
    if (view.lines[view.lineCount].style != 0)
        std::abort();
    if (rows != view.rowCount)
        std::abort();
    if (view.maxTopRow > view.rowCount)
        std::abort();
}

// Only lines on the screen are told, never more than the view holds.
void CheckDescription(const TextView& view) {
    const AccessTree tree = DescribeArticle(&view);
    if (tree.children.size() > view.lineCount)
        std::abort();
    for (const AccessItem& item : tree.children) {
        if (item.place.top < view.top ||
            item.place.top + item.place.height > view.top + view.height)
            std::abort();
    }
}

// Two points from the input become a selection: the hit places stay inside
// the text, and the selection and a word around each end are drawn.
void SelectBetweenPoints(TextView* view, const std::uint8_t* data) {
    const std::int32_t x = static_cast<std::int16_t>(Read16(data + 6)) % 3000;
    const std::int32_t y = static_cast<std::int16_t>(Read16(data + 8)) % 3000;
    const ViewHit from = HitTestView(view, x, y);
    const ViewHit to = HitTestView(view, y, x);
    // (A line of a malformed text may lie in no record: nothing is hit there.)
    if ((from.found && from.place > view->text.length) ||
        (to.found && to.place > view->text.length)) {
        std::abort();
    }
    if (!from.found || !to.found) {
        return;
    }
    view->selection.active = true;
    view->selection.anchor = from.place;
    view->selection.focus = to.place;
    DrawView(view, false);
    const PlaceRange word = WordAround(view->text, from.place);
    if (word.first > word.last || word.last > view->text.length) {
        std::abort();
    }
    view->selection.anchor = word.first;
    view->selection.focus = word.last;
}

// The caret placed at the top and sent through every move, with and without
// Shift, in an order taken from the input: it stays on a text line of the
// table, its gap and the selection inside the text.
void WalkCaret(TextView* view, const std::uint8_t* data) {
    TextCaret caret;
    if (!PlaceCaretAtTop(view, &caret)) {
        return;
    }
    const int moves = static_cast<int>(CaretMove::ArticleEnd) + 1;
    for (int i = 0; i < 2 * moves; ++i) {
        const auto move = static_cast<CaretMove>((data[i % 12] + i) % moves);
        MoveCaret(view, &caret, move, (i & 1) != 0);
        if (caret.line >= view->lineCount || caret.gap > view->text.length + 1 ||
            IsRuleStyle(view->lines[caret.line].style))
            std::abort();
        if (view->selection.active && SelectedPlaces(view->selection).last > view->text.length)
            std::abort();
        CaretBoxOf(view, caret);
    }
    DrawView(view, false);
}

// Marks from the header's numbers, in any order, with any ends, and a reach
// that may be short of the longest one: drawn wrongly at worst, never past
// the text, the line table or the marks.
void DrawWithMarks(TextView* view, const std::uint8_t* data, std::uint8_t options) {
    PassageMark marks[4];
    for (int i = 0; i < 4; ++i) {
        const std::uint16_t a = Read16(data + 2 * i + 2);
        const std::uint16_t b = static_cast<std::uint16_t>(a + data[(i + 7) % 12] * (i + 1));
        marks[i] = {{a, b}, HighlightColours[i], (data[i] & 1) != 0};
    }
    view->marks = marks;
    view->markCount = 4;
    view->markMargin = 10;
    view->markReach = (options & 64) != 0 ? LongestMarkReach(marks, 4) : data[11];
    DrawView(view, (options & 128) != 0);
    const int noted = NoteMarkAt(view, view->left + view->width + 5, view->top + data[5]);
    if (noted < -1 || noted >= 4)
        std::abort();
    if (MarkAtPlace(*view, Read16(data + 6)) >= 4)
        std::abort();
    view->marks = nullptr;
    view->markCount = 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < HeaderSize || size - HeaderSize > 0xFFFF) {
        return 0;
    }
    ResetAppState();
    const std::uint8_t options = data[10];
    appState.settings.flags = (options & 1) != 0 ? FlagReverse : 0;
    const std::int32_t bases[] = {LetterBaseUnicode, LetterBaseCodePage, LetterBaseStored, 0};
    appState.settings.fontSettings.letterBase = bases[(options >> 1) & 3];
    const std::uint32_t flagsBefore = appState.settings.flags;

    TestSurface surface;
    if ((options & 8) != 0) {
        surface.widths = {{u' ', 0}, {u'.', 1}, {u'\u05D0', 40}};
    }
    FontSettings font{};
    font.pointSize = static_cast<std::int8_t>(data[11]);
    font.letterBase = appState.settings.fontSettings.letterBase;
    const std::int32_t width = static_cast<std::int16_t>(Read16(data)) % 2000;
    const std::int32_t height = static_cast<std::int16_t>(Read16(data + 2)) % 2000;
    const SurfaceRect rect{3, 5, 3 + width, 5 + height};
    TextView* view = CreateTextView(&surface, &rect, font, (options & 16) != 0 ? 0 : 100);
    if (view == nullptr)
        std::abort();

    ArticleText text = MakeRawArticle(data + HeaderSize, size - HeaderSize);
    const FontHandle selectedBefore = surface.selected;
    const int result = LayoutArticle(view, &text, true);
    if (surface.selected != selectedBefore)
        std::abort();
    if (result == 0) {
        CheckLines(*view);
        view->topRow = Read16(data + 4);
        view->highlightStart = Read16(data + 6);
        view->highlightEnd = Read16(data + 8);
        DrawView(view, true);
        DrawWithMarks(view, data, options);
        CheckDescription(*view);
        SelectBetweenPoints(view, data);
        WalkCaret(view, data);
        ScrollView(view, static_cast<std::int8_t>(data[5]), 1, (options & 32) != 0);
        DrawTitleBox(view);
        if (ResizeTextView(view, width / 2 + 1, height + 1) == 0) {
            CheckLines(*view);
        }
        DrawView(view, false);
        if (surface.selected != selectedBefore)
            std::abort();
    } else if (result != LayoutRejected && result != LayoutNoMemory) {
        std::abort();
    }
    if (displayConverter.mode != LetterBaseStored)
        std::abort();
    if (appState.settings.flags != flagsBefore)
        std::abort();
    DestroyTextView(view, true);
    if (!surface.live.empty() || surface.badDeletes != 0)
        std::abort();
    return 0;
}

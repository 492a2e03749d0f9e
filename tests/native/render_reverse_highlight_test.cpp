// The search highlight with the Reverse option: drawn over the hit's own
// characters where the reversed line shows them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/native/support/view_fixture.h"

namespace {

using ReverseHighlightTest = ViewFixture;

struct Cell {
    std::u16string text;
    std::int32_t left;
};

std::vector<Cell> Highlighted(const TestSurface& surface) {
    std::vector<Cell> cells;
    for (const DrawCall& call : surface.CallsOf(DrawKind::Cell)) {
        if (call.background == ColourYellow) {
            cells.push_back({call.text, call.box.left});
        }
    }
    return cells;
}

TEST_F(ReverseHighlightTest, HighlightStandsOnTheHitsOwnCharacters) {
    // Stored "fed cba" reads "abc def"; 10-pixel characters from x = 0.
    const struct {
        const char* name;
        bool reverse;
        std::uint16_t start;  // stored offsets of the highlight
        std::uint16_t end;
        std::u16string line;
        std::u16string hit;
        std::int32_t left;
    } cases[] = {
        {"as stored: 'def' at the left", false, 2, 5, Hebrew("fed cba"), Hebrew("fed"), 0},
        {"reversed: 'def' at the right", true, 2, 5, Hebrew("abc def"), Hebrew("def"), 40},
        {"reversed: 'bc' in the middle", true, 6, 8, Hebrew("abc def"), Hebrew("bc"), 10},
        {"reversed: starting before the line", true, 0, 3, Hebrew("abc def"), Hebrew("f"), 60},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        appState.settings.flags = DefaultFlags | (c.reverse ? FlagReverse : 0);
        MakeView(200, 100);
        ASSERT_EQ(Layout({{0x11, 0, "fed cba"}}), 0);
        view->highlightStart = c.start;
        view->highlightEnd = c.end;
        surface.calls.clear();
        ASSERT_EQ(DrawView(view, true), 0);
        const std::vector<DrawCall> cells = surface.CallsOf(DrawKind::Cell);
        ASSERT_FALSE(cells.empty());
        EXPECT_EQ(cells[0].text, c.line);
        const std::vector<Cell> highlighted = Highlighted(surface);
        ASSERT_EQ(highlighted.size(), 1u);
        EXPECT_EQ(highlighted[0].text, c.hit);
        EXPECT_EQ(highlighted[0].left, c.left);
    }
}

}  // namespace

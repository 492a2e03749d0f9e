// Marked passages on the test surface: each drawn character's final
// background shows what the reader sees, where highlights overlap, touch, or
// lie under the search hit and the selection; and the note's margin mark.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "tests/native/support/view_fixture.h"
#include "view/font_cache.h"
#include "view/page_theme.h"
#include "view/passage_marks.h"
#include "view/text_selection.h"

namespace {

// A heading "abc", then a body that reads "def ghi jkl 12 no" over two
// lines ("def ghi" and "jkl 12 no"), then "uvw": every letter once.
const std::vector<RecordSpec> Article = {
    {0xD1, 0x00, "cba"},
    {0xB1, 0x05, "on 12 lkj ihg fed"},
    {0xB1, 0x00, "wvu"},
};

constexpr Colour Yellow = HighlightColours[0];
constexpr Colour Green = HighlightColours[1];
constexpr Colour SelectionBack = Rgb(4, 5, 6);
constexpr Colour Plain = 0xFFFFFFFF;  // no mark: the page's own colour

class PassageMarksTest : public ViewFixture {
  protected:
    void SetUp() override {
        ViewFixture::SetUp();
        MakeView(100, 400);
        ASSERT_EQ(Layout(Article), 0);
    }

    std::uint16_t OffsetOf(char c) const {
        const auto* bytes = view->text.data();
        for (std::uint16_t i = 0; i < view->text.length; ++i) {
            if (bytes[i] == static_cast<std::uint8_t>(c)) {
                return i;
            }
        }
        ADD_FAILURE() << c;
        return 0;
    }
    std::uint16_t PlaceOf(char c) const {
        const std::uint16_t offset = OffsetOf(c);
        return RecordPlace(*RecordHolding(view->text, offset), offset);
    }
    PassageMark Mark(char first, char last, Colour colour, bool noted = false) const {
        return {{PlaceOf(first), PlaceOf(last)}, colour, noted};
    }

    void Draw(std::vector<PassageMark> given) {
        marks = std::move(given);
        view->marks = marks.data();
        view->markCount = static_cast<std::uint32_t>(marks.size());
        view->markReach = LongestMarkReach(marks.data(), view->markCount);
        surface.calls.clear();
        ASSERT_EQ(DrawView(view, true), 0);
    }

    // The colour under each letter of `letters` once everything is drawn
    // (Plain when it is the page's): at the middle of the letter where the
    // last cell holding it drew it, the last fill or opaque cell there.
    std::vector<Colour> Seen(const std::string& letters) const {
        std::vector<Colour> seen;
        for (const char c : letters) {
            const char16_t drawn = Hebrew(std::string(1, c))[0];
            std::size_t last = surface.calls.size();
            for (std::size_t i = 0; i < surface.calls.size(); ++i) {
                const DrawCall& call = surface.calls[i];
                if (call.kind == DrawKind::Cell && call.text.find(drawn) != std::u16string::npos) {
                    last = i;
                }
            }
            if (last == surface.calls.size()) {
                ADD_FAILURE() << "not drawn: " << c;
                seen.push_back(0x01010101);
                continue;
            }
            const DrawCall& cell = surface.calls[last];
            const std::int32_t advance = cell.font->advance;
            const auto extent = static_cast<std::int32_t>(cell.text.size()) * advance;
            const std::int32_t left = (cell.box.left + cell.box.right - extent) / 2;
            const std::int32_t x =
                left + static_cast<std::int32_t>(cell.text.find(drawn)) * advance + advance / 2;
            const std::int32_t y = (cell.box.top + cell.box.bottom) / 2;
            Colour under = 0x01010101;
            for (std::size_t i = 0; i <= last; ++i) {
                const DrawCall& call = surface.calls[i];
                const SurfaceRect& box = call.box;
                if (y < box.top || y >= box.bottom) {
                    continue;
                }
                if (call.kind == DrawKind::Fill && x >= box.left && x < box.right) {
                    under = call.textColour;
                } else if (call.kind == DrawKind::Cell && !call.over) {
                    const auto width =
                        static_cast<std::int32_t>(call.text.size()) * call.font->advance;
                    const std::int32_t from = (box.left + box.right - width) / 2;
                    if (x >= std::max(from, box.left) && x < std::min(from + width, box.right)) {
                        under = call.background;
                    }
                }
            }
            seen.push_back(under == ThemeOrLight(nullptr).page ? Plain : under);
        }
        return seen;
    }

    std::vector<PassageMark> marks;
};

TEST_F(PassageMarksTest, WhatIsSeenWhereHighlightsMeetTheSearchHitAndTheSelection) {
    const Colour Hit = ColourYellow;  // the search hit's own background
    const Colour S = SelectionBack;
    const Colour Y = Yellow;
    const Colour G = Green;
    const Colour P = Plain;
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, Colour>> marks;  // "dk": d to k
        std::string hit;                                    // stored letters of the search hit
        std::string selected;
        std::vector<Colour> seen;  // for "defghijkl"
    };
    const std::vector<Case> cases = {
        {"one highlight", {{"eg", Y}}, "", "", {P, Y, Y, Y, P, P, P, P, P}},
        {"a highlight inside another", {{"dk", Y}, {"gh", G}}, "", "", {Y, Y, Y, G, G, Y, Y, Y, P}},
        {"touching ones", {{"df", Y}, {"gi", G}}, "", "", {Y, Y, Y, G, G, G, P, P, P}},
        {"a selection over two highlights",
         {{"df", Y}, {"hj", G}},
         "",
         "ei",
         {Y, S, S, S, S, S, G, P, P}},
        {"the search hit over a highlight",
         {{"dk", Y}},
         "ihg",
         "",
         {Y, Y, Y, Hit, Hit, Hit, Y, Y, P}},
        {"the selection over the search hit over a highlight",
         {{"dk", Y}},
         "ihg",
         "hl",
         {Y, Y, Y, Hit, S, S, S, S, S}},
        {"over two lines", {{"fk", G}}, "", "", {P, P, G, G, G, G, G, G, P}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view->highlightStart = view->highlightEnd = 0;
        if (!c.hit.empty()) {
            view->highlightStart = OffsetOf(c.hit.front());
            view->highlightEnd = static_cast<std::uint16_t>(OffsetOf(c.hit.back()) + 1);
        }
        view->selection.active = !c.selected.empty();
        if (view->selection.active) {
            view->selection.anchor = PlaceOf(c.selected[0]);
            view->selection.focus = PlaceOf(c.selected[1]);
            view->selection.background = SelectionBack;
        }
        std::vector<PassageMark> given;
        for (const auto& [range, colour] : c.marks) {
            given.push_back(Mark(range[0], range[1], colour));
        }
        Draw(given);
        EXPECT_EQ(Seen("defghijkl"), c.seen);
        EXPECT_EQ(Seen("abcuvw"), std::vector<Colour>(6, Plain));
    }
}

// The marks near the screen are found from the first painted line: one that
// starts above the screen still colours it, and the order of the marks
// decides what lies over what.
TEST_F(PassageMarksTest, AMarkFromAboveTheScreenIsStillDrawnOnIt) {
    const Colour Y = Yellow;
    const Colour G = Green;
    view->topRow = 1;
    view->markMargin = 10;
    Draw({Mark('a', 'k', Y, true), Mark('j', 'n', G)});
    const char16_t heading = Hebrew("a")[0];
    for (const DrawCall& call : surface.CallsOf(DrawKind::Cell)) {
        EXPECT_EQ(call.text.find(heading), std::u16string::npos) << "the heading is above";
    }
    EXPECT_EQ(Seen("defghijkl"), (std::vector<Colour>{Y, Y, Y, Y, Y, Y, G, G, G}));
    EXPECT_EQ(Seen("uvw"), std::vector<Colour>(3, Plain));
    // Its note's square stands beside the first line drawn of it.
    int squares = 0;
    for (const DrawCall& call : surface.CallsOf(DrawKind::Fill)) {
        squares += call.textColour == NoteMarkColour ? 1 : 0;
    }
    EXPECT_EQ(squares, 1);
}

TEST_F(PassageMarksTest, HighlightedTextKeepsItsStylesColourAndTheSurfaceItsState) {
    surface.SetTextColour(Rgb(1, 2, 3));
    surface.SetBackgroundColour(Rgb(7, 8, 9));
    Draw({Mark('a', 'e', Green)});
    // The colour under the heading's line and under the body's first line,
    // each cell drawn once, over it, in its style's own colour.
    int filled = 0;
    for (const DrawCall& call : surface.CallsOf(DrawKind::Fill)) {
        filled += call.textColour == Green ? 1 : 0;
    }
    EXPECT_EQ(filled, 2);
    int over = 0;
    for (const DrawCall& call : surface.CallsOf(DrawKind::Cell)) {
        const bool heading = call.text.find(Hebrew("a")[0]) != std::u16string::npos;
        const bool firstBodyLine = call.text.find(Hebrew("e")[0]) != std::u16string::npos;
        EXPECT_EQ(call.over, heading || firstBodyLine);
        if (call.over) {
            ++over;
            // The heading is drawn in its own colour, the body in black.
            EXPECT_EQ(call.textColour, StyleColour(heading ? 0xD1 : 0xB1));
        }
    }
    EXPECT_EQ(over, 2);
    EXPECT_EQ(Seen("abcde"), std::vector<Colour>(5, Green));
    EXPECT_EQ(Seen("fghijkluvw"), std::vector<Colour>(10, Plain));
    EXPECT_EQ(surface.BackgroundColour(), Rgb(7, 8, 9));
    EXPECT_EQ(surface.TextColour(), Rgb(1, 2, 3));
}

TEST_F(PassageMarksTest, ANotedPassageHasOneMarkBesideItsFirstDrawnLine) {
    struct Case {
        const char* name;
        std::int32_t margin;
        bool noted;
        char first, last;
        char besideLetter;  // 0: no mark
    };
    const Case cases[] = {
        {"noted, over two lines", 10, true, 'g', 'k', 'g'},
        {"noted, starting on the second line", 10, true, 'k', 'n', 'k'},
        {"without a note", 10, false, 'g', 'k', 0},
        {"no margin to draw in", 0, true, 'g', 'k', 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view->markMargin = c.margin;
        Draw({Mark(c.first, c.last, Yellow, c.noted)});
        std::vector<SurfaceRect> squares;
        for (const DrawCall& call : surface.CallsOf(DrawKind::Fill)) {
            if (call.textColour == NoteMarkColour) {
                squares.push_back(call.box);
            }
        }
        if (c.besideLetter == 0) {
            EXPECT_TRUE(squares.empty());
            EXPECT_EQ(NoteMarkAt(view, 105, 40), -1);
            continue;
        }
        ASSERT_EQ(squares.size(), 1u);
        SurfaceRect line{};
        const char16_t drawn = Hebrew(std::string(1, c.besideLetter))[0];
        for (const DrawCall& call : surface.CallsOf(DrawKind::Cell)) {
            if (call.text.find(drawn) != std::u16string::npos) {
                line = call.box;
                break;
            }
        }
        // In the margin right of the area, centred on the line.
        EXPECT_GE(squares[0].left, view->left + view->width);
        EXPECT_LE(squares[0].right, view->left + view->width + c.margin);
        EXPECT_EQ(squares[0].top + squares[0].bottom, line.top + line.bottom);
        EXPECT_EQ(NoteMarkAt(view, squares[0].left + 1, line.top + 1), 0);
        EXPECT_EQ(NoteMarkAt(view, 50, line.top + 1), -1);
        EXPECT_EQ(NoteMarkAt(view, squares[0].left + 1, line.bottom + 30), -1);
    }
}

TEST_F(PassageMarksTest, ThePlaceUnderThePointerFindsTheInnermostMark) {
    Draw({Mark('d', 'k', Yellow), Mark('g', 'h', Green)});
    EXPECT_EQ(MarkAtPlace(*view, PlaceOf('e')), 0);
    EXPECT_EQ(MarkAtPlace(*view, PlaceOf('g')), 1);
    EXPECT_EQ(MarkAtPlace(*view, PlaceOf('u')), -1);
    view->marks = nullptr;
    view->markCount = 0;
    EXPECT_EQ(MarkAtPlace(*view, PlaceOf('g')), -1);
}

}  // namespace

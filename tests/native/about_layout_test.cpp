/*
 * Checks LayOutAbout against a font of fixed character size and a small fixed template, so that
 * the expected pixels can be worked out by hand. LayOut hands the layout a callback that measures
 * with Wrap, and the checks measure the result with the same Wrap, so both sides agree on where
 * lines break. ExpectNothingCut holds the rules shared by several tests: texts whole, no overlap,
 * all inside the box. The tests go from texts that fit to texts that use free room, wrap to two
 * lines or need more, and nothing is carried from one test to the next.
 */
#include "prefs/about_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A text of n characters is 5n pixels wide on one line: the 21 characters of SampleTitle take 105
// of the title field's 121.
constexpr int CharWidth = 5;
constexpr int LineHeight = 13;

// Greedy word wrap of fixed-width characters at blanks, as DrawText's
// DT_WORDBREAK does: the widest line and the lines' height.
TextExtent Wrap(const std::string& text, int width) {
    std::istringstream words(text);
    std::string word;
    int lines = 0;
    int line = 0;
    int widest = 0;
    while (words >> word) {
        const int wordWidth = static_cast<int>(word.size()) * CharWidth;
        // The first word opens a line whatever its width, and a word wider than the field stands
        // uncut, so the widest line returned can exceed `width` and callers have to compare the
        // two. At width 150, a line of 145 plus a blank and "The" would be 165, so "The" starts
        // the next line.
        if (lines == 0 || line + CharWidth + wordWidth > width) {
            ++lines;
            line = wordWidth;
        } else {
            line += CharWidth + wordWidth;
        }
        widest = std::max(widest, line);
    }
    // A text without words still takes the height of one line.
    return {widest, std::max(lines, 1) * LineHeight};
}

// The About box at 96 DPI in pixels: the title with the picture beside it,
// the version, the copyright on a row of its own, the link.
enum Control : std::size_t { Title, Picture, Version, Copyright, Link };
// In the order of Control, whose values index this list; the numbers are left, top, width and
// height. The title ends at 131, one pixel before the picture, and the version at 77, 55 pixels
// before it.
const std::vector<LayoutRect> Template = {
    {10, 11, 121, 13}, {132, 11, 70, 32}, {10, 39, 67, 13}, {10, 66, 120, 13}, {10, 94, 150, 13},
};
constexpr int ClientWidth = 210;
constexpr int ClientHeight = 138;
constexpr int MaxClientWidth = 420;

struct Box {
    std::vector<std::string> texts;  // title, version, copyright
    AboutLayout layout;
};

Box LayOut(const std::string& title, const std::string& version, const std::string& copyright) {
    Box box{{title, "", version, copyright}, {}};
    const AboutLayoutInput input{ClientWidth, ClientHeight, MaxClientWidth,
                                 LineHeight,  Template,     {Title, Version, Copyright}};
    box.layout = LayOutAbout(
        input, [&](std::size_t control, int width) { return Wrap(box.texts[control], width); });
    return box;
}

// Rectangles that only touch, one's Right() equal to the other's left, do not count as
// overlapping.
bool Overlap(const LayoutRect& a, const LayoutRect& b) {
    return a.left < b.Right() && b.left < a.Right() && a.top < b.Bottom() && b.top < a.Bottom();
}

// Every text is whole in its field, no two controls overlap, all stay in
// the box, and nothing moved up or left of where the template put it.
void ExpectNothingCut(const Box& box, const std::string& name) {
    const std::vector<LayoutRect>& rects = box.layout.controls;
    // A failed ASSERT leaves this function, not the calling test; it keeps the indexing below from
    // running past a short result.
    ASSERT_EQ(rects.size(), Template.size()) << name;
    for (const std::size_t text : {Title, Version, Copyright}) {
        // Wrapped again at the field's final width: the height check finds a missing line, the
        // width check a word too wide for the field, which Wrap reports uncut.
        const TextExtent extent = Wrap(box.texts[text], rects[text].width);
        EXPECT_LE(extent.width, rects[text].width) << name << ", control " << text;
        EXPECT_LE(extent.height, rects[text].height) << name << ", control " << text;
    }
    for (std::size_t a = 0; a < rects.size(); ++a) {
        EXPECT_LE(rects[a].Right(), box.layout.clientWidth) << name << ", control " << a;
        EXPECT_LE(rects[a].Bottom(), box.layout.clientHeight) << name << ", control " << a;
        EXPECT_GE(rects[a].left, Template[a].left) << name << ", control " << a;
        EXPECT_GE(rects[a].top, Template[a].top) << name << ", control " << a;
        for (std::size_t b = a + 1; b < rects.size(); ++b) {
            EXPECT_FALSE(Overlap(rects[a], rects[b])) << name << ", controls " << a << ", " << b;
        }
    }
}

const std::string SampleTitle = "Belvane - Volume 1-10";
const std::string SampleCopyright = "(c) 1995-2026 Quorvale";
const std::string LongTitle = "Belvane & Companion Readings: The Complete Annotated Edition";
const std::string LongCopyright = "(c) 2019-2026 Tamsin & Rook Publishers, Cardiff & Bristol Ltd";

TEST(AboutLayout, TextsThatFitKeepTheTemplate) {
    const Box box = LayOut(SampleTitle, "Version 1.84a", SampleCopyright);
    EXPECT_EQ(box.layout.controls, Template);
    EXPECT_EQ(box.layout.clientWidth, ClientWidth);
    EXPECT_EQ(box.layout.clientHeight, ClientHeight);
}

TEST(AboutLayout, LongTextsWrapToTwoLinesAndTheBoxGrows) {
    const struct {
        const char* name;
        std::string title, version, copyright;
        int titleLines, copyrightLines;
        bool versionPushesPicture;
    } cases[] = {
        {"long title", LongTitle, "Version 1.84a", SampleCopyright, 2, 1, false},
        {"long copyright", SampleTitle, "Version 1.84a", LongCopyright, 1, 2, false},
        {"both", LongTitle, "Version 1.84a", LongCopyright, 2, 2, false},
        {"long version", SampleTitle, "Version 65535.65535.65535a", SampleCopyright, 1, 1, true},
        {"all three", LongTitle, "Version 65535.65535.65535a", LongCopyright, 2, 2, true},
    };
    for (const auto& c : cases) {
        const Box box = LayOut(c.title, c.version, c.copyright);
        ExpectNothingCut(box, c.name);
        EXPECT_LE(box.layout.clientWidth, MaxClientWidth) << c.name;
        const std::vector<LayoutRect>& rects = box.layout.controls;
        EXPECT_EQ(rects[Title].height, c.titleLines * LineHeight) << c.name;
        EXPECT_EQ(rects[Copyright].height, c.copyrightLines * LineHeight) << c.name;
        // The picture keeps its gaps to the title and the version beside it,
        // moving right as far as the one that widened most; the version and
        // everything under the title move down by the title's new line.
        EXPECT_GE(rects[Picture].left - rects[Title].Right(),
                  Template[Picture].left - Template[Title].Right())
            << c.name;
        EXPECT_GE(rects[Picture].left - rects[Version].Right(),
                  Template[Picture].left - Template[Version].Right())
            << c.name;
        // LongTitle needs 150 pixels for two lines, 29 over the template, which takes the picture
        // from 132 to 161 and the client width from 210 to 239. The long version breaks before its
        // number, 90 pixels, 23 over. When both are long the larger, 29, decides.
        const int titleWider = rects[Title].width - Template[Title].width;
        const int versionWider = rects[Version].width - Template[Version].width;
        EXPECT_EQ(rects[Picture].left, Template[Picture].left + std::max(titleWider, versionWider))
            << c.name;
        EXPECT_EQ(versionWider > 0, c.versionPushesPicture) << c.name;
        EXPECT_EQ(rects[Version].height, (c.versionPushesPicture ? 2 : 1) * LineHeight) << c.name;
        const int titleGrowth = rects[Title].height - Template[Title].height;
        EXPECT_EQ(rects[Version].top, Template[Version].top + titleGrowth) << c.name;
        // The link gives way to whichever text's bottom edge moved further, and the box grows by
        // the same amount, so the margin under the link stays. With only the title wrapped that is
        // 13: the link goes from 94 to 107, the height from 138 to 151.
        const int aboveLink = std::max(rects[Version].Bottom() - Template[Version].Bottom(),
                                       rects[Copyright].Bottom() - Template[Copyright].Bottom());
        EXPECT_EQ(rects[Link].top, Template[Link].top + aboveLink) << c.name;
        EXPECT_EQ(box.layout.clientHeight, ClientHeight + aboveLink) << c.name;
        EXPECT_EQ(box.layout.clientWidth,
                  ClientWidth + std::max(0, rects[Picture].Right() - Template[Picture].Right()))
            << c.name;
    }
}

// The least width that gives two lines: one pixel less needs a third.
TEST(AboutLayout, AWrappedFieldIsNoWiderThanTwoLinesNeed) {
    const Box box = LayOut(LongTitle, "Version 1.84a", LongCopyright);
    for (const std::size_t text : {Title, Copyright}) {
        const int width = box.layout.controls[text].width;
        EXPECT_EQ(Wrap(box.texts[text], width).height, 2 * LineHeight) << text;
        EXPECT_GT(Wrap(box.texts[text], width - 1).height, 2 * LineHeight) << text;
    }
    // The copyright has a row of its own: it wraps inside the box's width.
    EXPECT_EQ(box.layout.controls[Copyright].left, Template[Copyright].left);
    EXPECT_LE(box.layout.controls[Copyright].Right(), ClientWidth - Template[Copyright].left);
}

TEST(AboutLayout, ATextThatFitsInTheFreeRoomStaysOnOneLine) {
    // 25 characters: wider than the copyright's field, not than its row.
    const Box box = LayOut(SampleTitle, "Version 1.84a", "(c) 1995-2026 Quorvale Co");
    ExpectNothingCut(box, "one line");
    EXPECT_EQ(box.layout.controls[Copyright].height, LineHeight);
    // The text takes 125 pixels: more than the field's 120, less than the 190 between the margins,
    // so widening the field is enough and the row below stays put.
    EXPECT_GT(box.layout.controls[Copyright].width, Template[Copyright].width);
    EXPECT_EQ(box.layout.controls[Link], Template[Link]);
    EXPECT_EQ(box.layout.clientWidth, ClientWidth);
    EXPECT_EQ(box.layout.clientHeight, ClientHeight);
}

TEST(AboutLayout, TextsTooLongForTwoLinesTakeMore) {
    const int widest = ClientWidth - 2 * Template[Copyright].left + MaxClientWidth - ClientWidth;
    const std::string word(90, 'W');
    const std::string threeLines = LongCopyright + " " + LongCopyright + " " + LongCopyright;
    const struct {
        const char* name;
        std::string copyright;
        int width, lines;
    } cases[] = {
        {"three lines at the widest", threeLines, widest, 3},
        {"one word wider than the widest", word, 90 * CharWidth, 1},
        {"a word wider than the widest among others", "a " + word + " b", 90 * CharWidth, 3},
    };
    for (const auto& c : cases) {
        // The 90-character word is 450 pixels wide and sets the field's width, leaving no room
        // beside it for "a" or "b", hence three lines. The box must then reach at least 460, past
        // MaxClientWidth, so that limit is not checked here.
        const Box box = LayOut(SampleTitle, "Version 1.84a", c.copyright);
        ExpectNothingCut(box, c.name);
        const LayoutRect& field = box.layout.controls[Copyright];
        EXPECT_EQ(field.width, c.width) << c.name;
        EXPECT_EQ(field.height, c.lines * LineHeight) << c.name;
    }
}

TEST(AboutLayout, NoControlsNoChange) {
    // With nothing to place or measure the client size comes back as given; the limit of 200 is
    // not a size to grow to.
    const AboutLayout layout = LayOutAbout({100, 50, 200, LineHeight, {}, {}},
                                           [](std::size_t, int) { return TextExtent{}; });
    EXPECT_EQ(layout.clientWidth, 100);
    EXPECT_EQ(layout.clientHeight, 50);
    EXPECT_TRUE(layout.controls.empty());
}

}  // namespace

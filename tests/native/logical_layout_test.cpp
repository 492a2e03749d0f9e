// The layout and drawing of logical-form records: lines break at spaces and
// after a maqaf or hyphen, never inside a cluster; each line is drawn shaped,
// in its paragraph's direction, beside the described records' lines.
#include "view/logical_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "output/export_text.h"
#include "tests/native/support/view_fixture.h"
#include "view/font_cache.h"
#include "view/hit_test.h"
#include "view/layout.h"
#include "view/text_selection.h"

namespace {

using LogicalLayoutTest = ViewFixture;
using Strings = std::vector<std::string>;

// A logical-form record of a paragraph with `style` (right to left with
// 0x10), its indent and label columns, and its UTF-8 text.
RecordSpec Logical(std::uint8_t style, const std::string& utf8, int indent = 0, int labels = 0) {
    return {static_cast<std::uint8_t>(LogicalFormMark | (style & LogicalFormKeptBits)), style,
            std::string{static_cast<char>(1 + indent), static_cast<char>(1 + labels)} + utf8};
}

// Genesis 1:1-2, pointed: clusters of a letter and its marks.
const std::string Bereshit = "בְּרֵאשִׁית";  // 6 clusters
const std::string Bara = "בָּרָא";         // 3
const std::string Elohim = "אֱלֹהִים";     // 5
const std::string AlPnei = "עַל־פְּנֵי";    // 6: the maqaf is a cluster of its own
const std::string Tehom = "תְהוֹם";       // 4

TEST_F(LogicalLayoutTest, BreaksAtSpacesAndAfterMaqafOrHyphen) {
    const struct {
        const char* name;
        std::string text;
        std::int32_t width;
        Strings lines;
        std::vector<std::int16_t> widths;
    } cases[] = {
        {"at a space, exactly full",
         Bereshit + " " + Bara + " " + Elohim,
         100,
         {Bereshit + " " + Bara, Elohim},
         {100, 50}},
        {"after a maqaf, then at a space",
         AlPnei + " " + Tehom,
         40,
         {"עַל־", "פְּנֵי", Tehom},
         {30, 30, 40}},
        {"after a hyphen", "1948-1950 א", 60, {"1948-", "1950 א"}, {50, 60}},
        {"a maqaf before a space breaks at the space", "א־ בב", 30, {"א־", "בב"}, {20, 20}},
        {"spaces at a break are dropped", "אאאא    בב", 50, {"אאאא", "בב"}, {40, 20}},
        {"a word wider than the line is cut between clusters",
         Bereshit,
         25,
         {"בְּרֵ", "אשִׁ", "ית"},
         {20, 20, 20}},
        {"narrower than a cluster: one cluster a line", Bara, 5, {"בָּ", "רָ", "א"}, {10, 10, 10}},
    };
    for (const auto& c : cases) {
        MakeView(c.width, 400);
        ASSERT_EQ(Layout({Logical(0xB1, c.text)}), 0) << c.name;
        EXPECT_EQ(Stretches(), c.lines) << c.name;
        std::vector<std::int16_t> widths;
        for (const LineEntry& line : Lines()) {
            widths.push_back(line.width);
            EXPECT_EQ(line.logicalStyle, 0xB1) << c.name;
            EXPECT_EQ(line.x, c.width - line.width) << c.name << ": right-aligned";
            EXPECT_EQ(line.height, 20) << c.name;
        }
        EXPECT_EQ(widths, c.widths) << c.name;
    }
}

TEST_F(LogicalLayoutTest, TheParagraphGapAndAlignmentStayTheRecords) {
    MakeView(100, 400);
    ASSERT_EQ(Layout({Logical(0xD1, Bereshit), Logical(0xB1, Bara + " " + Elohim + " " + Bara),
                      Logical(0x81, "* ★ *")}),
              0);
    const std::vector<LineEntry> lines = Lines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].style, 0xDF);  // centred, gap
    EXPECT_EQ(lines[0].x, (100 - 60) / 2);
    EXPECT_EQ(lines[1].style, 0x3F);  // the gap only on the paragraph's last line
    EXPECT_EQ(lines[2].style, 0xBF);
    EXPECT_EQ(lines[3].style, 0x1F);  // left-aligned; the text's last line has no gap
    EXPECT_EQ(lines[3].x, 0);
    EXPECT_EQ(lines[3].logicalStyle, 0x81);
    EXPECT_EQ(view->rowCount, 6);  // four lines, two gaps (the last one dropped)
}

TEST_F(LogicalLayoutTest, ALabelledParagraphKeepsItsLabelColumnAndHangingIndent) {
    MakeView(60, 400);
    // Small font: 15 high, 7 wide; the label column is (1 + 2) * 7 / 2 = 10.
    ASSERT_EQ(Layout({Logical(0xB2, "12. " + Bara + " " + Elohim, 3, 1),
                      Logical(0xB2, " " + Tehom, 3, 1)}),
              0);
    const std::vector<LineEntry> lines = Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(Stretch(lines[0]), "12. " + Bara);  // the label starts the first line
    EXPECT_EQ(lines[0].labelWidth, 10);
    EXPECT_EQ(lines[0].width, 21);
    EXPECT_EQ(lines[0].x, 60 - 3 - 10 - 21);
    EXPECT_EQ(Stretch(lines[1]), Elohim);
    EXPECT_EQ(lines[1].labelWidth, 0);
    EXPECT_EQ(lines[1].x, 60 - 3 - 10 - 35);  // hanging under the text
    EXPECT_EQ(Stretch(lines[2]), Tehom);      // a continuation: no label of its own
    EXPECT_EQ(lines[2].x, 60 - 3 - 10 - 28);
}

TEST_F(LogicalLayoutTest, SitsBesideTheDescribedRecords) {
    MakeView(200, 400);
    ASSERT_EQ(Layout({{0xB1, 0, "ba"}, Logical(0xB1, "iPhone 3.14"), {0xC7, 50, ""}}), 0);
    const std::vector<LineEntry> lines = Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(Stretch(lines[0]), "ba");
    EXPECT_EQ(lines[0].logicalStyle, 0);
    EXPECT_EQ(Stretch(lines[1]), "iPhone 3.14");
    EXPECT_EQ(lines[2].logicalStyle, 0);
    EXPECT_EQ(lines[2].width, 50);
}

TEST_F(LogicalLayoutTest, ADamagedRecordRefusesTheArticle) {
    MakeView(100, 400);
    const std::string text = "\x01\x01\xD7";  // a cut sequence
    EXPECT_EQ(Layout({{0xB1, 0, "ba"}, {0xBF, 0xB1, text}}), LayoutRejected);
    EXPECT_TRUE(Lines().empty());
    EXPECT_EQ(Layout({{0xB1, 0, "ba"},
                      {0xBF, 0xD1,
                       "\x01\x01"
                       "a"}}),
              LayoutRejected)
        << "alignment bits that disagree";
}

TEST_F(LogicalLayoutTest, EveryLineIsDrawnShapedInItsDirection) {
    MakeView(100, 400);
    ASSERT_EQ(Layout({Logical(0xB2, "12. " + Bereshit + " " + AlPnei, 0, 1), Logical(0x81, "a ★")}),
              0);
    ASSERT_EQ(DrawView(view, true), 0);
    const std::vector<DrawCall> runs = surface.CallsOf(DrawKind::Shaped);
    ASSERT_EQ(runs.size(), 4u);
    // The label in its column, right of the text part, at the column's edge;
    // "12." (21 pixels) cut to what the 10-pixel column holds.
    const std::vector<LineEntry> lines = Lines();
    EXPECT_EQ(runs[0].text, u"1");
    EXPECT_TRUE(runs[0].rightToLeft);
    EXPECT_EQ(runs[0].x, lines[0].x + lines[0].width + 10 - 7);
    // 90 pixels after the label: 70 fit, and the line breaks after the maqaf.
    EXPECT_EQ(runs[1].text, u"בְּרֵאשִׁית עַל־");
    EXPECT_EQ(runs[1].x, lines[0].x);
    EXPECT_EQ(lines[0].width, 70);
    EXPECT_EQ(runs[1].clusters, (std::vector<std::u16string>{u"בְּ", u"רֵ", u"א", u"שִׁ", u"י", u"ת",
                                                             u" ", u"עַ", u"ל", u"־"}));
    EXPECT_EQ(runs[1].textColour, ColourNavy);
    EXPECT_EQ(runs[2].text, u"פְּנֵי");
    EXPECT_EQ(runs[2].y, 15);
    EXPECT_EQ(runs[3].text, u"a ★");
    EXPECT_FALSE(runs[3].rightToLeft);
    EXPECT_EQ(runs[3].x, 0);
    EXPECT_EQ(runs[3].textColour, ColourBlack);
    EXPECT_EQ(runs[3].box.top, 45);  // after the gap row
    EXPECT_TRUE(surface.CallsOf(DrawKind::Bar).empty()) << "no line is taken for a rule";
    EXPECT_TRUE(surface.CallsOf(DrawKind::Cell).empty());
}

// A label wider than its column is cut between clusters to what the column
// holds, from its start in reading order, and never drawn over the text;
// the hit test finds only what is drawn. The small font: 7 pixels a
// cluster, a column of (k + 2) * 7 / 2 pixels for k label columns.
TEST_F(LogicalLayoutTest, ALabelWiderThanItsColumnIsCutToIt) {
    const struct {
        std::uint8_t style;
        int labels;
        std::string label;
        std::u16string drawn;
    } cases[] = {
        {0xB2, 1, "12.", u"1"},     // right to left, a 10-pixel column
        {0xB2, 1, "7", u"7"},       // as wide as it may be: whole
        {0xB2, 1, "בְּרֵ", u"בְּ"},      // the letter keeps its marks
        {0xB2, 3, "1.5.2", u"1."},  // 17 pixels hold two clusters
        {0xA2, 1, "ab", u"a"},      // left to right, at the column's left
        {0xB2, 1, "בְּרֵאשִׁית", u"בְּ"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        MakeView(100, 400);
        surface.calls.clear();
        ASSERT_EQ(Layout({Logical(c.style, c.label + " " + Bara + " " + Elohim, 0, c.labels)}), 0);
        ASSERT_EQ(DrawView(view, true), 0);
        const LineEntry line = Lines()[0];
        const std::int32_t column = (c.labels + 2) * 7 / 2;
        ASSERT_EQ(line.labelWidth, column);
        const std::vector<DrawCall> runs = surface.CallsOf(DrawKind::Shaped);
        ASSERT_GE(runs.size(), 2u);
        EXPECT_EQ(runs[0].text, c.drawn);
        const auto width = static_cast<std::int32_t>(runs[0].clusters.size()) * 7;
        // The label's run lies in its column, beside the text part's.
        const bool rightToLeft = (c.style & 0x10) != 0;
        const std::int32_t columnLeft = rightToLeft ? line.x + line.width : line.x - column;
        EXPECT_GE(runs[0].x, columnLeft);
        EXPECT_LE(runs[0].x + width, columnLeft + column);
        EXPECT_EQ(runs[1].x, line.x);
        // Every cluster the hit test can give is one drawn.
        const FontHandle previous = SelectStyleFont(view, c.style);
        const std::vector<DrawnCluster> clusters = DrawnClusters(view, line);
        surface.SelectFont(previous);
        ASSERT_EQ(clusters.size(), runs[0].clusters.size() + 3u + 1u + 5u);
        for (const DrawnCluster& cluster : clusters) {
            EXPECT_TRUE(cluster.right <= line.x || cluster.left >= line.x + line.width ||
                        cluster.offset >= line.offset + c.label.size())
                << "a label's cluster over the text part";
        }
    }
}

// Reverse and the letter base are the visual-order form's: a logical-form
// line is laid out and drawn the same whatever they say.
TEST_F(LogicalLayoutTest, ReverseAndTheLetterBaseLeaveTheLogicalFormAlone) {
    const auto drawn = [this] {
        MakeView(100, 400);
        EXPECT_EQ(Layout({Logical(0xB2, "12. " + Bara + " (" + Elohim + ") 3.14", 0, 1)}), 0);
        surface.calls.clear();
        DrawView(view, true);
        std::vector<std::pair<std::u16string, std::int32_t>> runs;
        for (const DrawCall& call : surface.CallsOf(DrawKind::Shaped)) {
            runs.emplace_back(call.text, call.x);
        }
        return runs;
    };
    const auto plain = drawn();
    ASSERT_EQ(plain.size(), 3u);
    EXPECT_EQ(plain[1].first, u"בָּרָא (אֱלֹהִים)") << "brackets as stored: the shaping mirrors them";
    appState.settings.flags |= FlagReverse;
    EXPECT_EQ(drawn(), plain);
    appState.settings.fontSettings.letterBase = LetterBaseCodePage;
    EXPECT_EQ(drawn(), plain);
}

// A search hit on a logical-form line is drawn again, blue on yellow,
// cluster by cluster, each clipped to its own box.
TEST_F(LogicalLayoutTest, AHighlightCoversWholeClusters) {
    MakeView(100, 400);
    ASSERT_EQ(Layout({Logical(0xB1, Bara + " " + Elohim)}), 0);
    const std::string bytes(reinterpret_cast<const char*>(view->text.data()), view->text.length);
    // From the middle of בָּ's marks to רָ's first byte: clusters בָּ and רָ.
    const auto at = static_cast<std::uint16_t>(bytes.find(Bara));
    view->highlightStart = at;
    view->highlightEnd = static_cast<std::uint16_t>(at + 7);
    ASSERT_EQ(DrawView(view, true), 0);
    std::vector<DrawCall> shaded;
    for (const DrawCall& call : surface.CallsOf(DrawKind::Shaped)) {
        if (call.background == ColourYellow) {
            shaded.push_back(call);
        }
    }
    ASSERT_EQ(shaded.size(), 2u);
    const LineEntry line = Lines()[0];
    // Right to left from the line's right end: בָּ is the rightmost 10 pixels.
    EXPECT_EQ(shaded[0].box.left, line.x + line.width - 10);
    EXPECT_EQ(shaded[0].box.right, line.x + line.width);
    EXPECT_EQ(shaded[1].box.right, line.x + line.width - 10);
    EXPECT_EQ(shaded[1].textColour, ColourBlue);
    EXPECT_EQ(shaded[1].x, line.x) << "the whole line, clipped to the cluster";
}

// A heading in the logical form names the article: the title box draws it
// shaped, red on yellow, centred in the box; the screen reader's name and
// Find All's title read it with its marks.
TEST_F(LogicalLayoutTest, ALogicalHeadingIsTheTitleBoxesAndTheArticlesName) {
    MakeView(200, 300);
    ASSERT_EQ(Layout({Logical(0xDC, "iPhone"), Logical(0xD1, Bereshit), {0xB1, 0, "ba"}}), 0);
    surface.calls.clear();
    DrawTitleBox(view);
    const std::vector<DrawCall> runs = surface.CallsOf(DrawKind::Shaped);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].text, u"iPhone");
    EXPECT_TRUE(runs[0].rightToLeft);  // 0xDC: a right-to-left paragraph
    EXPECT_EQ(runs[1].text, u"בְּרֵאשִׁית");
    EXPECT_TRUE(runs[1].rightToLeft);
    EXPECT_EQ(runs[1].textColour, ColourRed);
    EXPECT_EQ(runs[1].background, ColourYellow);
    const std::vector<DrawCall> frames = surface.CallsOf(DrawKind::Frame);
    ASSERT_FALSE(frames.empty());
    // Small font: 7 pixels a cluster, six clusters, centred in the box.
    const SurfaceRect box = frames[0].box;
    EXPECT_EQ(runs[1].x, box.left + 5 + (box.right - box.left - 10 - 42) / 2);
    const auto heading = ArticleHeading(view->text);
    ASSERT_TRUE(heading);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(view->text.data()) + heading->textOffset,
                          heading->textLength),
              Bereshit);
}

// The selection works by whole clusters: each one drawn is hit at both its
// edges as the place of its first byte, a selection over some of them is
// drawn again over exactly their boxes, and its export keeps their marks.
TEST_F(LogicalLayoutTest, TheSelectionTakesWholeClusters) {
    MakeView(100, 400);
    // A label as narrow as its column (7 of 10 pixels).
    ASSERT_EQ(Layout({Logical(0xB2, "1 " + Bara + " " + Elohim, 0, 1)}), 0);
    const std::string bytes(reinterpret_cast<const char*>(view->text.data()), view->text.length);
    ASSERT_EQ(DrawView(view, true), 0);
    const LineEntry line = Lines()[0];
    const FontHandle previous = SelectStyleFont(view, 0xB2);
    const std::vector<DrawnCluster> clusters = DrawnClusters(view, line);
    surface.SelectFont(previous);
    ASSERT_EQ(clusters.size(), 1u + 3u + 1u + 5u);  // "1", בָּרָא, the space, אֱלֹהִים
    for (const DrawnCluster& cluster : clusters) {
        for (const std::int32_t x : {cluster.left, cluster.right - 1}) {
            const ViewHit hit = HitTestView(view, x, 5);
            ASSERT_TRUE(hit.found);
            EXPECT_EQ(hit.place, cluster.offset) << "x " << x;
        }
    }
    // Right to left: the clusters' boxes run leftwards in reading order.
    EXPECT_GT(clusters[2].left, clusters[3].left);
    // Select רָא (the second and third clusters of בָּרָא).
    const auto ra = static_cast<std::uint16_t>(bytes.find("רָא"));
    view->selection.active = true;
    view->selection.anchor = ra;
    view->selection.focus = static_cast<std::uint16_t>(bytes.find("א", ra));
    surface.calls.clear();
    ASSERT_EQ(DrawView(view, false), 0);
    std::vector<SurfaceRect> boxes;
    for (const DrawCall& call : surface.CallsOf(DrawKind::Shaped)) {
        if (call.background == view->selection.background) {
            boxes.push_back(call.box);
            EXPECT_EQ(call.textColour, view->selection.text);
        }
    }
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].left, clusters[2].left);
    EXPECT_EQ(boxes[1].right, clusters[3].right);
    const PlaceRange range = SelectedPlaces(view->selection);
    const auto exported = MakeArticleExport(view->text, &range);
    ASSERT_TRUE(exported);
    EXPECT_EQ(std::u16string(exported.get()), u"רָא\r\n") << "the last cluster with its mark";
}

}  // namespace

// The main window's decisions about keys, the scroll bar, the wheel, clicks,
// and the article on screen.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "app/click_page.h"
#include "app/current_article.h"
#include "app/scroll_input.h"
#include "app/window_measures.h"
#include "base/app_state.h"
#include "base/web_address.h"
#include "tests/native/support/scoped_article_count.h"

namespace {

using Kind = KeyAction::Kind;

// KeyPageStep field 1 (DefaultFlags) and 2 (half a view).
constexpr std::uint32_t KeyStepOne = DefaultFlags;
constexpr std::uint32_t KeyStepHalf = (DefaultFlags & ~FlagKeyPageStep) | 0x200000;
constexpr std::uint32_t KeyStepFour = (DefaultFlags & ~FlagKeyPageStep) | 0x400000;
constexpr std::uint32_t KeyStepThree = (DefaultFlags & ~FlagKeyPageStep) | 0x300000;

struct KeyCase {
    int key;
    ViewRows rows;
    std::uint32_t flags;
    bool search;
    Kind kind;
    int delta;
};

TEST(KeyDownAction, EveryNavigationKey) {
    const KeyCase cases[] = {
        {KeyPageDown, {0, 50, 20}, KeyStepOne, false, Kind::Scroll, 19},
        {KeyPageUp, {30, 50, 20}, KeyStepOne, false, Kind::Scroll, -19},
        {KeyPageDown, {0, 50, 21}, KeyStepHalf, false, Kind::Scroll, 10},
        {KeyPageUp, {0, 50, 21}, KeyStepFour, false, Kind::Scroll, -10},
        {KeyPageDown, {0, 50, 21}, KeyStepThree, false, Kind::Scroll, 20},
        {KeyPageDown, {0, 50, 0}, KeyStepOne, false, Kind::Scroll, -1},
        {KeyEnd, {7, 50, 20}, KeyStepOne, false, Kind::Scroll, 50},
        {KeyHome, {37, 50, 20}, KeyStepOne, false, Kind::Scroll, -37},
        {KeyUp, {3, 50, 20}, KeyStepOne, false, Kind::Scroll, -1},
        {KeyDown, {3, 50, 20}, KeyStepOne, false, Kind::Scroll, 1},
        {KeyLeft, {3, 50, 20}, KeyStepOne, false, Kind::StepArticle, -1},
        {KeyRight, {3, 50, 20}, KeyStepOne, false, Kind::StepArticle, 1},
        {KeyReturn, {3, 50, 20}, KeyStepOne, true, Kind::SearchNext, 0},
        {KeyReturn, {3, 50, 20}, KeyStepOne, false, Kind::Nothing, 0},
        {0x0C, {3, 50, 20}, KeyStepOne, true, Kind::NotHandled, 0},
        {0x20, {3, 50, 20}, KeyStepOne, true, Kind::NotHandled, 0},
        {0x29, {3, 50, 20}, KeyStepOne, true, Kind::NotHandled, 0},
        {'A', {3, 50, 20}, KeyStepOne, true, Kind::NotHandled, 0},
    };
    for (const KeyCase& c : cases) {
        const KeyAction action = KeyDownAction(c.key, c.rows, c.flags, c.search);
        EXPECT_EQ(action.kind, c.kind) << "key " << c.key;
        EXPECT_EQ(action.delta, c.delta) << "key " << c.key;
    }
}

TEST(ScrollBarDelta, EveryCode) {
    const ViewRows rows{12, 40, 25};
    const struct {
        int code;
        int position;
        int delta;
    } cases[] = {
        {ScrollLineUp, 0, -1},
        {ScrollLineDown, 0, 1},
        {ScrollPageUp, 0, -24},
        {ScrollPageDown, 0, 24},
        {ScrollThumbPosition, 30, 18},
        {ScrollThumbTrack, 2, -10},
        {ScrollThumbTrack, -3, -15},
        {ScrollTop, 99, -12},
        {ScrollBottom, 99, 1},
        {8 /* SB_ENDSCROLL */, 99, 0},
        {42, 99, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ScrollBarDelta(c.code, c.position, rows), c.delta) << "code " << c.code;
    }
}

TEST(WheelDelta, OneRowPerNotchTruncatedTowardZero) {
    const struct {
        std::int16_t wheel;
        int rows;
    } cases[] = {
        {120, -1}, {-120, 1}, {360, -3}, {-240, 2}, {119, 0},
        {-119, 0}, {0, 0},    {250, -2}, {-250, 2}, {std::numeric_limits<std::int16_t>::min(), 273},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WheelDelta(c.wheel), c.rows) << c.wheel;
    }
}

TEST(DecideClickPage, AreaGutterHalvesAndSteps) {
    const ViewArea area{10, 40, 600, 400};  // middle x 310, middle y 240
    const std::uint32_t horizontal = DefaultFlags & ~FlagClickVertical;
    const std::uint32_t halfStep = (DefaultFlags & ~FlagClickPageStep) | 0x2000000;
    const struct {
        std::uint32_t flags;
        std::int32_t x, y;
        bool pages;
        int delta;
    } cases[] = {
        {DefaultFlags, 300, 300, true, 19},   // lower half: forward
        {DefaultFlags, 300, 100, true, -19},  // upper half: back
        {DefaultFlags, 300, 240, true, 19},   // the middle itself pages forward
        {DefaultFlags, 300, 239, true, -19},
        {DefaultFlags, 0, 30, true, -19},    // inside the gutter, top left corner
        {DefaultFlags, 620, 450, true, 19},  // inside the gutter, bottom right corner
        {DefaultFlags, -1, 300, false, 0},   // beyond the gutter
        {DefaultFlags, 621, 300, false, 0},
        {DefaultFlags, 300, 29, false, 0},
        {DefaultFlags, 300, 451, false, 0},
        {DefaultFlags & ~FlagClickPaging, 300, 300, false, 0},
        {horizontal, 100, 400, true, -19},  // left half: back
        {horizontal, 310, 50, true, 19},    // right half: forward
        {halfStep, 300, 300, true, 10},
        {halfStep, 300, 100, true, -10},
    };
    for (const auto& c : cases) {
        const ClickDecision decision = DecideClickPage(area, 10, c.flags, c.x, c.y, 20);
        EXPECT_EQ(decision.pages, c.pages) << c.x << "," << c.y << " flags " << std::hex << c.flags;
        EXPECT_EQ(decision.delta, c.delta) << c.x << "," << c.y;
    }
    // rowsDrawn 0 gives a step of -1, taken as its absolute value.
    EXPECT_EQ(DecideClickPage(area, 10, DefaultFlags, 300, 300, 0).delta, 1);
    EXPECT_EQ(DecideClickPage(area, 10, DefaultFlags, 300, 100, 0).delta, -1);
}

TEST(DecideClickPage, ExtremeGutterDoesNotOverflow) {
    const ViewArea area{10, 40, 600, 400};
    const std::int32_t big = std::numeric_limits<std::int32_t>::max();
    EXPECT_TRUE(DecideClickPage(area, big, DefaultFlags, -5000, 9000, 20).pages);
    EXPECT_FALSE(DecideClickPage(area, -big, DefaultFlags, 300, 300, 20).pages);
}

TEST(CurrentArticle, SetAndStep) {
    ResetAppState();
    appState.settings.lastPosition = 17;
    SetCurrentArticle(0);  // a first run starts at article 1
    EXPECT_EQ(appState.settings.currentArticle, 1);
    EXPECT_EQ(appState.settings.lastPosition, 0);

    appState.settings.lastPosition = 9;
    SetCurrentArticle(0);  // 0 keeps an article already chosen
    EXPECT_EQ(appState.settings.currentArticle, 1);
    EXPECT_EQ(appState.settings.lastPosition, 9);

    SetCurrentArticle(1);  // the same article keeps the position
    EXPECT_EQ(appState.settings.lastPosition, 9);

    SetCurrentArticle(200);
    EXPECT_EQ(appState.settings.currentArticle, 200);
    EXPECT_EQ(appState.settings.lastPosition, 0);

    const struct {
        std::uint16_t current;
        int delta;
        std::uint16_t next;
    } steps[] = {{292, 1, 1}, {1, -1, 292}, {1, 1, 2}, {150, -1, 149}, {291, 1, 292}, {0, 0, 292}};
    for (const auto& s : steps) {
        EXPECT_EQ(SteppedArticle(s.current, s.delta), s.next) << s.current << " " << s.delta;
    }
}

// The wrap follows the installed book's count, whatever it is.
TEST(CurrentArticle, SteppingWrapsAtTheBooksOwnLastArticle) {
    const struct {
        int articles;
        std::uint16_t current;
        int delta;
        std::uint16_t next;
    } steps[] = {{3000, 3000, 1, 1},    {3000, 1, -1, 3000},  {3000, 292, 1, 293},
                 {3000, 2999, 1, 3000}, {1, 1, 1, 1},         {1, 1, -1, 1},
                 {16383, 16383, 1, 1},  {16383, 1, -1, 16383}};
    for (const auto& s : steps) {
        const ScopedArticleCount book(s.articles);
        EXPECT_EQ(SteppedArticle(s.current, s.delta), s.next)
            << s.articles << ": " << s.current << " " << s.delta;
    }
}

TEST(WindowMeasures, ViewAreaAtCreation) {
    // Under a 28-pixel toolbar, one gutter in on every side.
    ViewArea area = InitialViewArea({0, 0, 800, 600}, 28, 10);
    EXPECT_EQ(area.left, 10);
    EXPECT_EQ(area.top, 37);
    EXPECT_EQ(area.width, 780);
    EXPECT_EQ(area.height, 553);
    // No toolbar; a client too small for two gutters keeps that dimension.
    area = InitialViewArea({0, 0, 15, 600}, 0, 10);
    EXPECT_EQ(area.left, 0);
    EXPECT_EQ(area.top, 10);
    EXPECT_EQ(area.width, 15);
    EXPECT_EQ(area.height, 580);
    area = InitialViewArea({0, 0, 800, 600}, 28, 0);
    EXPECT_EQ(area.top, 27);
    EXPECT_EQ(area.height, 573);
}

TEST(WindowMeasures, ResizeAndFrame) {
    ViewSize size = ResizedViewSize(800, 600, 28, 10);
    EXPECT_EQ(size.width, 780);
    EXPECT_EQ(size.height, 552);
    size = ResizedViewSize(20, 20, 0, 10);  // not larger than two gutters
    EXPECT_EQ(size.width, 20);
    EXPECT_EQ(size.height, 20);
    size = ResizedViewSize(0, 0, 28, 10);  // minimized: ResizeTextView refuses it
    EXPECT_EQ(size.height, -28);

    FrameSize frame = FrameMeasures({100, 50, 900, 650}, 10);
    EXPECT_EQ(frame.width, 780);
    EXPECT_EQ(frame.height, 580);
    frame = FrameMeasures({100, 50, 110, 650}, 10);
    EXPECT_EQ(frame.width, 10);

    const std::int32_t big = std::numeric_limits<std::int32_t>::max();
    size = ResizedViewSize(800, 600, 28, -big);
    EXPECT_EQ(size.width, big);
    frame = FrameMeasures({0, 0, 800, 600}, -big);
    EXPECT_EQ(frame.width, big);
}

TEST(WebAddress, WithoutScheme) {
    EXPECT_EQ(AddressWithoutScheme(u"https://www.example.org"), u"www.example.org");
    EXPECT_EQ(AddressWithoutScheme(u"http://a"), u"a");
    EXPECT_EQ(AddressWithoutScheme(u"host.only"), u"host.only");
}

}  // namespace

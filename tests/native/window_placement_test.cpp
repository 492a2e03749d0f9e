// Where the main window opens from the stored rectangle and the monitors:
// as stored where the user can reach it, otherwise on the nearest work area.
#include "prefs/window_placement.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>

namespace {

constexpr std::int32_t TitleBar = 23;
constexpr std::int32_t Max32 = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t Min32 = std::numeric_limits<std::int32_t>::min();

// A 1280 x 1024 primary monitor with the task bar along its bottom, and a
// shorter 1024 x 768 monitor to its right.
constexpr ScreenRect Primary{0, 0, 1280, 984};
constexpr ScreenRect Second{1280, 0, 2304, 728};

constexpr MonitorsAround OnPrimary{true, Primary};
constexpr MonitorsAround OffNearPrimary{false, Primary};
constexpr MonitorsAround OnSecond{true, Second};
constexpr MonitorsAround OffNearSecond{false, Second};

struct PlaceCase {
    const char* what;
    StoredPlacement stored;
    MonitorsAround monitors;
    std::optional<WindowBounds> expected;
};

void ExpectPlaced(const PlaceCase& c) {
    const std::optional<WindowBounds> placed = PlaceStoredWindow(c.stored, c.monitors, TitleBar);
    ASSERT_EQ(placed.has_value(), c.expected.has_value()) << c.what;
    if (!placed) {
        return;
    }
    EXPECT_EQ(placed->left, c.expected->left) << c.what;
    EXPECT_EQ(placed->top, c.expected->top) << c.what;
    EXPECT_EQ(placed->width, c.expected->width) << c.what;
    EXPECT_EQ(placed->height, c.expected->height) << c.what;
}

TEST(PlaceStoredWindow, ReachableRectanglesStayExactlyAsStored) {
    const PlaceCase cases[] = {
        {"on the primary work area",
         {130, 70, 620, 470},
         OnPrimary,
         WindowBounds{130, 70, 620, 470}},
        {"partly off the left edge",
         {-597, 70, 620, 470},
         OnPrimary,
         WindowBounds{-597, 70, 620, 470}},
        {"partly off the right edge",
         {1257, 70, 620, 470},
         OnPrimary,
         WindowBounds{1257, 70, 620, 470}},
        {"partly off the top edge",
         {130, -447, 620, 470},
         OnPrimary,
         WindowBounds{130, -447, 620, 470}},
        {"partly off the bottom edge",
         {130, 961, 620, 470},
         OnPrimary,
         WindowBounds{130, 961, 620, 470}},
        {"larger than the work area, on it",
         {-8, -8, 1400, 1100},
         OnPrimary,
         WindowBounds{-8, -8, 1400, 1100}},
        {"between two monitors, mostly on the second",
         {1200, 100, 600, 400},
         OnSecond,
         WindowBounds{1200, 100, 600, 400}},
        {"on the second monitor",
         {1500, 300, 600, 400},
         OnSecond,
         WindowBounds{1500, 300, 600, 400}},
    };
    for (const PlaceCase& c : cases) {
        ExpectPlaced(c);
    }
}

TEST(PlaceStoredWindow, UnreachableRectanglesMoveOntoTheNearestWorkArea) {
    const PlaceCase cases[] = {
        {"entirely off the left",
         {-30000, 5000, 700, 500},
         OffNearPrimary,
         WindowBounds{0, 484, 700, 500}},
        {"entirely off the left, height on screen",
         {-2000, 70, 700, 500},
         OffNearPrimary,
         WindowBounds{0, 70, 700, 500}},
        {"entirely off the right",
         {4000, 70, 700, 500},
         OffNearSecond,
         WindowBounds{1604, 70, 700, 500}},
        {"entirely off the top",
         {130, -900, 700, 500},
         OffNearPrimary,
         WindowBounds{130, 0, 700, 500}},
        {"entirely off the bottom",
         {130, 3000, 700, 500},
         OffNearPrimary,
         WindowBounds{130, 484, 700, 500}},
        // On the monitor, but only a sliver of the window on its work area.
        {"less than a title bar off the bottom",
         {130, 962, 620, 470},
         OnPrimary,
         WindowBounds{130, 514, 620, 470}},
        {"less than a title bar off the right",
         {1258, 70, 620, 470},
         OnPrimary,
         WindowBounds{660, 70, 620, 470}},
        {"only on the task bar", {130, 990, 620, 30}, OnPrimary, WindowBounds{130, 954, 620, 30}},
        {"larger than the work area, off it",
         {-5000, -5000, 3000, 2000},
         OffNearPrimary,
         WindowBounds{0, 0, 1280, 984}},
        {"taller than the work area, off the bottom",
         {100, 2000, 500, 1500},
         OffNearPrimary,
         WindowBounds{100, 0, 500, 984}},
        // Beside the first monitor, below the end of the shorter second one.
        {"in the gap below the second monitor",
         {1500, 800, 600, 400},
         OffNearSecond,
         WindowBounds{1500, 328, 600, 400}},
        {"sizes beyond 32 bits",
         {Max32, Max32, Max32, Max32},
         OffNearPrimary,
         WindowBounds{0, 0, 1280, 984}},
        {"the far negative corner",
         {Min32, Min32, 700, 500},
         OffNearSecond,
         WindowBounds{1280, 0, 700, 500}},
    };
    for (const PlaceCase& c : cases) {
        ExpectPlaced(c);
    }
}

TEST(PlaceStoredWindow, SizesOfZeroOrBelow) {
    const PlaceCase cases[] = {
        {"the default: nothing stored", {0, 0, 0, 0}, OnPrimary, std::nullopt},
        {"both sizes negative", {300, 300, -5, -5}, OnPrimary, std::nullopt},
        {"no width, no height", {-30000, 5000, 0, 0}, OffNearPrimary, std::nullopt},
        {"negative width beside a height",
         {300, 300, -50, 200},
         OnPrimary,
         WindowBounds{300, 300, 0, 200}},
        {"negative height beside a width",
         {300, 300, 200, -50},
         OnPrimary,
         WindowBounds{300, 300, 200, 0}},
        {"zero height off the bottom",
         {300, 5000, 200, 0},
         OffNearPrimary,
         WindowBounds{300, 984 - TitleBar, 200, 0}},
        {"negative width off the right",
         {9000, 300, Min32, 200},
         OffNearPrimary,
         WindowBounds{1280 - TitleBar, 300, 0, 200}},
    };
    for (const PlaceCase& c : cases) {
        ExpectPlaced(c);
    }
}

TEST(ReachRectangle, NegativeSizesAreZeroAndAtLeastATitleBar) {
    const struct {
        StoredPlacement stored;
        ScreenRect expected;
    } cases[] = {
        {{130, 70, 620, 470}, {130, 70, 750, 540}},
        {{-30000, 5000, 700, -500}, {-30000, 5000, -29300, 5023}},
        {{5, 6, 0, 1}, {5, 6, 28, 29}},
        {{Max32 - 10, Min32, 700, Max32}, {Max32 - 10, Min32, Max32, -1}},
    };
    for (const auto& c : cases) {
        const ScreenRect reach = ReachRectangle(c.stored, TitleBar);
        EXPECT_EQ(reach.left, c.expected.left);
        EXPECT_EQ(reach.top, c.expected.top);
        EXPECT_EQ(reach.right, c.expected.right);
        EXPECT_EQ(reach.bottom, c.expected.bottom);
    }
}

// With no placement stored the first window grows with the DPI, within the
// work area, and is centred on it (the system's default size was the same
// 760 x 550 pixels at every DPI).
TEST(FirstWindowBounds, GrowsWithTheDpiWithinTheWorkArea) {
    const struct {
        const char* what;
        ScreenRect work;
        std::int32_t dpi;
        WindowBounds expected;
    } cases[] = {
        {"96 DPI on 1024 x 768", {0, 0, 1024, 768}, 96, {132, 109, 760, 550}},
        {"144 DPI on 1024 x 768: nine tenths", {0, 0, 1024, 768}, 144, {51, 38, 921, 691}},
        {"192 DPI on 1024 x 768: nine tenths", {0, 0, 1024, 768}, 192, {51, 38, 921, 691}},
        {"144 DPI on 1920 x 1040: two thirds across",
         {0, 0, 1920, 1040},
         144,
         {320, 107, 1280, 825}},
        {"192 DPI on 1920 x 1040", {0, 0, 1920, 1040}, 192, {200, 52, 1520, 936}},
        {"192 DPI on 3840 x 2100: two thirds", {0, 0, 3840, 2100}, 192, {640, 350, 2560, 1400}},
        {"96 DPI on 2560 x 1400: two thirds", {0, 0, 2560, 1400}, 96, {427, 233, 1706, 933}},
        {"a work area beside a task bar", {0, 40, 1024, 768}, 96, {132, 129, 760, 550}},
        {"a second monitor to the left", {-1920, 0, 0, 1040}, 144, {-1600, 107, 1280, 825}},
        {"no DPI answer counts as 96", {0, 0, 1024, 768}, 0, {132, 109, 760, 550}},
        {"an empty work area", {10, 20, 10, 20}, 96, {10, 20, 0, 0}},
        {"a work area wider than a 32-bit size",
         {Min32, Min32, Max32, Max32},
         96,
         {Min32 + 1073741824, Min32 + 1073741824, Max32, Max32}},
    };
    for (const auto& c : cases) {
        const WindowBounds bounds = FirstWindowBounds(c.work, c.dpi);
        EXPECT_EQ(bounds.left, c.expected.left) << c.what;
        EXPECT_EQ(bounds.top, c.expected.top) << c.what;
        EXPECT_EQ(bounds.width, c.expected.width) << c.what;
        EXPECT_EQ(bounds.height, c.expected.height) << c.what;
    }
}

TEST(RestoredShowCommand, HidingAndUnknownCommandsGiveTheStartCommand) {
    const struct {
        std::int32_t stored;
        int startedWith;
        int expected;
    } cases[] = {
        {1, 10, 1},  {2, 10, 2}, {3, 10, 3},   {7, 1, 7},    {11, 1, 11},
        {0, 10, 10}, {0, 1, 1},  {12, 10, 10}, {-1, 10, 10}, {Max32, 3, 3},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RestoredShowCommand(c.stored, c.startedWith), c.expected) << c.stored;
    }
}

}  // namespace

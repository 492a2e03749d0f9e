// Sizes given at 96 DPI brought to a window's DPI, and clicks on a stretched
// picture taken back to its own pixels.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "base/dpi_scale.h"
#include "search/hebrew_keys.h"

namespace {

struct ScaleCase {
    std::int32_t pixels;
    std::int32_t dpi;
    std::int32_t expected;
};

TEST(ScaleForDpi, RoundsToTheNearestPixel) {
    constexpr std::int32_t most = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t least = std::numeric_limits<std::int32_t>::min();
    const ScaleCase cases[] = {
        {10, 96, 10},      {10, 144, 15},       {10, 192, 20},  {9, 144, 14},  // 13.5 up
        {13, 144, 20},     {13, 120, 16},       {4, 120, 5},    {1, 144, 2},   // 1.5 up
        {1, 120, 1},       {0, 192, 0},         {-9, 144, -14}, {-3, 192, -6},
        {160, 168, 280},   {16, 72, 12},        {7, 0, 7},      {7, -96, 7},  // as given
        {most, 192, most}, {least, 192, least},
    };
    for (const ScaleCase& c : cases) {
        EXPECT_EQ(ScaleForDpi(c.pixels, c.dpi), c.expected) << c.pixels << " at " << c.dpi;
    }
}

struct MapCase {
    std::int32_t position;
    std::int32_t shown;
    std::int32_t picture;
    std::int32_t expected;
};

TEST(MapToPicture, TakesTheStretchedPixelBack) {
    const MapCase cases[] = {
        {0, 231, 154, 0},     {1, 231, 154, 0},     {2, 231, 154, 1},
        {230, 231, 154, 153}, {231, 231, 154, 154},                  // just outside
        {-1, 231, 154, -1},   {-2, 231, 154, -2},                    // before it stays before
        {307, 308, 154, 153}, {100, 154, 154, 100}, {5, 0, 154, 5},  // no size: as given
    };
    for (const MapCase& c : cases) {
        EXPECT_EQ(MapToPicture(c.position, c.shown, c.picture), c.expected)
            << c.position << " of " << c.shown;
    }
}

TEST(ToolbarImageSize, NearestOfTheThreeStrips) {
    const ScaleCase cases[] = {
        {0, 96, 16},  {0, 72, 16},  {0, 0, 16},   {0, 119, 16}, {0, 120, 24},
        {0, 144, 24}, {0, 167, 24}, {0, 168, 32}, {0, 192, 32}, {0, 480, 32},
    };
    for (const ScaleCase& c : cases) {
        EXPECT_EQ(ToolbarImageSize(c.dpi), c.expected) << c.dpi;
    }
}

// Every key of the picture, clicked anywhere inside its cell as shown at
// 96, 120, 144 and 192 DPI, is the key drawn there.
TEST(ShownKeyboardKeyAt, EveryKeyAtEveryScale) {
    constexpr std::int32_t cellWidth = 17;
    constexpr std::int32_t cellHeight = 25;
    for (const std::int32_t dpi : {96, 120, 144, 192}) {
        const std::int32_t shownWidth = ScaleForDpi(KeyboardWidth, dpi);
        const std::int32_t shownHeight = ScaleForDpi(KeyboardHeight, dpi);
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 9; ++column) {
                const int key = (row + 1) * 9 - column;
                // Inner corners of the cell (its frame lines excluded) and its centre.
                const std::int32_t left = column * cellWidth + 1;
                const std::int32_t top = row * cellHeight + 1;
                const std::int32_t right = left + cellWidth - 2;
                const std::int32_t bottom = top + cellHeight - 2;
                const std::int32_t points[][2] = {
                    {left, top}, {right, bottom}, {(left + right) / 2, (top + bottom) / 2}};
                for (const auto& p : points) {
                    // The shown pixels that a stretch fills from picture pixel p.
                    const std::int32_t x = (p[0] * shownWidth + KeyboardWidth - 1) / KeyboardWidth;
                    const std::int32_t y =
                        (p[1] * shownHeight + KeyboardHeight - 1) / KeyboardHeight;
                    EXPECT_EQ(ShownKeyboardKeyAt(x, y, shownWidth, shownHeight), key)
                        << "dpi " << dpi << " at " << x << "," << y;
                }
            }
        }
        EXPECT_EQ(ShownKeyboardKeyAt(shownWidth / 2, shownHeight - 2, shownWidth, shownHeight),
                  KeyboardSpaceBar)
            << dpi;
        EXPECT_EQ(ShownKeyboardKeyAt(shownWidth, 0, shownWidth, shownHeight), NoKeyboardKey) << dpi;
        EXPECT_EQ(ShownKeyboardKeyAt(-1, 0, shownWidth, shownHeight), NoKeyboardKey) << dpi;
        EXPECT_EQ(ShownKeyboardKeyAt(0, shownHeight, shownWidth, shownHeight), NoKeyboardKey)
            << dpi;
    }
}

}  // namespace

// WM_DPICHANGED's values taken only when they describe a real move.
TEST(IsTakeableDpiChange, NeedsARealDpiAndARectangleWithArea) {
    constexpr std::int32_t most = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t least = std::numeric_limits<std::int32_t>::min();
    const struct {
        const char* name;
        std::int32_t dpi, left, top, right, bottom;
        bool takeable;
    } cases[] = {
        {"144 DPI, a window", 144, 50, 40, 750, 640, true},
        {"96 DPI at negative coordinates", 96, -1900, -20, -1200, 500, true},
        {"the least DPI", 24, 0, 0, 1, 1, true},
        {"the most DPI", 2400, 0, 0, 1, 1, true},
        {"DPI 0", 0, 0, 0, 700, 600, false},
        {"DPI below the least", 23, 0, 0, 700, 600, false},
        {"DPI above the most", 2401, 0, 0, 700, 600, false},
        {"no width", 144, 10, 10, 10, 600, false},
        {"no height", 144, 10, 600, 700, 600, false},
        {"right before left", 144, 700, 0, 10, 600, false},
        {"bottom above top", 144, 0, 600, 700, 0, false},
        {"the widest rectangle: no overflow", 96, least, least, most, most, true},
        {"turned round at the limits", 96, most, most, least, least, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsTakeableDpiChange(c.dpi, c.left, c.top, c.right, c.bottom), c.takeable)
            << c.name;
    }
}

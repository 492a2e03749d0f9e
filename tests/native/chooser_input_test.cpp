#include <gtest/gtest.h>

#include "chooser/chooser_input.h"

namespace {

TEST(ChooserInput, KeysMoveByRows) {
    struct Case {
        int key;
        std::uint16_t topRow, maxTopRow;
        std::int32_t rows;
    } cases[] = {
        {ChooserKeyUp, 5, 9, -1},      {ChooserKeyDown, 5, 9, 1},  {ChooserKeyPageUp, 5, 9, -1},
        {ChooserKeyPageDown, 5, 9, 1}, {ChooserKeyHome, 5, 9, -5}, {ChooserKeyHome, 0, 9, -1},
        {ChooserKeyEnd, 5, 9, 9},      {ChooserKeyEnd, 0, 0, 1},   {0x25 /* Left */, 5, 9, 0},
        {0x27 /* Right */, 5, 9, 0},   {0x41 /* A */, 5, 9, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ChooserKeyRows(c.key, c.topRow, c.maxTopRow), c.rows) << std::hex << c.key;
    }
}

TEST(ChooserInput, ScrollRequestsMoveByRows) {
    struct Case {
        int request;
        std::int16_t position;
        std::int32_t rows;
    } cases[] = {
        {0, 0, -1},  {1, 0, 1},  {2, 0, -12}, {3, 0, 12}, {4, 3, 3 - 7},
        {5, 20, 13}, {6, 0, -7}, {7, 0, 1},   {8, 0, 0},  {9, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ChooserScrollRows(c.request, c.position, 7, 12), c.rows) << c.request;
    }
}

}  // namespace

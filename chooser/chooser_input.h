// What the chooser's keys and scroll bar requests ask for, in rows.
#pragma once

#include <cstdint>

// Virtual-key and scroll bar request codes, as Windows numbers them.
inline constexpr int ChooserKeyPageUp = 0x21;
inline constexpr int ChooserKeyPageDown = 0x22;
inline constexpr int ChooserKeyEnd = 0x23;
inline constexpr int ChooserKeyHome = 0x24;
inline constexpr int ChooserKeyUp = 0x26;
inline constexpr int ChooserKeyDown = 0x28;

// Rows a key moves the tree by; 0 for keys the chooser ignores. Page Up and
// Page Down move one row; Home and End never ask for 0 rows.
std::int32_t ChooserKeyRows(int key, std::uint16_t topRow, std::uint16_t maxTopRow);

// Rows a scroll bar request moves the tree by (0 for SB_ENDSCROLL and
// above). `position` is the high word of wParam, taken as signed.
std::int32_t ChooserScrollRows(int request, std::int16_t position, std::uint16_t topRow,
                               std::int32_t rowsDrawn);

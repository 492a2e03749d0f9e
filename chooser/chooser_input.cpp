/*
 * Translates key codes and scroll bar requests into signed row counts, negative towards the top,
 * without touching the view.
 */
#include "chooser/chooser_input.h"

namespace {

// SB_LINEUP .. SB_ENDSCROLL.
enum ScrollRequest : int {
    // The values must run from 0 in this order to match the SB_ codes in WM_VSCROLL.
    LineUp = 0,
    LineDown,
    PageUp,
    PageDown,
    ThumbPosition,
    ThumbTrack,
    Top,
    Bottom,
};

}  // namespace

std::int32_t ChooserKeyRows(int key, std::uint16_t topRow, std::uint16_t maxTopRow) {
    switch (key) {
        case ChooserKeyUp:
        case ChooserKeyPageUp:
            return -1;
        case ChooserKeyDown:
        case ChooserKeyPageDown:
            return 1;
        case ChooserKeyHome:
            return topRow != 0 ? -static_cast<std::int32_t>(topRow) : -1;
        // Asks for the whole range wherever the tree stands: at row 30 of 40 the answer is 40, not
        // 10.
        case ChooserKeyEnd:
            return maxTopRow != 0 ? maxTopRow : 1;
        default:
            return 0;
    }
}

std::int32_t ChooserScrollRows(int request, std::int16_t position, std::uint16_t topRow,
                               std::int32_t rowsDrawn) {
    switch (request) {
        case LineUp:
            return -1;
        case LineDown:
            return 1;
        case PageUp:
            return -rowsDrawn;
        case PageDown:
            return rowsDrawn;
        case ThumbPosition:
        case ThumbTrack:
            // The thumb gives an absolute row, turned into a distance here: position 12 with
            // `topRow` 20 gives -8.
            return position - static_cast<std::int32_t>(topRow);
        case Top:
            return -static_cast<std::int32_t>(topRow);
        case Bottom:
            return 1;
        default:
            return 0;
    }
}

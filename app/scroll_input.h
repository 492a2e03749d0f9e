// What the navigation keys, the scroll bar and the mouse wheel ask of the
// main window, worked out from the view's rows alone.
#pragma once

#include <cstdint>

// Virtual keys that the main window considers (0x0D to 0x28).
inline constexpr int KeyReturn = 0x0D;
inline constexpr int KeyPageUp = 0x21;
inline constexpr int KeyPageDown = 0x22;
inline constexpr int KeyEnd = 0x23;
inline constexpr int KeyHome = 0x24;
inline constexpr int KeyLeft = 0x25;
inline constexpr int KeyUp = 0x26;
inline constexpr int KeyRight = 0x27;
inline constexpr int KeyDown = 0x28;

// Scroll bar codes, with the values of the Win32 SB_ constants.
inline constexpr int ScrollLineUp = 0;
inline constexpr int ScrollLineDown = 1;
inline constexpr int ScrollPageUp = 2;
inline constexpr int ScrollPageDown = 3;
inline constexpr int ScrollThumbPosition = 4;
inline constexpr int ScrollThumbTrack = 5;
inline constexpr int ScrollTop = 6;
inline constexpr int ScrollBottom = 7;

// The rows of the screen view that the decisions read.
struct ViewRows {
    std::uint16_t topRow;
    std::uint16_t maxTopRow;
    std::int32_t rowsDrawn;
};

struct KeyAction {
    enum class Kind {
        NotHandled,   // return 1 without further processing
        Scroll,       // ScrollView by `delta`, then the scroll bar
        StepArticle,  // StepArticle by `delta`
        SearchNext,   // the search's next hit
        Nothing,      // handled, nothing to do (Return without a search string)
    };
    Kind kind;
    int delta;
};

// The action of a key press; `hasSearchString`: the stored search string is
// not empty.
KeyAction KeyDownAction(int virtualKey, const ViewRows& rows, std::uint32_t flags,
                        bool hasSearchString);

// Rows to scroll for a scroll bar code; `position` is the signed 16-bit
// position of the thumb codes. 0 for codes that do not scroll.
int ScrollBarDelta(int code, int position, const ViewRows& rows);

// Rows to scroll for a wheel message: the signed wheel delta divided by
// -120, truncated toward zero (a notch away from the user scrolls up a row).
int WheelDelta(std::int16_t wheelDelta);

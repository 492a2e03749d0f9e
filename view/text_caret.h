// A caret in the text view, for reading and selecting from the keyboard.
// It stands at a stop of a text line: before one of the line's characters
// in reading order, or after its last one. Rules are passed over. A stop's
// gap is the place of the character after it (the last one's place + 1 at
// a line's end), so the passage between two stops is one range of places.
#pragma once

#include <cstdint>

#include "view/text_view.h"

struct TextCaret {
    bool placed = false;
    std::uint16_t line = 0;   // index in the view's line table
    std::uint16_t index = 0;  // stop on the line: 0 to its character count
    std::uint16_t gap = 0;    // place after the stop (see above)
    std::int32_t goalX = -1;  // the x that moves by line keep; -1: none yet
    bool extending = false;   // the selection runs from anchorGap to gap
    std::uint16_t anchorGap = 0;
    std::uint16_t selectedAnchor = 0;  // the selection as the caret left it
    std::uint16_t selectedFocus = 0;
};

enum class CaretMove {
    Forward,  // a character on, in reading order
    Backward,
    WordForward,   // to the start of the next word
    WordBackward,  // to the start of this word or the one before
    LineUp,
    LineDown,
    LineStart,  // the line's first stop in reading order
    LineEnd,    // after its last character
    PageUp,     // a screen's rows up, the view scrolled with it
    PageDown,
    ArticleStart,
    ArticleEnd,
};

// The caret at the start of the first text line painted from topRow (or
// the next text line below it); false without a text line.
bool PlaceCaretAtTop(TextView* view, TextCaret* caret);

// Puts the caret back on the view's lines after a new layout of the same
// text, at the stop of its gap; at the top when no line has it. False
// without a text line.
bool FitCaret(TextView* view, TextCaret* caret);

// Whether the caret's line reads from right to left on the screen (then
// the Left arrow moves forward).
bool CaretLineRunsLeft(TextView* view, const TextCaret& caret);

// The arrows' moves on the caret's line: Left is forward on a line that
// runs left, backward on one that runs right; with `word`, by word.
CaretMove ArrowMove(bool left, bool word, bool lineRunsLeft);

// Moves the caret; with `extend` the selection runs from where the caret
// was when extending began to where it is now (no selection while both are
// the same), without it the selection is cleared. A selection made
// otherwise (the mouse) is extended from its own anchor: the caret first
// goes to its moving end. Then scrolls topRow (no
// painting) so that the caret's line is painted. False when the caret
// could not move (the article's ends) and nothing changed.
bool MoveCaret(TextView* view, TextCaret* caret, CaretMove move, bool extend);

// Scrolls topRow (no painting) as little as needed to paint the caret's
// line; whether topRow changed.
bool ScrollToCaret(TextView* view, const TextCaret& caret);

// Where the caret is drawn: x on the view's surface, the top of its line
// and the line's height; not visible when its line is not painted.
struct CaretBox {
    bool visible = false;
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t height = 0;
};
CaretBox CaretBoxOf(TextView* view, const TextCaret& caret);

// The stop of `gap` in the view, found as FitCaret finds it (for the
// selection's end, when the caret is not there).
bool CaretAtGap(TextView* view, std::uint16_t gap, TextCaret* caret);

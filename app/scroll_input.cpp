#include "app/scroll_input.h"

#include "base/app_state.h"

KeyAction KeyDownAction(int virtualKey, const ViewRows& rows, std::uint32_t flags,
                        bool hasSearchString) {
    using Kind = KeyAction::Kind;
    const int page = PageStep(flags, FlagKeyPageStep, rows.rowsDrawn);
    switch (virtualKey) {
        case KeyReturn:
            return {hasSearchString ? Kind::SearchNext : Kind::Nothing, 0};
        case KeyPageUp:
            return {Kind::Scroll, -page};
        case KeyPageDown:
            return {Kind::Scroll, page};
        case KeyEnd:
            return {Kind::Scroll, rows.maxTopRow};
        case KeyHome:
            return {Kind::Scroll, -static_cast<int>(rows.topRow)};
        case KeyLeft:
            return {Kind::StepArticle, -1};
        case KeyUp:
            return {Kind::Scroll, -1};
        case KeyRight:
            return {Kind::StepArticle, 1};
        case KeyDown:
            return {Kind::Scroll, 1};
        default:
            return {Kind::NotHandled, 0};
    }
}

int ScrollBarDelta(int code, int position, const ViewRows& rows) {
    switch (code) {
        case ScrollLineUp:
            return -1;
        case ScrollLineDown:
            return 1;
        case ScrollPageUp:
            return 1 - rows.rowsDrawn;
        case ScrollPageDown:
            return rows.rowsDrawn - 1;
        case ScrollThumbPosition:
        case ScrollThumbTrack:
            return position - rows.topRow;
        case ScrollTop:
            return -static_cast<int>(rows.topRow);
        case ScrollBottom:
            return 1;  // one row, not to the end
        default:
            return 0;
    }
}

int WheelDelta(std::int16_t wheelDelta) {
    return wheelDelta / -120;
}

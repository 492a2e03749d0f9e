// Read-only state that the main window reports to the end-to-end driver
// through the registered window message StateProbeMessageName: wParam names
// a field, the result is its value (-1 for a field that has none now).
#pragma once

inline constexpr wchar_t StateProbeMessageName[] = L"Belvane.ReaderState";

enum StateProbeField : int {
    ProbeCurrentArticle = 1,
    ProbeTopRow,
    ProbeRowCount,
    ProbeMaxTopRow,
    ProbeRowsDrawn,
    ProbeLineCount,
    ProbeFlags,
    ProbeViewLeft,
    ProbeViewTop,
    ProbeViewWidth,
    ProbeViewHeight,
    ProbeGutter,
    ProbeReverseChecked,
    ProbeBookmarkChecked,
    ProbeScrollMin,
    ProbeScrollMax,
    ProbeScrollPos,
    ProbeBookmarkCount,
    ProbeSkipRemoveQuestion,
    ProbeLastCommand,
    ProbeFrameWidth,
    ProbeFrameHeight,
    ProbeFontSize,
    ProbeLetterBase,
    ProbeToolbarHeight,
    ProbeHighlightStart,
    ProbeHighlightEnd,
    ProbeTopLineOffset,  // the line at topRow (the one after a blank row)
    ProbeTopLineLength,
    ProbeCursorHand,  // 1 while the thread's cursor is the system hand
    ProbeObjectType,  // GetObjectType of the GDI handle in lParam (0: none, deleted)
    ProbeWindowFont,  // the font (WM_GETFONT) of the reader's window in lParam
    // 1 while the Go menu's Back (Forward) item is not greyed
    ProbeBackEnabled,
    ProbeForwardEnabled,
    // Screen readers' objects alive in the reader.
    ProbeAccessibleObjects,
    // The places of the selection (view/text_selection.h; -1: none).
    ProbeSelectionFirst,
    ProbeSelectionLast,
    // The View menu: the zoomed size (0: none), the status bar's height (0:
    // hidden), 1 in full screen.
    ProbeZoomSize,
    ProbeStatusBarHeight,
    ProbeFullScreen,
    ProbeFieldCount,
    // Per-entry fields: base + index.
    ProbeBookmarkEntry = 1000,  // bookmarks.entries[index]
    ProbeLineHeight = 2000,     // lines[index].height
    ProbeLineStyle = 3000,      // lines[index].style
    ProbeViewFace = 4000,       // unit [index] of the face the view's font got; 0 past its end
    ProbeFontFace = 5000,       // the same for the font handle in lParam (a dialog's font)
    ProbeLineOffset = 6000,     // lines[index].offset
    ProbeLineLength = 7000,     // lines[index].length
    ProbeLineX = 8000,          // lines[index].x
    ProbeLineWidth = 9000,      // lines[index].width
    ProbeEntryLimit = 1000,     // indices run from 0 to 999
};

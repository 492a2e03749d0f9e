// Read-only state of the open chooser that its dialog reports to the
// end-to-end driver through the registered message ChooserProbeMessageName:
// wParam names a field, the result is its value (-1 when it has none).
#pragma once

inline constexpr wchar_t ChooserProbeMessageName[] = L"Belvane.ChooserState";

enum ChooserProbeField : int {
    ChooserProbeTopRow = 1,
    ChooserProbeMaxTopRow,
    ChooserProbeVisibleRows,
    ChooserProbeTableRows,
    ChooserProbeRowsDrawn,
    ChooserProbeViewLeft,
    ChooserProbeViewTop,
    ChooserProbeViewWidth,
    ChooserProbeViewHeight,
    ChooserProbeScrollMax,
    ChooserProbeScrollPos,
    ChooserProbeFontSize,
    ChooserProbeShownEntries,  // shown rows that start an entry
    ChooserProbeOpenSections,  // shown section rows with the open bit
    ChooserProbeFieldCount,
    // Per drawn row (index 0 is the row at the top of the area): base + index.
    ChooserProbeRowId = 1000,
    ChooserProbeRowX = 2000,
    ChooserProbeRowWidth = 3000,
    ChooserProbeRowY = 4000,
    ChooserProbeRowHeight = 5000,
    ChooserProbeRowStyle = 6000,
    ChooserProbeRowLimit = 1000,
};

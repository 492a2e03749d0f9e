#include "app/state_probe_win.h"

#include "access/accessible_object_win.h"
#include "app/command_ids.h"
#include "app/commands_win.h"
#include "app/state_probe_fields.h"
#include "app/status_bar_win.h"
#include "base/app_state.h"
#include "view/text_view.h"

namespace {

LRESULT MenuChecked(HWND window, UINT item) {
    const UINT state = GetMenuState(GetMenu(window), item, MF_BYCOMMAND);
    if (state == static_cast<UINT>(-1)) {
        return -1;
    }
    return (state & MF_CHECKED) != 0 ? 1 : 0;
}

LRESULT MenuEnabled(HWND window, UINT item) {
    const UINT state = GetMenuState(GetMenu(window), item, MF_BYCOMMAND);
    if (state == static_cast<UINT>(-1)) {
        return -1;
    }
    return (state & MF_GRAYED) != 0 ? 0 : 1;
}

LRESULT ScrollValue(HWND window, WPARAM field) {
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_POS;
    if (!GetScrollInfo(window, SB_VERT, &info)) {
        return -1;
    }
    if (field == ProbeScrollMin) {
        return info.nMin;
    }
    return field == ProbeScrollMax ? info.nMax : info.nPos;
}

// The index-th line entry of the screen view, or null past its end.
const LineEntry* ScreenLine(WPARAM index) {
    const TextView* view = appState.screenView;
    if (view == nullptr || view->lines == nullptr || index >= view->lineCount) {
        return nullptr;
    }
    return &view->lines[index];
}

LRESULT EntryField(WPARAM field) {
    const WPARAM index = field % ProbeEntryLimit;
    if (field >= ProbeBookmarkEntry && field < ProbeBookmarkEntry + ProbeEntryLimit) {
        const BookmarkList& list = appState.bookmarks;
        if (list.entries == nullptr || index >= list.count) {
            return -1;
        }
        return list.entries[index];
    }
    const LineEntry* line = ScreenLine(index);
    if (line == nullptr) {
        return -1;
    }
    if (field >= ProbeLineHeight && field < ProbeLineHeight + ProbeEntryLimit) {
        return line->height;
    }
    if (field >= ProbeLineStyle && field < ProbeLineStyle + ProbeEntryLimit) {
        return line->style;
    }
    switch (field - index) {
        case ProbeLineOffset:
            return line->offset;
        case ProbeLineLength:
            return line->length;
        case ProbeLineX:
            return line->x;
        case ProbeLineWidth:
            return line->width;
        default:
            return -1;
    }
}

// The line whose first row is at or after topRow.
const LineEntry* TopLine(const TextView& view) {
    if (view.lines == nullptr) {
        return nullptr;
    }
    const LineEntry* line = view.lines;
    for (int row = 0; line->style != 0 && row < view.topRow; ++line) {
        row += (line->style & StyleParagraphGap) != 0 ? 2 : 1;
    }
    return line;
}

// One unit of the face name that the font mapper gives a font.
LRESULT FontFaceUnit(HFONT font, WPARAM index) {
    if (font == nullptr || GetObjectType(font) != OBJ_FONT || index >= LF_FACESIZE) {
        return -1;
    }
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    wchar_t face[LF_FACESIZE] = {};
    GetTextFaceW(dc, LF_FACESIZE, face);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    return face[index];
}

// The same for the view's font.
LRESULT ViewFaceUnit(WPARAM index) {
    const TextView* view = appState.screenView;
    if (view == nullptr || view->fontCache == nullptr) {
        return -1;
    }
    return FontFaceUnit(static_cast<HFONT>(view->fontCache->font), index);
}

LRESULT ViewField(WPARAM field) {
    const TextView* view = appState.screenView;
    if (view == nullptr) {
        return -1;
    }
    switch (field) {
        case ProbeHighlightStart:
            return view->highlightStart;
        case ProbeHighlightEnd:
            return view->highlightEnd;
        case ProbeSelectionFirst:
            return view->selection.active ? SelectedPlaces(view->selection).first : -1;
        case ProbeSelectionLast:
            return view->selection.active ? SelectedPlaces(view->selection).last : -1;
        case ProbeTopLineOffset:
        case ProbeTopLineLength: {
            const LineEntry* top = TopLine(*view);
            if (top == nullptr) {
                return -1;
            }
            return field == ProbeTopLineOffset ? top->offset : top->length;
        }
        case ProbeTopRow:
            return view->topRow;
        case ProbeRowCount:
            return view->rowCount;
        case ProbeMaxTopRow:
            return view->maxTopRow;
        case ProbeRowsDrawn:
            return view->rowsDrawn;
        case ProbeLineCount:
            return view->lineCount;
        case ProbeViewLeft:
            return view->left;
        case ProbeViewTop:
            return view->top;
        case ProbeViewWidth:
            return view->width;
        case ProbeViewHeight:
            return view->height;
        default:
            return -1;
    }
}

}  // namespace

UINT StateProbeMessage() {
    static const UINT message = RegisterWindowMessageW(StateProbeMessageName);
    return message;
}

LRESULT AnswerStateProbe(HWND window, WPARAM field, LPARAM argument) {
    const Settings& settings = appState.settings;
    switch (field) {
        case ProbeCurrentArticle:
            return settings.currentArticle;
        case ProbeFlags:
            return static_cast<LRESULT>(settings.flags);
        case ProbeGutter:
            return appState.gutter;
        case ProbeReverseChecked:
            return MenuChecked(window, CmdReverse);
        case ProbeBookmarkChecked:
            return MenuChecked(window, CmdBookmark);
        case ProbeBackEnabled:
            return MenuEnabled(window, CmdBack);
        case ProbeForwardEnabled:
            return MenuEnabled(window, CmdForward);
        case ProbeScrollMin:
        case ProbeScrollMax:
        case ProbeScrollPos:
            return ScrollValue(window, field);
        case ProbeBookmarkCount:
            return appState.bookmarks.count;
        case ProbeSkipRemoveQuestion:
            return appState.skipRemoveQuestion ? 1 : 0;
        case ProbeLastCommand:
            return LastCommandRun();
        case ProbeFrameWidth:
            return appState.frameWidth;
        case ProbeFrameHeight:
            return appState.frameHeight;
        case ProbeFontSize:
            return settings.fontSettings.pointSize;
        case ProbeLetterBase:
            return settings.fontSettings.letterBase;
        case ProbeToolbarHeight: {
            RECT bar{};
            HWND toolbar = static_cast<HWND>(appState.toolbarWindow);
            if (toolbar == nullptr || !GetWindowRect(toolbar, &bar)) {
                return -1;
            }
            return bar.bottom - bar.top;
        }
        case ProbeObjectType:
            return GetObjectType(reinterpret_cast<HGDIOBJ>(argument));
        case ProbeWindowFont:
            return SendMessageW(reinterpret_cast<HWND>(argument), WM_GETFONT, 0, 0);
        case ProbeCursorHand:
            return GetCursor() == LoadCursorW(nullptr, IDC_HAND) ? 1 : 0;
        case ProbeAccessibleObjects:
            return LiveAccessibleObjects();
        case ProbeZoomSize:
            return appState.reading.zoomSize;
        case ProbeStatusBarHeight:
            return StatusBarHeight();
        case ProbeFullScreen:
            return appState.reading.fullScreen ? 1 : 0;
        default:
            break;
    }
    if (field >= ProbeViewFace && field < ProbeViewFace + ProbeEntryLimit) {
        return ViewFaceUnit(field - ProbeViewFace);
    }
    if (field >= ProbeFontFace && field < ProbeFontFace + ProbeEntryLimit) {
        return FontFaceUnit(reinterpret_cast<HFONT>(argument), field - ProbeFontFace);
    }
    if (field >= ProbeBookmarkEntry) {
        return EntryField(field);
    }
    return ViewField(field);
}

/*
 * Runs the modal table of contents dialog and hands back the article picked in it. ChooseArticle
 * resets the single `chooser` record and starts the dialog; WM_INITDIALOG then fills the record
 * with a device context, surface, view and tree, and WM_DESTROY takes them down. In between,
 * ChooserDialogProc turns keys and scroll requests into row counts and clicks into hits for the
 * tree functions, and the scroll bar is set again after a move. The choice travels in
 * `chooser.result`, since the value given to EndDialog is not read. A registered message reports
 * the same state to a driver.
 */
#include "chooser/chooser_dialog_win.h"

#include <memory>

#include "base/dark_title_bar_win.h"
#include "base/window_dpi_win.h"
#include "chooser/chooser_input.h"
#include "chooser/chooser_probe_fields.h"
#include "chooser/chooser_resource_ids.h"
#include "chooser/chooser_view.h"
#include "chooser/toc_parts.h"
#include "chooser/toc_text.h"
#include "view/font_cache.h"
#include "view/gdi_surface_win.h"
#include "view/page_theme.h"

namespace {

// The one chooser that can be open.
struct ChooserState {
    // Starts as the current article, so Return needs no write; a click replaces it and Cancel sets
    // 0. It outlives the dialog window, for ChooseArticle to return.
    std::uint16_t result;
    // Keeps its old value after closing, so a null `view` is what marks the chooser as closed.
    HWND dialog;
    HDC dc;
    std::unique_ptr<GdiSurface> surface;
    ChooserView* view;
    FontSettings font;
};

ChooserState chooser;

// Windows gives the same number to every process that registers this name, which is how a driver's
// message matches. The number is 0 if registration fails.
UINT ChooserProbeMessage() {
    static const UINT message = RegisterWindowMessageW(ChooserProbeMessageName);
    return message;
}

// The stock DC brush takes its colour from the device context, so there is no brush to create or
// delete when the theme changes.
void FillClientPage(HDC dc) {
    RECT client{};
    GetClientRect(chooser.dialog, &client);
    SetDCBrushColor(dc, ThemeOrLight(chooserTheme).page);
    FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
}

// Needs `chooser.font` and `chooser.result` set beforehand: the first goes into the view, the
// second is the article revealed in the tree.
void OpenChooser(HWND dialog) {
    chooser.dialog = dialog;
    chooser.dc = GetDC(dialog);
    const std::int32_t dpi = WindowDpi(dialog);
    chooser.surface = std::make_unique<GdiSurface>(chooser.dc, dpi);
    RECT client{};
    GetClientRect(dialog, &client);
    client.right -= GetSystemMetrics(SM_CXVSCROLL);
    ArticleText text = AddBookmarkSection(LoadTableOfContents(nullptr), appState.bookmarks);
    chooser.view = CreateChooserView(
        chooser.surface.get(), SurfaceRect{client.left, client.top, client.right, client.bottom},
        chooser.font, ChooserRowCapacity);
    // Done before the layout, since fonts take their height from `dpi` when first selected and
    // then stay in the cache.
    if (chooser.view != nullptr) {
        chooser.view->dpi = dpi;
        chooser.view->theme = chooserTheme;
    }
    if (ThemeOrLight(chooserTheme).dark) {
        AskDarkTitleBar(dialog, true);
    }
    LayoutToc(chooser.view, &text, false);
    RevealArticle(chooser.view, chooser.result);
    UpdateTocScrollBar();
    // Over the main window: an eighth in from its corner, three quarters of
    // its frame measures.
    RECT owner{};
    GetWindowRect(GetParent(dialog), &owner);
    const int width = appState.frameWidth;
    const int height = appState.frameHeight;
    // A frame of 800 by 600 with its corner at (100, 100) puts the dialog at (200, 175), 600 by
    // 450. A change of size sends WM_SIZE, so ResizeChooser lays the tree out again from here; the
    // view must be complete by now.
    MoveWindow(dialog, owner.left + width / 8, owner.top + height / 8, width * 3 / 4,
               height * 3 / 4, FALSE);
    // Called last, so the hook finds the tree laid out and the window in its final place.
    if (chooserOpenedHook != nullptr) {
        chooserOpenedHook(dialog);
    }
}

// Lays the tree out for a new client size and repaints it at once. The tree state is saved before
// the new layout and put back after it, so that a resize does not lose it. Without a view, as when
// WM_SIZE comes before WM_INITDIALOG, nothing happens.
void ResizeChooser(int width, int height) {
    ChooserView* view = chooser.view;
    if (view == nullptr) {
        return;
    }
    SavedTreeState saved = SaveTreeState(view);
    ResizeChooserView(view, width - ChooserPixels(view, 5), height);
    RestoreTreeState(view, saved.get());
    saved.reset();
    if (view->maxTopRow == 0) {
        view->topRow = 0;
    }
    FillClientPage(chooser.dc);
    DrawToc(view, true);
    UpdateTocScrollBar();
}

// Moved to a monitor of another DPI: fonts and sizes for the new DPI, laid
// out again in the rectangle Windows suggests (which sends WM_SIZE).
void ChangeChooserDpi(std::int32_t dpi, const RECT& suggested) {
    if (chooser.view != nullptr) {
        chooser.view->dpi = dpi;
        chooser.surface->SetDpi(dpi);
        // The cache key holds style bits but no DPI, so fonts of the old size would be found again
        // if they stayed in the list.
        ReleaseFontList(&chooser.view->fontCache, chooser.view->dc);
    }
    SetWindowPos(chooser.dialog, nullptr, suggested.left, suggested.top,
                 suggested.right - suggested.left, suggested.bottom - suggested.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    // SetWindowPos sends no WM_SIZE if the size stays the same, so the layout for the new DPI is
    // also done here.
    RECT client{};
    GetClientRect(chooser.dialog, &client);
    ResizeChooser(client.right, client.bottom);
}

void Scroll(std::int32_t rows) {
    ScrollToc(chooser.view, rows);
    UpdateTocScrollBar();
}

// A positive hit is the chosen article and ends the dialog. A negative one leaves it open and only
// brings the scroll bar up to date; 0 does nothing.
void Click(LPARAM position) {
    const std::int32_t x = LOWORD(position);
    const std::int32_t y = HIWORD(position);
    const std::int32_t hit = HitTestToc(chooser.view, x, y);
    if (hit > 0) {
        chooser.result = static_cast<std::uint16_t>(hit);
        EndDialog(chooser.dialog, 1);
    } else if (hit < 0) {
        UpdateTocScrollBar();
    }
}

// The order matters: destroying the view releases its fonts through the surface, and the surface
// draws on the device context, which goes last.
void CloseChooser() {
    DestroyChooserView(chooser.view, true);
    chooser.view = nullptr;
    chooser.surface.reset();
    if (chooser.dc != nullptr) {
        ReleaseDC(chooser.dialog, chooser.dc);
        chooser.dc = nullptr;
    }
}

// Asks the scroll bar itself rather than the view, so a driver can compare the two.
LRESULT ScrollValue(int field) {
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_POS;
    if (!GetScrollInfo(chooser.dialog, SB_VERT, &info)) {
        return -1;
    }
    return field == ChooserProbeScrollMax ? info.nMax : info.nPos;
}

// The drawn row `index` (0 at the top of the area) and its top edge.
const TocRow* DrawnRow(WPARAM index, std::int32_t* y) {
    const ChooserView* view = chooser.view;
    if (view == nullptr || view->rows == nullptr || index >= static_cast<WPARAM>(view->rowsDrawn)) {
        return nullptr;
    }
    std::int32_t passed = 0;
    std::int32_t i = 0;
    // `topRow` counts shown rows only, while `i` runs over the whole table. With `topRow` 2 and
    // rows shown, hidden, shown, shown, the loop stops at i = 3, and that row has index 0.
    while (i < view->tableRows && passed < view->topRow) {
        passed += (view->rows[i].style & TocShown) != 0;
        ++i;
    }
    *y = view->top;
    for (WPARAM drawn = 0; i < view->tableRows; ++i) {
        const TocRow& row = view->rows[i];
        if ((row.style & TocShown) == 0) {
            continue;
        }
        if (drawn++ == index) {
            return &row;
        }
        *y += row.height;
    }
    return nullptr;
}

// Splits the field into a base and a row index: 4003 gives base 4000 and index 3, the top edge of
// the fourth drawn row. A row that is not drawn or an unknown base gives -1.
LRESULT RowField(WPARAM field) {
    std::int32_t y = 0;
    const TocRow* row = DrawnRow(field % ChooserProbeRowLimit, &y);
    if (row == nullptr) {
        return -1;
    }
    switch (field / ChooserProbeRowLimit * ChooserProbeRowLimit) {
        case ChooserProbeRowId:
            return row->id;
        case ChooserProbeRowX:
            return row->x;
        case ChooserProbeRowWidth:
            return row->width;
        case ChooserProbeRowY:
            return y;
        case ChooserProbeRowHeight:
            return row->height;
        case ChooserProbeRowStyle:
            return row->style;
        default:
            return -1;
    }
}

// Shown entries, or with `openOnly` the shown sections that are open.
LRESULT CountShown(bool openOnly) {
    const ChooserView* view = chooser.view;
    if (view->rows == nullptr) {
        return 0;
    }
    LRESULT count = 0;
    for (std::int32_t i = 0; i < view->tableRows; ++i) {
        const TocRow& row = view->rows[i];
        // Neighbouring rows with the same id belong to one entry, so only the first of them
        // counts: shown rows with ids 5, 5, 7 make two entries.
        const bool starts = i == 0 || view->rows[i - 1].id != row.id;
        const bool open = (row.id & TocSectionBit) != 0 && (row.style & TocOpen) != 0;
        if ((row.style & TocShown) != 0 && starts && (!openOnly || open)) {
            ++count;
        }
    }
    return count;
}

LRESULT AnswerProbe(WPARAM field) {
    const ChooserView* view = chooser.view;
    if (view == nullptr) {
        return -1;
    }
    switch (field) {
        case ChooserProbeTopRow:
            return view->topRow;
        case ChooserProbeMaxTopRow:
            return view->maxTopRow;
        case ChooserProbeVisibleRows:
            return view->visibleRows;
        case ChooserProbeTableRows:
            return view->tableRows;
        case ChooserProbeRowsDrawn:
            return view->rowsDrawn;
        case ChooserProbeViewLeft:
            return view->left;
        case ChooserProbeViewTop:
            return view->top;
        case ChooserProbeViewWidth:
            return view->width;
        case ChooserProbeViewHeight:
            return view->height;
        case ChooserProbeScrollMax:
        case ChooserProbeScrollPos:
            return ScrollValue(static_cast<int>(field));
        case ChooserProbeFontSize:
            return view->font.pointSize;
        case ChooserProbeShownEntries:
            return CountShown(false);
        case ChooserProbeOpenSections:
            return CountShown(true);
        default:
            // Numbers from 1000 up are per-row fields; anything else that reaches this point has
            // no value.
            return field >= ChooserProbeRowId ? RowField(field) : -1;
    }
}

// A dialog procedure's own return value only says whether it handled the message. The value for
// the sender goes into DWLP_MSGRESULT, and TRUE makes it count.
INT_PTR Answer(HWND dialog, LRESULT value) {
    SetWindowLongPtrW(dialog, DWLP_MSGRESULT, value);
    return TRUE;
}

}  // namespace

void (*chooserOpenedHook)(HWND dialog) = nullptr;
const PageTheme* chooserTheme = nullptr;

void ShowChooserTheme() {
    if (chooser.dialog == nullptr || chooser.view == nullptr) {
        return;
    }
    AskDarkTitleBar(chooser.dialog, ThemeOrLight(chooserTheme).dark);
    // Asking for the erase as well makes WM_ERASEBKGND fill the page in the new colour before
    // WM_PAINT draws the rows.
    InvalidateRect(chooser.dialog, nullptr, TRUE);
}

const ChooserView* OpenChooserView() {
    return chooser.dialog != nullptr ? chooser.view : nullptr;
}

std::uint16_t ChooserArticle() {
    return chooser.view != nullptr ? chooser.result : 0;
}

// To be called after each change of `topRow` or `maxTopRow`, as the bar keeps its own copy of
// both.
void UpdateTocScrollBar() {
    if (chooser.view == nullptr) {
        return;
    }
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_POS;
    info.nMin = 0;
    info.nMax = chooser.view->maxTopRow;
    info.nPos = chooser.view->topRow;
    SetScrollInfo(chooser.dialog, SB_VERT, &info, TRUE);
}

std::uint16_t ChooseArticle(HWND owner, std::uint16_t currentArticle, const FontSettings* font) {
    chooser = ChooserState{};
    if (font != nullptr) {
        chooser.font = *font;
    }
    // Set before the dialog starts, because WM_INITDIALOG reveals this article. It is also what
    // the caller gets back if the dialog cannot be created.
    chooser.result = currentArticle;
    DialogBoxParamW(static_cast<HINSTANCE>(appState.instance), MAKEINTRESOURCEW(DialogChooser),
                    owner, ChooserDialogProc, 0);
    return chooser.result;
}

INT_PTR CALLBACK ChooserDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            OpenChooser(dialog);
            // FALSE keeps the dialog manager from setting the default focus.
            return FALSE;
        case WM_SIZE:
            ResizeChooser(LOWORD(lParam), HIWORD(lParam));
            return TRUE;
        case WM_PAINT: {
            // Validate first: the erase that BeginPaint asks for must not
            // wipe the rows out afterwards.
            PAINTSTRUCT paint{};
            BeginPaint(dialog, &paint);
            DrawToc(chooser.view, true);
            EndPaint(dialog, &paint);
            return TRUE;
        }
        case WM_DPICHANGED: {
            std::int32_t dpi = 0;
            RECT suggested{};
            if (ReadDpiChange(wParam, lParam, &dpi, &suggested)) {
                ChangeChooserDpi(dpi, suggested);
            }
            return TRUE;
        }
        case WM_ERASEBKGND:
            FillClientPage(reinterpret_cast<HDC>(wParam));
            return Answer(dialog, 1);
        case WM_GETDLGCODE:
            // The arrow keys scroll the tree instead of moving a focus.
            return Answer(dialog, DLGC_WANTARROWS);
        case WM_KEYDOWN: {
            const ChooserView* view = chooser.view;
            const std::int32_t rows =
                view != nullptr
                    ? ChooserKeyRows(static_cast<int>(wParam), view->topRow, view->maxTopRow)
                    : 0;
            if (rows != 0) {
                Scroll(rows);
            }
            return TRUE;
        }
        case WM_VSCROLL: {
            const ChooserView* view = chooser.view;
            const std::int32_t rows =
                view != nullptr
                    ? ChooserScrollRows(LOWORD(wParam), static_cast<std::int16_t>(HIWORD(wParam)),
                                        view->topRow, view->rowsDrawn)
                    : 0;
            if (rows != 0) {
                ScrollToc(chooser.view, rows);
            }
            DefWindowProcW(dialog, message, wParam, lParam);
            if (rows != 0) {
                UpdateTocScrollBar();
            }
            return TRUE;
        }
        case WM_LBUTTONDOWN:
            Click(lParam);
            return TRUE;
        case WM_COMMAND:
            // The dialog manager turns Return into IDOK and Escape into IDCANCEL.
            if (LOWORD(wParam) == IDOK) {
                EndDialog(dialog, 1);
                return TRUE;
            }
            if (LOWORD(wParam) == IDCANCEL) {
                chooser.result = 0;
                EndDialog(dialog, 2);
                return TRUE;
            }
            return FALSE;
        case WM_DESTROY:
            CloseChooser();
            return TRUE;
        default:
            // The test for 0 keeps WM_NULL from passing as the probe when the message could not be
            // registered.
            if (message != 0 && message == ChooserProbeMessage()) {
                return Answer(dialog, AnswerProbe(wParam));
            }
            return FALSE;
    }
}

#include "search/find_all_window_win.h"

#include <commctrl.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>

#include "base/app_state.h"
#include "base/dark_title_bar_win.h"
#include "base/wide_text_win.h"
#include "base/window_dpi_win.h"
#include "search/search_next.h"
#include "view/page_theme.h"
#include "view/text_view.h"

namespace {

constexpr wchar_t WindowClass[] = L"Belvane.SearchResults";
constexpr wchar_t WindowCaption[] = L"Search Results";
constexpr int StatusBarId = 2;

// The one results window that can be open.
struct ResultsState {
    HWND window;
    HWND list;
    HWND status;
    HFONT font;
    HFONT hitFont;  // the same face in bold
    FoundHits found;
};
ResultsState results{};

// The list draws its cells itself; the text that it hands out (to screen
// readers, LVM_GETITEMTEXT) is in reading order, and a right-to-left mark
// at each end makes it read right to left wherever it is shown with the
// bidirectional algorithm.
constexpr wchar_t RightToLeftMark = L'\u200F';

void CopyCell(std::u16string_view text, wchar_t* out, int capacity) {
    if (out == nullptr || capacity <= 0) {
        return;
    }
    std::wstring cell;
    cell.reserve(text.size() + 2);
    cell += RightToLeftMark;
    cell.append(Wide(text.data()), text.size());
    cell += RightToLeftMark;
    const auto count = std::min<std::size_t>(cell.size(), static_cast<std::size_t>(capacity - 1));
    std::copy_n(cell.data(), count, out);
    out[count] = L'\0';
}

// The system's message font in the screen view's face (a Hebrew face),
// with DEFAULT_CHARSET so that a Hebrew-only face is kept.
HFONT CreateListFont(LONG weight) {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    LOGFONTW font{};
    if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) {
        font = metrics.lfMessageFont;
    } else {
        font.lfHeight = -13;
    }
    font.lfCharSet = DEFAULT_CHARSET;
    font.lfWeight = weight;
    if (const TextView* view = appState.screenView; view != nullptr && view->font.faceName[0]) {
        static_assert(sizeof font.lfFaceName >= sizeof view->font.faceName);
        std::fill(std::begin(font.lfFaceName), std::end(font.lfFaceName), L'\0');
        for (int i = 0; i < FaceNameCapacity && view->font.faceName[i] != 0; ++i) {
            font.lfFaceName[i] = static_cast<wchar_t>(view->font.faceName[i]);
        }
    }
    return CreateFontIndirectW(&font);
}

void AddColumn(HWND list, int index, const wchar_t* title, int width) {
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM | LVCF_FMT;
    column.fmt = LVCFMT_LEFT;  // the leading edge: the right in a right-to-left list
    column.cx = width;
    column.pszText = const_cast<wchar_t*>(title);
    column.iSubItem = index;
    SendMessageW(list, LVM_INSERTCOLUMNW, static_cast<WPARAM>(index),
                 reinterpret_cast<LPARAM>(&column));
}

void CreateChildren(HWND window) {
    const auto instance = static_cast<HINSTANCE>(appState.instance);
    results.status =
        CreateWindowExW(0, STATUSCLASSNAMEW, L"", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, window,
                        reinterpret_cast<HMENU>(StatusBarId), instance, nullptr);
    // Laid out right to left, as Hebrew readers read a table: the article
    // column on the right, the scroll bar on the left.
    results.list = CreateWindowExW(WS_EX_CLIENTEDGE | WS_EX_LAYOUTRTL, WC_LISTVIEWW, L"",
                                   WS_CHILD | WS_VISIBLE | WS_TABSTOP | LVS_REPORT | LVS_OWNERDATA |
                                       LVS_SINGLESEL | LVS_SHOWSELALWAYS,
                                   0, 0, 0, 0, window, reinterpret_cast<HMENU>(SearchResultsListId),
                                   instance, nullptr);
    SendMessageW(results.list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT,
                 LVS_EX_FULLROWSELECT);
    results.font = CreateListFont(FW_NORMAL);
    results.hitFont = CreateListFont(FW_BOLD);
    SendMessageW(results.list, WM_SETFONT, reinterpret_cast<WPARAM>(results.font), TRUE);
    // Sizes at 96 DPI, brought to the window's.
    AddColumn(results.list, 0, L"Article", ScaleForWindow(window, 200));
    AddColumn(results.list, 1, L"Text", ScaleForWindow(window, 440));
    ShowSearchResultsTheme();
}

void LayOutChildren(HWND window) {
    SendMessageW(results.status, WM_SIZE, 0, 0);
    RECT client{};
    RECT bar{};
    GetClientRect(window, &client);
    GetWindowRect(results.status, &bar);
    MoveWindow(results.list, 0, 0, client.right,
               std::max<LONG>(0, client.bottom - (bar.bottom - bar.top)), TRUE);
}

void FillCell(NMLVDISPINFOW* info) {
    LVITEMW& item = info->item;
    if ((item.mask & LVIF_TEXT) == 0 || item.iItem < 0 ||
        static_cast<std::size_t>(item.iItem) >= results.found.hits.size()) {
        return;
    }
    const FoundHit& hit = results.found.hits[static_cast<std::size_t>(item.iItem)];
    if (item.iSubItem == 0) {
        CopyCell(results.found.Title(hit).text, item.pszText, item.cchTextMax);
    } else {
        CopyCell(results.found.Context(hit).text, item.pszText, item.cchTextMax);
    }
}

struct CellColours {
    COLORREF back;
    COLORREF text;
    COLORREF hit;
};

CellColours RowColours(int row) {
    const auto state = static_cast<UINT>(
        SendMessageW(results.list, LVM_GETITEMSTATE, static_cast<WPARAM>(row), LVIS_SELECTED));
    if ((state & LVIS_SELECTED) != 0 && GetFocus() == results.list) {
        const COLORREF text = GetSysColor(COLOR_HIGHLIGHTTEXT);
        return {GetSysColor(COLOR_HIGHLIGHT), text, text};
    }
    if ((state & LVIS_SELECTED) != 0) {  // LVS_SHOWSELALWAYS without the focus
        return {GetSysColor(COLOR_BTNFACE), GetSysColor(COLOR_BTNTEXT),
                GetSysColor(COLOR_HIGHLIGHT)};
    }
    // The list's own colours, which follow the page's theme; the hit in the
    // theme's heading colour, readable on its page.
    const auto back = static_cast<COLORREF>(SendMessageW(results.list, LVM_GETBKCOLOR, 0, 0));
    const auto text = static_cast<COLORREF>(SendMessageW(results.list, LVM_GETTEXTCOLOR, 0, 0));
    return {back == CLR_NONE ? GetSysColor(COLOR_WINDOW) : back, text,
            searchResultsTheme != nullptr ? static_cast<COLORREF>(searchResultsTheme->largeBold)
                                          : GetSysColor(COLOR_HIGHLIGHT)};
}

int TextWidth(HDC dc, HFONT font, std::u16string_view text) {
    SIZE size{};
    if (!text.empty()) {
        const HGDIOBJ old = SelectObject(dc, font);
        GetTextExtentPoint32W(dc, Wide(text.data()), static_cast<int>(text.size()), &size);
        SelectObject(dc, old);
    }
    return size.cx;
}

// A rectangle of the list's right-to-left coordinates in left-to-right ones.
RECT LeftToRight(RECT rect, LONG width) {
    return {width - rect.right, rect.top, width - rect.left, rect.bottom};
}

// Draws a row's cell: its text in drawn order, glyphs in the order given
// (ExtTextOutW with ETO_IGNORELANGUAGE, as the view draws stored text), set
// against the cell's right edge, the hit in bold and the hit's colour. A hit
// that would fall beyond the cell's left edge moves the text right until it
// shows. `cell` is in left-to-right coordinates.
void DrawCell(HDC dc, const RECT& cell, const RowText& row, const CellColours& colours) {
    const std::u16string_view drawn = row.drawn;
    const std::size_t hitFrom = std::min<std::size_t>(row.drawnHit.from, drawn.size());
    const std::size_t hitTo = std::clamp<std::size_t>(row.drawnHit.to, hitFrom, drawn.size());
    const struct {
        std::u16string_view text;
        HFONT font;
        COLORREF colour;
    } parts[] = {
        {drawn.substr(0, hitFrom), results.font, colours.text},
        {drawn.substr(hitFrom, hitTo - hitFrom), results.hitFont, colours.hit},
        {drawn.substr(hitTo), results.font, colours.text},
    };
    int widths[3] = {};
    for (int i = 0; i < 3; ++i) {
        widths[i] = TextWidth(dc, parts[i].font, parts[i].text);
    }
    const int margin = ScaleForWindow(results.list, 6);
    int x = cell.right - margin - (widths[0] + widths[1] + widths[2]);
    if (widths[1] > 0 && x + widths[0] < cell.left + margin) {
        x = cell.left + margin - widths[0];
    }
    TEXTMETRICW metrics{};
    SelectObject(dc, results.font);
    GetTextMetricsW(dc, &metrics);
    const int y = (cell.top + cell.bottom - metrics.tmHeight) / 2;
    for (int i = 0; i < 3; ++i) {
        if (!parts[i].text.empty()) {
            SelectObject(dc, parts[i].font);
            SetTextColor(dc, parts[i].colour);
            ExtTextOutW(dc, x, y, ETO_CLIPPED | ETO_IGNORELANGUAGE, &cell,
                        Wide(parts[i].text.data()), static_cast<UINT>(parts[i].text.size()),
                        nullptr);
        }
        x += widths[i];
    }
}

// Draws the whole row: its background, its two cells and, in the focused
// list, the focus rectangle. The list gives right-to-left coordinates; the
// row is drawn with the layout set left to right, so that nothing turns the
// text again.
void DrawRow(HDC dc, int row) {
    const FoundHit& hit = results.found.hits[static_cast<std::size_t>(row)];
    RECT bounds{LVIR_BOUNDS, 0, 0, 0};
    RECT text{LVIR_BOUNDS, 1, 0, 0};
    if (SendMessageW(results.list, LVM_GETITEMRECT, static_cast<WPARAM>(row),
                     reinterpret_cast<LPARAM>(&bounds)) == 0 ||
        SendMessageW(results.list, LVM_GETSUBITEMRECT, static_cast<WPARAM>(row),
                     reinterpret_cast<LPARAM>(&text)) == 0) {
        return;
    }
    RECT title = bounds;
    title.right = text.left;
    const DWORD layout = GetLayout(dc);
    if (layout != GDI_ERROR && (layout & LAYOUT_RTL) != 0) {
        RECT client{};
        GetClientRect(results.list, &client);
        bounds = LeftToRight(bounds, client.right);
        title = LeftToRight(title, client.right);
        text = LeftToRight(text, client.right);
        SetLayout(dc, 0);
    }
    const CellColours colours = RowColours(row);
    const COLORREF oldBack = SetBkColor(dc, colours.back);
    const COLORREF oldText = GetTextColor(dc);
    ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &bounds, nullptr, 0, nullptr);
    const HGDIOBJ oldFont = SelectObject(dc, results.font);
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    DrawCell(dc, title, results.found.Title(hit), colours);
    DrawCell(dc, text, results.found.Context(hit), colours);
    SetBkMode(dc, oldMode);
    SelectObject(dc, oldFont);
    SetTextColor(dc, oldText);
    SetBkColor(dc, oldBack);
    const auto state = static_cast<UINT>(
        SendMessageW(results.list, LVM_GETITEMSTATE, static_cast<WPARAM>(row), LVIS_FOCUSED));
    if ((state & LVIS_FOCUSED) != 0 && GetFocus() == results.list) {
        DrawFocusRect(dc, &bounds);
    }
    if (layout != GDI_ERROR) {
        SetLayout(dc, layout);
    }
}

// Custom draw: every row is drawn by DrawRow, the list draws none.
LRESULT OnCustomDraw(const NMLVCUSTOMDRAW* draw) {
    switch (draw->nmcd.dwDrawStage) {
        case CDDS_PREPAINT:
            return CDRF_NOTIFYITEMDRAW;
        case CDDS_ITEMPREPAINT: {
            const auto row = static_cast<int>(draw->nmcd.dwItemSpec);
            if (row < 0 || static_cast<std::size_t>(row) >= results.found.hits.size()) {
                return CDRF_DODEFAULT;
            }
            DrawRow(draw->nmcd.hdc, row);
            return CDRF_SKIPDEFAULT;
        }
        default:
            return CDRF_DODEFAULT;
    }
}

// Shows the row's hit as Search Again shows one; not while a modal dialog
// or message box holds the main window.
void TakeRow(int row) {
    HWND owner = GetWindow(results.window, GW_OWNER);
    if (row < 0 || static_cast<std::size_t>(row) >= results.found.hits.size() ||
        (owner != nullptr && !IsWindowEnabled(owner))) {
        return;
    }
    const FoundHit& hit = results.found.hits[static_cast<std::size_t>(row)];
    ShowHitInArticle(hit.article, hit.hit);
}

int FocusedRow() {
    return static_cast<int>(
        SendMessageW(results.list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED));
}

LRESULT OnNotify(HWND window, const NMHDR* header) {
    if (header->idFrom != SearchResultsListId) {
        return 0;
    }
    switch (header->code) {
        case NM_SETFOCUS:
        case NM_KILLFOCUS:
            // The rows' colours and focus rectangle follow the focus; the
            // list itself repaints only a part of each row.
            InvalidateRect(results.list, nullptr, FALSE);
            return 0;
        case NM_CUSTOMDRAW:
            return OnCustomDraw(reinterpret_cast<const NMLVCUSTOMDRAW*>(header));
        case LVN_GETDISPINFOW:
            FillCell(reinterpret_cast<NMLVDISPINFOW*>(const_cast<NMHDR*>(header)));
            return 0;
        case NM_RETURN:
            TakeRow(FocusedRow());
            return 0;
        case NM_DBLCLK:
            TakeRow(reinterpret_cast<const NMITEMACTIVATE*>(header)->iItem);
            return 0;
        case LVN_KEYDOWN:
            if (reinterpret_cast<const NMLVKEYDOWN*>(header)->wVKey == VK_ESCAPE) {
                DestroyWindow(window);
            }
            return 0;
        default:
            return 0;
    }
}

LRESULT CALLBACK ResultsWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE:
            results.window = window;
            CreateChildren(window);
            return 0;
        case WM_SIZE:
            LayOutChildren(window);
            return 0;
        case WM_SETFOCUS:
            SetFocus(results.list);
            return 0;
        case WM_NOTIFY:
            return OnNotify(window, reinterpret_cast<const NMHDR*>(lParam));
        case WM_NCDESTROY:  // after the list, which used the font, is gone
            for (HFONT font : {results.font, results.hitFont}) {
                if (font != nullptr) {
                    DeleteObject(font);
                }
            }
            results = ResultsState{};
            return DefWindowProcW(window, message, wParam, lParam);
        default:
            return DefWindowProcW(window, message, wParam, lParam);
    }
}

bool RegisterResultsClass() {
    static bool registered = false;
    if (!registered) {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = ResultsWindowProc;
        windowClass.hInstance = static_cast<HINSTANCE>(appState.instance);
        windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        windowClass.lpszClassName = WindowClass;
        registered = RegisterClassExW(&windowClass) != 0;
    }
    return registered;
}

HWND CreateResultsWindow(HWND owner) {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_LISTVIEW_CLASSES | ICC_BAR_CLASSES};
    InitCommonControlsEx(&controls);
    if (!RegisterResultsClass()) {
        return nullptr;
    }
    return CreateWindowExW(0, WindowClass, WindowCaption, WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                           CW_USEDEFAULT, ScaleForWindow(owner, 680), ScaleForWindow(owner, 400),
                           owner, nullptr, static_cast<HINSTANCE>(appState.instance), nullptr);
}

}  // namespace

void ShowSearchResults(HWND owner, FoundHits found) {
    if (results.window == nullptr && CreateResultsWindow(owner) == nullptr) {
        return;
    }
    results.found = std::move(found);
    const std::u16string status = FindAllStatusText(results.found);
    SendMessageW(results.status, SB_SETTEXTW, 0, reinterpret_cast<LPARAM>(Wide(status.c_str())));
    SendMessageW(results.list, LVM_SETITEMCOUNT, results.found.hits.size(), 0);
    LVITEMW first{};
    first.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    first.state = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageW(results.list, LVM_SETITEMSTATE, 0, reinterpret_cast<LPARAM>(&first));
    SendMessageW(results.list, LVM_ENSUREVISIBLE, 0, FALSE);
    InvalidateRect(results.list, nullptr, TRUE);
    ShowWindow(results.window, SW_SHOW);
    SetForegroundWindow(results.window);
    SetFocus(results.list);
}

const PageTheme* searchResultsTheme = nullptr;

void ShowSearchResultsTheme() {
    if (results.list == nullptr) {
        return;
    }
    const PageTheme& theme = ThemeOrLight(searchResultsTheme);
    ListView_SetBkColor(results.list, theme.page);
    ListView_SetTextBkColor(results.list, theme.page);
    ListView_SetTextColor(results.list, theme.body);
    AskDarkTitleBar(results.window, theme.dark);
    InvalidateRect(results.list, nullptr, TRUE);
}

HWND SearchResultsWindow() {
    return results.window;
}

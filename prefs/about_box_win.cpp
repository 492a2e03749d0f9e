#include "prefs/about_box_win.h"

#include <shellapi.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/app_state.h"
#include "base/book_constants.h"
#include "base/dialog_picture_win.h"
#include "base/wide_text_win.h"
#include "prefs/about_layout.h"
#include "prefs/update_address.h"

namespace {

HFONT linkFont = nullptr;
ScaledPicture aboutPicture{};  // bitmap 113 at the dialog's DPI
// The button class's own procedure, the same for every link button.
WNDPROC keptButtonProc = nullptr;

LRESULT CALLBACK LinkButtonProc(HWND button, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_SETCURSOR) {
        SetCursor(LoadCursorW(nullptr, IDC_HAND));
        return TRUE;
    }
    return CallWindowProcW(keptButtonProc, button, message, wParam, lParam);
}

// Bold, underlined, and the button sized to its caption.
HFONT SetUpLinkButton(HWND dialog) {
    HWND button = GetDlgItem(dialog, AboutLinkButton);
    HDC dc = GetDC(button);
    const auto previous = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(button, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(LinkButtonProc)));
    if (previous != nullptr && previous != LinkButtonProc && previous != keptButtonProc) {
        keptButtonProc = previous;
    }
    HFONT made = nullptr;
    auto plain = reinterpret_cast<HFONT>(SendMessageW(button, WM_GETFONT, 0, 0));
    LOGFONTW logFont{};
    if (plain != nullptr && GetObjectW(plain, sizeof logFont, &logFont) != 0) {
        logFont.lfUnderline = TRUE;
        logFont.lfWeight = 800;
        made = CreateFontIndirectW(&logFont);
    }
    if (made != nullptr) {
        HGDIOBJ old = SelectObject(dc, made);
        wchar_t caption[100] = {};
        const int length = GetWindowTextW(button, caption, 100);
        SendMessageW(button, WM_SETFONT, reinterpret_cast<WPARAM>(made), TRUE);
        SIZE extent{};
        GetTextExtentPoint32W(dc, caption, length, &extent);
        SelectObject(dc, old);
        SetWindowPos(button, nullptr, 0, 0, extent.cx + 2 * GetSystemMetrics(SM_CXEDGE),
                     extent.cy + 2 * GetSystemMetrics(SM_CYEDGE),
                     SWP_NOMOVE | SWP_NOZORDER | SWP_SHOWWINDOW);
    }
    ReleaseDC(button, dc);
    return made;
}

void DrawLinkButton(HWND dialog, int control, const DRAWITEMSTRUCT* item) {
    wchar_t text[100] = {};
    const int length = GetDlgItemTextW(dialog, control, text, 100);
    const COLORREF oldColour = SetTextColor(item->hDC, RGB(0, 0, 255));
    const int oldMode = SetBkMode(item->hDC, TRANSPARENT);
    ExtTextOutW(item->hDC, 0, GetSystemMetrics(SM_CYEDGE), ETO_CLIPPED, &item->rcItem, text,
                static_cast<UINT>(length), nullptr);
    SetBkMode(item->hDC, oldMode);
    SetTextColor(item->hDC, oldColour);
}

bool IsTextStatic(HWND control) {
    wchar_t className[8] = {};
    GetClassNameW(control, className, 8);
    return lstrcmpiW(className, L"Static") == 0 &&
           (GetWindowLongW(control, GWL_STYLE) & SS_TYPEMASK) != SS_BITMAP;
}

// The book's texts, drawn as their statics draw them (left aligned,
// word-wrapped, no prefix), measured at a width.
TextExtent MeasureStatic(HDC dc, HWND control, int width) {
    const int length = GetWindowTextLengthW(control);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    GetWindowTextW(control, text.data(), length + 1);
    auto font = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
    HGDIOBJ old = SelectObject(dc, font != nullptr ? font : GetStockObject(SYSTEM_FONT));
    RECT rect{0, 0, width, 0};
    DrawTextW(dc, text.c_str(), length, &rect,
              DT_CALCRECT | DT_LEFT | DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX);
    SelectObject(dc, old);
    return {static_cast<int>(rect.right - rect.left), static_cast<int>(rect.bottom - rect.top)};
}

// Texts longer than their one-line fields wrap and the box grows (up to
// twice its width, and the work area), keeping its centre.
void FitAboutTexts(HWND dialog) {
    std::vector<HWND> controls;
    AboutLayoutInput input;
    RECT client{};
    GetClientRect(dialog, &client);
    input.clientWidth = static_cast<int>(client.right);
    input.clientHeight = static_cast<int>(client.bottom);
    for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        RECT rect{};
        GetWindowRect(child, &rect);
        MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
        if (IsTextStatic(child)) {
            input.texts.push_back(controls.size());
        }
        input.controls.push_back({static_cast<int>(rect.left), static_cast<int>(rect.top),
                                  static_cast<int>(rect.right - rect.left),
                                  static_cast<int>(rect.bottom - rect.top)});
        controls.push_back(child);
    }
    RECT window{};
    GetWindowRect(dialog, &window);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(dialog, MONITOR_DEFAULTTONEAREST), &monitor);
    const int frameWidth = static_cast<int>(window.right - window.left) - input.clientWidth;
    input.maxClientWidth =
        std::min(2 * input.clientWidth,
                 static_cast<int>(monitor.rcWork.right - monitor.rcWork.left) - frameWidth);
    HDC dc = GetDC(dialog);
    auto font = reinterpret_cast<HFONT>(SendMessageW(dialog, WM_GETFONT, 0, 0));
    HGDIOBJ old = SelectObject(dc, font != nullptr ? font : GetStockObject(SYSTEM_FONT));
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, old);
    input.lineHeight = metrics.tmHeight;
    const AboutLayout layout = LayOutAbout(input, [&](std::size_t control, int width) {
        return MeasureStatic(dc, controls[control], width);
    });
    ReleaseDC(dialog, dc);
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const LayoutRect& rect = layout.controls[i];
        if (!(rect == input.controls[i])) {
            SetWindowPos(controls[i], nullptr, rect.left, rect.top, rect.width, rect.height,
                         SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
    const int wider = layout.clientWidth - input.clientWidth;
    const int taller = layout.clientHeight - input.clientHeight;
    if (wider > 0 || taller > 0) {
        SetWindowPos(dialog, nullptr, window.left - wider / 2, window.top - taller / 2,
                     window.right - window.left + wider, window.bottom - window.top + taller,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void CloseAboutBox(HWND dialog, int answer) {
    EndDialog(dialog, answer);
    ReleaseScaledPicture(&aboutPicture);
    if (linkFont != nullptr) {
        DeleteObject(linkFont);
        linkFont = nullptr;
    }
}

}  // namespace

INT_PTR CALLBACK AboutDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_DRAWITEM:
            DrawLinkButton(dialog, static_cast<int>(wParam),
                           reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
            return FALSE;
        case WM_INITDIALOG:
            linkFont = SetUpLinkButton(dialog);
            aboutPicture = ScaleDialogPicture(dialog);
            FitAboutTexts(dialog);
            return FALSE;
        case WM_COMMAND:
            switch (LOWORD(wParam)) {
                case IDOK:
                case IDCANCEL:
                    CloseAboutBox(dialog, LOWORD(wParam));
                    return TRUE;
                case AboutLinkButton:
                    OpenPublisherPage(GetDlgItem(dialog, AboutLinkButton));
                    return FALSE;
                default:
                    return FALSE;
            }
        default:
            return FALSE;
    }
}

void ShowAboutBox(HWND owner) {
    DialogBoxParamW(static_cast<HINSTANCE>(appState.instance),
                    MAKEINTRESOURCEW(AboutDialogResource), owner, AboutDialogProc, 0);
}

bool OpenUrl(HWND owner, const wchar_t* address) {
    SHELLEXECUTEINFOW request{};
    request.cbSize = sizeof request;
    request.fMask = SEE_MASK_FLAG_NO_UI;
    request.hwnd = owner;
    request.lpVerb = L"Open";
    request.lpFile = address;
    return ShellExecuteExW(&request) != FALSE;
}

bool OpenPublisherPage(HWND owner) {
    return OpenUrl(owner, Wide(PublisherWebAddress));
}

void CheckForUpdates(HWND owner) {
    const std::u16string address = UpdateAddress(PublisherWebAddress);
    OpenUrl(owner, Wide(address.c_str()));
}

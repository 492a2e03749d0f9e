#include "prefs/about_box_win.h"

#include <shellapi.h>

#include <string>

#include "base/app_state.h"
#include "base/book_constants.h"
#include "base/dialog_picture_win.h"
#include "base/wide_text_win.h"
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

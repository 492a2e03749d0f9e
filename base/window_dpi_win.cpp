#include "base/window_dpi_win.h"

#include "base/dpi_scale.h"

namespace {

using GetDpiForWindowProc = UINT(WINAPI*)(HWND);

// Looked up once: Windows 7 and 8 have no GetDpiForWindow.
GetDpiForWindowProc GetDpiForWindowFunction() {
    static const auto function = reinterpret_cast<GetDpiForWindowProc>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
    return function;
}

std::int32_t ScreenDpi() {
    HDC screen = GetDC(nullptr);
    const int dpi = screen != nullptr ? GetDeviceCaps(screen, LOGPIXELSY) : 0;
    if (screen != nullptr) {
        ReleaseDC(nullptr, screen);
    }
    return dpi;
}

}  // namespace

std::int32_t WindowDpi(HWND window) {
    std::int32_t dpi = 0;
    if (GetDpiForWindowProc function = GetDpiForWindowFunction();
        function != nullptr && window != nullptr) {
        dpi = static_cast<std::int32_t>(function(window));
    }
    if (dpi <= 0) {
        dpi = ScreenDpi();
    }
    return dpi > 0 ? dpi : BaseDpi;
}

std::int32_t ScaleForWindow(HWND window, std::int32_t pixels) {
    return ScaleForDpi(pixels, WindowDpi(window));
}

HBITMAP StretchedBitmapForDpi(HBITMAP bitmap, std::int32_t dpi) {
    BITMAP info{};
    if (bitmap == nullptr || dpi == BaseDpi || GetObjectW(bitmap, sizeof info, &info) == 0) {
        return nullptr;
    }
    const int width = ScaleForDpi(info.bmWidth, dpi);
    const int height = ScaleForDpi(info.bmHeight, dpi);
    const bool monochrome = info.bmBitsPixel == 1;
    HDC screen = GetDC(nullptr);
    HDC source = CreateCompatibleDC(screen);
    HDC target = CreateCompatibleDC(screen);
    HBITMAP copy = nullptr;
    if (source != nullptr && target != nullptr && width > 0 && height > 0) {
        copy = monochrome ? CreateBitmap(width, height, 1, 1, nullptr)
                          : CreateCompatibleBitmap(screen, width, height);
    }
    if (copy != nullptr) {
        HGDIOBJ oldSource = SelectObject(source, bitmap);
        HGDIOBJ oldTarget = SelectObject(target, copy);
        SetStretchBltMode(target, monochrome ? COLORONCOLOR : HALFTONE);
        SetBrushOrgEx(target, 0, 0, nullptr);
        StretchBlt(target, 0, 0, width, height, source, 0, 0, info.bmWidth, info.bmHeight, SRCCOPY);
        SelectObject(target, oldTarget);
        SelectObject(source, oldSource);
    }
    if (target != nullptr) {
        DeleteDC(target);
    }
    if (source != nullptr) {
        DeleteDC(source);
    }
    ReleaseDC(nullptr, screen);
    return copy;
}

bool ReadDpiChange(WPARAM wParam, LPARAM lParam, std::int32_t* dpi, RECT* suggested) {
    const auto* given = reinterpret_cast<const RECT*>(lParam);
    if (given == nullptr) {
        return false;
    }
    const RECT rect = *given;
    const std::int32_t newDpi = HIWORD(wParam);
    if (!IsTakeableDpiChange(newDpi, rect.left, rect.top, rect.right, rect.bottom) ||
        MonitorFromRect(&rect, MONITOR_DEFAULTTONULL) == nullptr) {
        return false;
    }
    *dpi = newDpi;
    *suggested = rect;
    return true;
}

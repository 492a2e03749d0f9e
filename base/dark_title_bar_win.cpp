#include "base/dark_title_bar_win.h"

namespace {

using DwmSetWindowAttributeProc = HRESULT(WINAPI*)(HWND, DWORD, LPCVOID, DWORD);

// Looked up once, from the system folder only; dwmapi.dll stays loaded for
// the run. The reader links nothing of it, so a system without it starts.
DwmSetWindowAttributeProc SetWindowAttributeFunction() {
    static const DwmSetWindowAttributeProc function = [] {
        HMODULE dwm = LoadLibraryExW(L"dwmapi.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
        if (dwm == nullptr) {
            return static_cast<DwmSetWindowAttributeProc>(nullptr);
        }
        return reinterpret_cast<DwmSetWindowAttributeProc>(
            reinterpret_cast<void*>(GetProcAddress(dwm, "DwmSetWindowAttribute")));
    }();
    return function;
}

}  // namespace

bool AskDarkTitleBar(HWND window, bool dark) {
    const DwmSetWindowAttributeProc set = SetWindowAttributeFunction();
    if (set == nullptr || window == nullptr) {
        return false;
    }
    const BOOL value = dark ? TRUE : FALSE;
    if (SUCCEEDED(set(window, ImmersiveDarkModeAttribute, &value, sizeof value))) {
        return true;
    }
    return SUCCEEDED(set(window, ImmersiveDarkModeAttributeBefore20H1, &value, sizeof value));
}

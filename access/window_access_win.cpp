#include "access/window_access_win.h"

#include <commctrl.h>

namespace {

constexpr UINT_PTR AccessSubclassId = 0xACC5;

LRESULT CALLBACK AccessSubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                    UINT_PTR, DWORD_PTR data) {
    const auto* access = reinterpret_cast<const WindowAccess*>(data);
    if (message == WM_GETOBJECT) {
        const LRESULT answer = AnswerAccessibleRequest(window, wParam, lParam, access->source);
        if (answer != 0) {
            return answer;
        }
        return DefSubclassProc(window, message, wParam, lParam);
    }
    if (message == WM_NCDESTROY) {
        ReleaseAccessibleObject(window);
        RemoveWindowSubclass(window, AccessSubclassProc, AccessSubclassId);
        return DefSubclassProc(window, message, wParam, lParam);
    }
    const LRESULT result = DefSubclassProc(window, message, wParam, lParam);
    if (access->afterMessage != nullptr && message != WM_DESTROY && IsWindow(window)) {
        access->afterMessage(window);
    }
    return result;
}

}  // namespace

bool ServeAccessible(HWND window, const WindowAccess* access) {
    return window != nullptr && access != nullptr &&
           SetWindowSubclass(window, AccessSubclassProc, AccessSubclassId,
                             reinterpret_cast<DWORD_PTR>(access)) != FALSE;
}

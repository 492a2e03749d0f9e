#include "access/keyboard_access_win.h"

#include "access/keyboard_model.h"
#include "access/window_access_win.h"
#include "search/hebrew_keys.h"
#include "search/search_dialog_win.h"

namespace {

AccessTree DescribePicture(HWND picture) {
    RECT client{};
    GetClientRect(picture, &client);
    return DescribeKeyboard(client.right - client.left, client.bottom - client.top);
}

void PressKey(HWND picture, int child) {
    const int key = KeyOfChild(child);
    if (key != NoKeyboardKey) {
        InsertKeyboardKey(GetParent(picture), key);
    }
}

constexpr WindowAccess KeyboardAccess{{DescribePicture, PressKey}, nullptr};

bool IsPicture(HWND child) {
    wchar_t className[8] = {};
    GetClassNameW(child, className, 8);
    return lstrcmpiW(className, L"Static") == 0 &&
           (GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_BITMAP;
}

}  // namespace

void ServeKeyboardAccess(HWND dialog) {
    for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        if (IsPicture(child)) {
            ServeAccessible(child, &KeyboardAccess);
            return;
        }
    }
}

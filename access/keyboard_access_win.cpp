#include "access/keyboard_access_win.h"

#include "access/keyboard_model.h"
#include "access/window_access_win.h"
#include "base/dialog_picture_win.h"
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

}  // namespace

void ServeKeyboardAccess(HWND dialog) {
    if (HWND picture = FindPictureControl(dialog)) {
        ServeAccessible(picture, &KeyboardAccess);
    }
}

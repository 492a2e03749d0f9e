#include "base/dialog_picture_win.h"

#include "base/window_dpi_win.h"

HWND FindPictureControl(HWND dialog) {
    for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        wchar_t className[8] = {};
        GetClassNameW(child, className, 8);
        if (lstrcmpiW(className, L"Static") == 0 &&
            (GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_BITMAP) {
            return child;
        }
    }
    return nullptr;
}

ScaledPicture ScaleDialogPicture(HWND dialog) {
    ScaledPicture picture{FindPictureControl(dialog), nullptr, nullptr};
    if (picture.control == nullptr) {
        return picture;
    }
    picture.own =
        reinterpret_cast<HBITMAP>(SendMessageW(picture.control, STM_GETIMAGE, IMAGE_BITMAP, 0));
    picture.shown = StretchedBitmapForDpi(picture.own, WindowDpi(dialog));
    if (picture.shown != nullptr) {
        SendMessageW(picture.control, STM_SETIMAGE, IMAGE_BITMAP,
                     reinterpret_cast<LPARAM>(picture.shown));
    }
    return picture;
}

void ReleaseScaledPicture(ScaledPicture* picture) {
    if (picture->shown != nullptr) {
        if (IsWindow(picture->control)) {
            SendMessageW(picture->control, STM_SETIMAGE, IMAGE_BITMAP,
                         reinterpret_cast<LPARAM>(picture->own));
        }
        DeleteObject(picture->shown);
    }
    *picture = ScaledPicture{};
}

// A dialog's picture (an SS_BITMAP static, drawn at 96 DPI) shown at the
// dialog's own DPI: the control shows a stretched copy and sizes itself to it.
#pragma once

#include <windows.h>

struct ScaledPicture {
    HWND control;   // null when the dialog has no picture
    HBITMAP shown;  // the stretched copy, null at 96 DPI
    HBITMAP own;    // the picture the control was made with
};

// The dialog's first SS_BITMAP static, or null.
HWND FindPictureControl(HWND dialog);

// Gives the dialog's picture its size at the dialog's DPI.
ScaledPicture ScaleDialogPicture(HWND dialog);

// Gives the control its own picture back and deletes the copy.
void ReleaseScaledPicture(ScaledPicture* picture);

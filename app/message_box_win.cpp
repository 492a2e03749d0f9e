#include "app/message_box_win.h"

#include <windows.h>

static_assert(sizeof(wchar_t) == sizeof(char16_t), "UTF-16 text is shared with Win32 as is");

int Win32MessagePresenter::Show(WindowHandle owner, const char16_t* text, const char16_t* caption,
                                std::uint32_t style) {
    return MessageBoxW(static_cast<HWND>(owner), reinterpret_cast<const wchar_t*>(text),
                       reinterpret_cast<const wchar_t*>(caption), style);
}

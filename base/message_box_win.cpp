#include "base/message_box_win.h"

#include <windows.h>

#include "base/wide_text_win.h"

int Win32MessagePresenter::Show(WindowHandle owner, const char16_t* text, const char16_t* caption,
                                std::uint32_t style) {
    return MessageBoxW(static_cast<HWND>(owner), Wide(text), Wide(caption), style);
}

// The core's UTF-16 text (char16_t) handed to Win32 calls (wchar_t).
#pragma once

static_assert(sizeof(wchar_t) == sizeof(char16_t), "UTF-16 text is shared with Win32 as is");

inline const wchar_t* Wide(const char16_t* text) {
    return reinterpret_cast<const wchar_t*>(text);
}

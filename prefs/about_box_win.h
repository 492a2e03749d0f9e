// Dialog 103, the About box with its link to the publisher's site, and the
// update check; both hand a web address to the Windows shell. The box shows
// the book's own texts, made room for when they are longer than their fields.
#pragma once

#include <windows.h>

inline constexpr int AboutDialogResource = 103;
inline constexpr int AboutPictureResource = 113;
inline constexpr int AboutLinkButton = 1025;

INT_PTR CALLBACK AboutDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// The About box, modal over `owner`.
void ShowAboutBox(HWND owner);

// Opens `address` with the shell's "Open" verb, asking for no error box of
// its own; the ShellExecuteExW result.
bool OpenUrl(HWND owner, const wchar_t* address);

// The publisher's site, with `owner` (the link button) as the owner window.
bool OpenPublisherPage(HWND owner);

// The update page for this product and version.
void CheckForUpdates(HWND owner);

// The highlight commands of the text's right-click menu and the note dialog.
#pragma once

#include <windows.h>

#include <string>

// Appends the highlight items to the right-click menu that Copy and Append
// open over a selection; `lParam` is WM_CONTEXTMENU's.
void AddHighlightItems(HMENU menu, HWND window, LPARAM lParam);

// WM_CONTEXTMENU without a selection: over a highlight, a menu of its own
// (Remove Highlight, Edit Note...). True when one was shown.
bool ShowHighlightMenu(HWND window, LPARAM lParam);

// WM_COMMAND of a highlight command: true when it was one.
bool RunHighlightCommand(HWND window, int command);

// A double click on a highlight, or a click on a note's margin mark, opens
// the note (`markOnly`: only the mark counts). True when it did.
bool OpenNoteAt(HWND window, LPARAM lParam, bool markOnly);

// The modal note dialog over `owner`, the passage shown above the note;
// true with OK (or Ctrl+Return), *note holding the text.
bool RunNoteDialog(HWND owner, const std::u16string& passage, std::u16string* note);

// The main window: its procedure, commands, painting and scroll bar.
#pragma once

#include <windows.h>

struct TextView;

// PaintMain flags: clear the client area below the toolbar; draw the view.
inline constexpr unsigned PaintClear = 0x100;
inline constexpr unsigned PaintDraw = 0x1;
inline constexpr unsigned PaintClearAndDraw = 0x1FF;

LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Performs a command: 0 when the identifier was handled, 1 otherwise.
int RunCommand(HWND window, int command);

// With PaintClear fills the client area below the toolbar with white; with
// PaintDraw draws the screen view (clearing it too with PaintClear). Without
// a device context the work is bracketed by BeginPaint and EndPaint.
void PaintMain(HDC dc, HWND window, unsigned flags);

// PaintMain on the window's own device context (the main window when null),
// then UpdateScrollBar.
void RepaintNow(HWND window, unsigned flags);

// The vertical scroll bar shows 0..maxTopRow at topRow; nothing without a
// scroll bar.
void UpdateScrollBar(HWND window);

// Pages the view on a click at (x, y): 1 when it paged, else 0.
int ClickPage(HWND window, TextView* view, int x, int y, int redraw);

// The last command identifier RunCommand received (0: none yet).
int LastCommandRun();

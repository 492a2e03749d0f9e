// The screen's painting, its scroll bar and its click paging: what every
// part of the shell that changes the screen view calls to show the change.
#pragma once

#include <windows.h>

struct TextView;

// PaintMain flags: clear the client area below the toolbar; draw the view.
inline constexpr unsigned PaintClear = 0x100;
inline constexpr unsigned PaintDraw = 0x1;
inline constexpr unsigned PaintClearAndDraw = 0x1FF;

// With PaintClear fills the client area below the toolbar with the page's
// colour (the screen view's theme); with PaintDraw draws the screen view
// (clearing it too with PaintClear). Without a device context the work is
// bracketed by BeginPaint and EndPaint.
void PaintMain(HDC dc, HWND window, unsigned flags);

// PaintMain on the window's own device context (the main window when null),
// then UpdateScrollBar.
void RepaintNow(HWND window, unsigned flags);

// The vertical scroll bar shows 0..maxTopRow at topRow; nothing without a
// scroll bar. The status bar shows the same place.
void UpdateScrollBar(HWND window);

// Pages the view on a click at (x, y): 1 when it paged, else 0.
int ClickPage(HWND window, TextView* view, int x, int y, int redraw);

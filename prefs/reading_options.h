// The reading options of the View menu that are kept between runs: the
// zoomed reading size, whether the status bar is shown and whether the
// keyboard's caret is. Each is written
// as soon as it changes; a stored value that is not one of them falls back
// to its default and is written again.
#pragma once

#include <cstdint>

#include "base/app_state.h"

// Settings key values: REG_DWORD points (as "FontSize"), 0 for none; and
// REG_DWORD 1 or 0.
inline constexpr char16_t ZoomSizeValue[] = u"ZoomSize";
inline constexpr char16_t StatusBarValue[] = u"StatusBar";
inline constexpr char16_t CaretBrowsingValue[] = u"CaretBrowsing";

// Whether `size` is one of the font dialog's standard sizes.
bool IsStandardSize(std::int32_t size);

// The standard size after (`direction` > 0) or before `shown`; `shown`
// itself at the end of the list or for a direction of 0. A size between
// two standard ones steps to the nearer of them in that direction.
std::int32_t SteppedSize(std::int32_t shown, int direction);

// The size the screen shows: the zoomed one, else the chosen one, else the
// default size (DefaultPointSize).
std::int32_t ShownReadingSize(std::int32_t chosenSize, std::int32_t zoomSize);

// Reads appState.reading.zoomSize, statusBarShown and caretBrowsing from
// the store.
void LoadReadingOptions();

// Sets and writes the zoom (0: the chosen size) or the status bar's state.
void StoreZoomSize(std::int32_t size);
void StoreStatusBarShown(bool shown);
void StoreCaretBrowsing(bool on);

// Where a search step starts in the screen view's article, and scrolling a
// hit's line to the top.
#pragma once

#include <cstdint>

struct TextView;

// A limit that lies beyond every record: the current article yields nothing.
inline constexpr std::uint32_t LimitBeyondText = 0xFFFFFFFF;

// The limit for FindInText in the view's article: the top line's
// reading-order first character when the reader has scrolled away from the
// previous hit (or there is none), otherwise just after that hit.
std::uint32_t SearchStart(const TextView& view);

// Makes the line that holds `offset` (its end included) the top row, or as
// high as maxTopRow allows: 1. 0 when no line holds it (topRow unchanged).
int ScrollToOffset(TextView* view, std::uint32_t offset);

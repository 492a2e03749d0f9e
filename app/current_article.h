// The article on screen: the one place where Settings::currentArticle changes.
#pragma once

#include <cstdint>

// With a non-zero number different from currentArticle: stores it and sets
// lastPosition to 0. With 0: a currentArticle of 0 becomes 1 (lastPosition 0).
void SetCurrentArticle(std::uint16_t article);

// The article `delta` places from `current`, wrapping: above the last goes
// to the first, below the first to the last.
std::uint16_t SteppedArticle(std::uint16_t current, int delta);

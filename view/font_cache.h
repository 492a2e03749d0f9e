// The per-view font cache: one font per style key, created on first use.
#pragma once

#include <cstdint>

#include "view/drawing_surface.h"
#include "view/page_theme.h"

struct FontCacheEntry;
struct TextView;

// Bits of the flags passed to font selection; the key is flags & FontKeyBits.
inline constexpr std::uint32_t StyleTiny = 0x1000;
inline constexpr std::uint32_t SelectWithColour = 0x100;
inline constexpr std::uint32_t FontKeyBits = 0x101F;

// Character height in points for a key, from the chosen point size (0:
// none stored; the small and large styles keep their own sizes for it).
std::int32_t StylePointSize(std::uint32_t key, std::int32_t pointSize);
// Weight for a key: 700 with StyleBold, else 400.
std::int32_t StyleWeight(std::uint32_t key);
// Text colour for a key in a theme: the small colour for small (Light's
// navy), the large bold one for large bold (blue), else the body's (black).
Colour StyleColour(std::uint32_t key, const PageTheme& theme = LightTheme);

// Creates the font for `key` with the view's settings on its surface.
FontHandle CreateStyleFont(TextView* view, std::uint32_t key);

// Selects the font for flags & FontKeyBits (creating it on a miss), sets the
// text colour of the view's theme with SelectWithColour, and returns the
// font selected before; null without a view.
FontHandle SelectStyleFont(TextView* view, std::uint32_t flags);

// Re-creates the font of every entry under its key.
void RecreateCachedFonts(TextView* view);
// Deletes every font and every entry.
void ReleaseFontCache(TextView* view);
// The same for any list of cached fonts made on `dc` (the chooser keeps one
// too); the list is empty afterwards.
void ReleaseFontList(FontCacheEntry** list, DrawingSurface* dc);

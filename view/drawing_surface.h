// What the text view needs from a device: fonts, measuring and a few drawing
// calls, in the core's own terms. The Win32 surface wraps a device context
// (view/gdi_surface_win.h); tests use one with fixed character widths that
// records every call.
#pragma once

#include <cstdint>

#include "base/app_state.h"

// Opaque font object of a surface; null means none.
using FontHandle = void*;

// 0x00BBGGRR, as a Windows COLORREF.
using Colour = std::uint32_t;
constexpr Colour Rgb(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    return static_cast<Colour>(red) | (static_cast<Colour>(green) << 8) |
           (static_cast<Colour>(blue) << 16);
}
inline constexpr Colour ColourBlack = Rgb(0, 0, 0);
inline constexpr Colour ColourWhite = Rgb(255, 255, 255);
inline constexpr Colour ColourNavy = Rgb(0, 0, 128);
inline constexpr Colour ColourBlue = Rgb(0, 0, 255);
inline constexpr Colour ColourRed = Rgb(255, 0, 0);
inline constexpr Colour ColourYellow = Rgb(255, 255, 0);

struct SurfaceRect {
    std::int32_t left;
    std::int32_t top;
    std::int32_t right;
    std::int32_t bottom;
};

struct TextSize {
    std::int32_t cx;
    std::int32_t cy;
};

// The metrics of the selected font that the layout reads.
struct FontMetrics {
    std::int32_t height;        // tmHeight
    std::int32_t maxCharWidth;  // tmMaxCharWidth
};

// A font as the view asks for it: the face, a character height in device
// pixels (negative, as lfHeight) and a weight (400 or 700).
struct FontRequest {
    const char16_t* faceName;  // zero-terminated, may be empty
    std::int32_t height;
    std::int32_t weight;
};

class DrawingSurface {
  public:
    virtual ~DrawingSurface() = default;

    // Vertical resolution in pixels per inch (GetDeviceCaps LOGPIXELSY).
    virtual std::int32_t PixelsPerInchY() = 0;

    virtual FontHandle MakeFont(const FontRequest& request) = 0;
    virtual void FreeFont(FontHandle font) = 0;
    // Selects a font and returns the one selected before; null changes
    // nothing and returns null.
    virtual FontHandle SelectFont(FontHandle font) = 0;
    virtual FontMetrics Metrics() = 0;

    // How many of the first `count` characters fit within `widthLimit`
    // (GetTextExtentExPointW's fit) and the extent of all `count`.
    virtual TextSize ExtentFit(const char16_t* text, std::int32_t count, std::int32_t widthLimit,
                               std::int32_t* fit) = 0;
    // Extent of exactly `count` characters (GetTextExtentPoint32W).
    virtual TextSize Extent(const char16_t* text, std::int32_t count) = 0;
    // The partial extents of the text as it is drawn: extents[i] is the
    // extent of its first i + 1 characters (GetTextExtentExPointW's array).
    virtual void PartialExtents(const char16_t* text, std::int32_t count,
                                std::int32_t* extents) = 0;

    // Text in its reading order, shaped by the system's complex-script engine
    // as one run of a paragraph in the given direction (right to left: bidi
    // level 1), with font fallback. `widths[i]` is the width of unit i as
    // shaped; a cluster's units together have the cluster's width (which of
    // them carries it is the surface's affair).
    virtual void ShapedWidths(const char16_t* text, std::int32_t count, bool rightToLeft,
                              std::int32_t* widths) = 0;
    // Where each unit of such a run stands, drawn from x = 0: edges[2i] and
    // edges[2i + 1] are the left and right of unit i (a mark's may be empty
    // or its letter's).
    virtual void ShapedEdges(const char16_t* text, std::int32_t count, bool rightToLeft,
                             std::int32_t* edges) = 0;
    // Draws such a run, its left edge at x and its top at y, clipped to `clip`.
    virtual void DrawShaped(const char16_t* text, std::int32_t count, bool rightToLeft,
                            std::int32_t x, std::int32_t y, const SurfaceRect& clip) = 0;

    // Draws `count` characters in the order given, centred in `box` both ways
    // and clipped to it, on an opaque cell of the background colour.
    virtual void DrawCell(const char16_t* text, std::int32_t count, const SurfaceRect& box) = 0;
    // Text drawn over what is there, without a cell (the colour of a
    // highlight filled under it): its left edge at x, its top at y, in the
    // order given, clipped to `clip`. Where DrawCell would put the text it
    // draws exactly the same glyphs.
    virtual void DrawTextOver(const char16_t* text, std::int32_t count, std::int32_t x,
                              std::int32_t y, const SurfaceRect& clip) = 0;
    // Fills an area with a solid colour.
    virtual void FillArea(const SurfaceRect& area, Colour colour) = 0;
    // A bar one pixel high from (x, y), `width` pixels long (a rule: black
    // in the Light theme).
    virtual void DrawBar(std::int32_t x, std::int32_t y, std::int32_t width, Colour colour) = 0;
    // A one-pixel outline just inside `box`.
    virtual void DrawFrame(const SurfaceRect& box, Colour colour) = 0;
    // Copies the top-left `sourceWidth` x `sourceHeight` pixels of a bitmap
    // stretched to `width` x `height` at (x, y) (StretchBlt, SRCCOPY); a null
    // bitmap, or no memory context for it, draws nothing.
    virtual void DrawBitmap(BitmapHandle bitmap, std::int32_t x, std::int32_t y, std::int32_t width,
                            std::int32_t height, std::int32_t sourceWidth,
                            std::int32_t sourceHeight) = 0;

    virtual Colour TextColour() = 0;
    // Both setters return the previous colour.
    virtual Colour SetTextColour(Colour colour) = 0;
    virtual Colour BackgroundColour() = 0;
    virtual Colour SetBackgroundColour(Colour colour) = 0;
};

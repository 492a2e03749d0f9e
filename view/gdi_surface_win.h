// The drawing surface on a GDI device context (screen, bitmap or printer).
#pragma once

#include <windows.h>

#include "view/drawing_surface.h"

class GdiSurface : public DrawingSurface {
  public:
    // The context stays the caller's; the surface never releases it. A
    // window's context is given the window's own DPI (a per-monitor DPI that
    // the context's LOGPIXELSY does not know); 0 keeps the context's.
    explicit GdiSurface(HDC dc, std::int32_t dpi = 0) : dc_(dc), dpi_(dpi) {}

    HDC dc() const { return dc_; }
    void SetDpi(std::int32_t dpi) { dpi_ = dpi; }

    std::int32_t PixelsPerInchY() override;
    FontHandle MakeFont(const FontRequest& request) override;
    void FreeFont(FontHandle font) override;
    FontHandle SelectFont(FontHandle font) override;
    FontMetrics Metrics() override;
    TextSize ExtentFit(const char16_t* text, std::int32_t count, std::int32_t widthLimit,
                       std::int32_t* fit) override;
    TextSize Extent(const char16_t* text, std::int32_t count) override;
    void PartialExtents(const char16_t* text, std::int32_t count, std::int32_t* extents) override;
    void ShapedWidths(const char16_t* text, std::int32_t count, bool rightToLeft,
                      std::int32_t* widths) override;
    void ShapedEdges(const char16_t* text, std::int32_t count, bool rightToLeft,
                     std::int32_t* edges) override;
    void DrawShaped(const char16_t* text, std::int32_t count, bool rightToLeft, std::int32_t x,
                    std::int32_t y, const SurfaceRect& clip) override;
    void DrawCell(const char16_t* text, std::int32_t count, const SurfaceRect& box) override;
    void DrawTextOver(const char16_t* text, std::int32_t count, std::int32_t x, std::int32_t y,
                      const SurfaceRect& clip) override;
    void FillArea(const SurfaceRect& area, Colour colour) override;
    void DrawBar(std::int32_t x, std::int32_t y, std::int32_t width, Colour colour) override;
    void DrawFrame(const SurfaceRect& box, Colour colour) override;
    void DrawBitmap(BitmapHandle bitmap, std::int32_t x, std::int32_t y, std::int32_t width,
                    std::int32_t height, std::int32_t sourceWidth,
                    std::int32_t sourceHeight) override;
    Colour TextColour() override;
    Colour SetTextColour(Colour colour) override;
    Colour BackgroundColour() override;
    Colour SetBackgroundColour(Colour colour) override;

  private:
    HDC dc_;
    std::int32_t dpi_;
};

// The LOGFONTW that MakeFont asks for: the face, the height, the weight and
// DEFAULT_CHARSET, so that a face with only a Hebrew character set (every
// Culmus face) is really used rather than replaced by the font mapper.
LOGFONTW StyleLogFont(const FontRequest& request);

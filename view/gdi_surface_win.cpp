#include "view/gdi_surface_win.h"

#include <algorithm>
#include <cwchar>
#include <limits>

#include "base/wide_text_win.h"

namespace {

RECT ToRect(const SurfaceRect& r) {
    return RECT{r.left, r.top, r.right, r.bottom};
}

void FillWith(HDC dc, const RECT& rect, Colour colour) {
    if (colour == ColourWhite || colour == ColourBlack) {
        FillRect(
            dc, &rect,
            static_cast<HBRUSH>(GetStockObject(colour == ColourWhite ? WHITE_BRUSH : BLACK_BRUSH)));
        return;
    }
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
}

}  // namespace

LOGFONTW StyleLogFont(const FontRequest& request) {
    LOGFONTW font{};
    font.lfHeight = request.height;
    font.lfWeight = request.weight;
    font.lfCharSet = DEFAULT_CHARSET;
    if (request.faceName != nullptr) {
        std::wcsncpy(font.lfFaceName, Wide(request.faceName), LF_FACESIZE - 1);
    }
    return font;
}

std::int32_t GdiSurface::PixelsPerInchY() {
    return dpi_ > 0 ? dpi_ : GetDeviceCaps(dc_, LOGPIXELSY);
}

FontHandle GdiSurface::MakeFont(const FontRequest& request) {
    const LOGFONTW font = StyleLogFont(request);
    return CreateFontIndirectW(&font);
}

void GdiSurface::FreeFont(FontHandle font) {
    DeleteObject(static_cast<HFONT>(font));
}

FontHandle GdiSurface::SelectFont(FontHandle font) {
    if (font == nullptr) {
        return nullptr;
    }
    return SelectObject(dc_, static_cast<HFONT>(font));
}

FontMetrics GdiSurface::Metrics() {
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc_, &metrics);
    return FontMetrics{metrics.tmHeight, metrics.tmMaxCharWidth};
}

TextSize GdiSurface::ExtentFit(const char16_t* text, std::int32_t count, std::int32_t widthLimit,
                               std::int32_t* fit) {
    SIZE size{};
    INT fitting = 0;
    GetTextExtentExPointW(dc_, Wide(text), count, widthLimit, &fitting, nullptr, &size);
    *fit = fitting;
    return TextSize{size.cx, size.cy};
}

TextSize GdiSurface::Extent(const char16_t* text, std::int32_t count) {
    SIZE size{};
    GetTextExtentPoint32W(dc_, Wide(text), count, &size);
    return TextSize{size.cx, size.cy};
}

void GdiSurface::PartialExtents(const char16_t* text, std::int32_t count, std::int32_t* extents) {
    if (count <= 0) {
        return;
    }
    static_assert(sizeof(INT) == sizeof(std::int32_t));
    SIZE size{};
    INT fitting = 0;
    std::fill(extents, extents + count, 0);
    GetTextExtentExPointW(dc_, Wide(text), count, std::numeric_limits<INT>::max(), &fitting,
                          reinterpret_cast<INT*>(extents), &size);
}

// Looks exactly like DrawTextW with DT_CENTER | DT_VCENTER | DT_SINGLELINE |
// DT_NOPREFIX: centred both ways, clipped to the box, the text's cell filled
// with the background colour. ETO_IGNORELANGUAGE keeps the glyphs in the
// order given: stored visual-order Hebrew must not be reordered again.
void GdiSurface::DrawCell(const char16_t* text, std::int32_t count, const SurfaceRect& box) {
    if (count <= 0) {
        return;
    }
    SIZE size{};
    GetTextExtentPoint32W(dc_, Wide(text), count, &size);
    // DrawTextW's own rounding of the centred position.
    const int x = (box.left + box.right - size.cx) / 2;
    const int y = box.top + (box.bottom - box.top) / 2 - size.cy / 2;
    const RECT clip = ToRect(box);
    ExtTextOutW(dc_, x, y, ETO_CLIPPED | ETO_IGNORELANGUAGE, &clip, Wide(text),
                static_cast<UINT>(count), nullptr);
}

void GdiSurface::FillArea(const SurfaceRect& area, Colour colour) {
    FillWith(dc_, ToRect(area), colour);
}

void GdiSurface::DrawBar(std::int32_t x, std::int32_t y, std::int32_t width, Colour colour) {
    if (width <= 0) {
        return;
    }
    FillWith(dc_, RECT{x, y, x + width, y + 1}, colour);
}

void GdiSurface::DrawFrame(const SurfaceRect& box, Colour colour) {
    const RECT rect = ToRect(box);
    HBRUSH brush = CreateSolidBrush(colour);
    FrameRect(dc_, &rect, brush);
    DeleteObject(brush);
}

void GdiSurface::DrawBitmap(BitmapHandle bitmap, std::int32_t x, std::int32_t y, std::int32_t width,
                            std::int32_t height, std::int32_t sourceWidth,
                            std::int32_t sourceHeight) {
    if (bitmap == nullptr) {
        return;
    }
    HDC memory = CreateCompatibleDC(dc_);
    if (memory == nullptr) {
        return;
    }
    HGDIOBJ previous = SelectObject(memory, static_cast<HBITMAP>(bitmap));
    StretchBlt(dc_, x, y, width, height, memory, 0, 0, sourceWidth, sourceHeight, SRCCOPY);
    SelectObject(memory, previous);
    DeleteDC(memory);
}

Colour GdiSurface::TextColour() {
    return GetTextColor(dc_);
}
Colour GdiSurface::SetTextColour(Colour colour) {
    return SetTextColor(dc_, colour);
}
Colour GdiSurface::BackgroundColour() {
    return GetBkColor(dc_);
}
Colour GdiSurface::SetBackgroundColour(Colour colour) {
    return SetBkColor(dc_, colour);
}

#include "view/gdi_surface_win.h"

#include <algorithm>
#include <cwchar>
#include <limits>

#include <usp10.h>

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
    // An opaque empty text fills as a brush would, without making one: a
    // paint fills a highlight's colour under every marked run.
    const COLORREF previous = SetBkColor(dc, colour);
    ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
    SetBkColor(dc, previous);
}

// Uniscribe's analysis of one run: glyphs (for drawing), the paragraph's
// direction with the bidi algorithm at level 1 for right to left, and font
// fallback for scripts the face lacks. Null when it fails.
SCRIPT_STRING_ANALYSIS AnalyseRun(HDC dc, const char16_t* text, std::int32_t count,
                                  bool rightToLeft) {
    SCRIPT_CONTROL control{};
    SCRIPT_STATE state{};
    state.uBidiLevel = rightToLeft ? 1 : 0;
    const DWORD flags = SSA_GLYPHS | SSA_FALLBACK | (rightToLeft ? SSA_RTL : 0);
    SCRIPT_STRING_ANALYSIS analysis = nullptr;
    const int glyphs = count * 3 / 2 + 16;  // Uniscribe's own advice
    if (FAILED(ScriptStringAnalyse(dc, Wide(text), count, glyphs, -1, flags, 0, &control, &state,
                                   nullptr, nullptr, nullptr, &analysis))) {
        return nullptr;
    }
    return analysis;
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

// Each unit's width is the distance between its two edges: Wine's
// ScriptStringGetLogicalWidths gives marks widths that the drawn run does not
// have, while its caret positions are those of the glyphs as placed.
void GdiSurface::ShapedWidths(const char16_t* text, std::int32_t count, bool rightToLeft,
                              std::int32_t* widths) {
    if (count <= 0) {
        return;
    }
    SCRIPT_STRING_ANALYSIS analysis = AnalyseRun(dc_, text, count, rightToLeft);
    if (analysis == nullptr) {
        // Unshaped, each unit on its own: still a width for every cluster.
        for (std::int32_t i = 0; i < count; ++i) {
            widths[i] = Extent(text + i, 1).cx;
        }
        return;
    }
    for (std::int32_t i = 0; i < count; ++i) {
        int leading = 0;
        int trailing = 0;
        ScriptStringCPtoX(analysis, i, FALSE, &leading);
        ScriptStringCPtoX(analysis, i, TRUE, &trailing);
        widths[i] = trailing > leading ? trailing - leading : leading - trailing;
    }
    ScriptStringFree(&analysis);
}

void GdiSurface::ShapedEdges(const char16_t* text, std::int32_t count, bool rightToLeft,
                             std::int32_t* edges) {
    if (count <= 0) {
        return;
    }
    SCRIPT_STRING_ANALYSIS analysis = AnalyseRun(dc_, text, count, rightToLeft);
    for (std::int32_t i = 0; i < count; ++i) {
        int leading = 0;
        int trailing = 0;
        if (analysis != nullptr) {
            ScriptStringCPtoX(analysis, i, FALSE, &leading);
            ScriptStringCPtoX(analysis, i, TRUE, &trailing);
        }
        edges[2 * i] = std::min(leading, trailing);
        edges[2 * i + 1] = std::max(leading, trailing);
    }
    if (analysis != nullptr) {
        ScriptStringFree(&analysis);
    }
}

void GdiSurface::DrawShaped(const char16_t* text, std::int32_t count, bool rightToLeft,
                            std::int32_t x, std::int32_t y, const SurfaceRect& clip) {
    if (count <= 0) {
        return;
    }
    SCRIPT_STRING_ANALYSIS analysis = AnalyseRun(dc_, text, count, rightToLeft);
    if (analysis == nullptr) {
        return;
    }
    const RECT rect = ToRect(clip);
    ScriptStringOut(analysis, x, y, ETO_CLIPPED, &rect, 0, 0, FALSE);
    ScriptStringFree(&analysis);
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

void GdiSurface::DrawTextOver(const char16_t* text, std::int32_t count, std::int32_t x,
                              std::int32_t y, const SurfaceRect& clip) {
    if (count <= 0) {
        return;
    }
    const int previous = SetBkMode(dc_, TRANSPARENT);
    const RECT rect = ToRect(clip);
    ExtTextOutW(dc_, x, y, ETO_CLIPPED | ETO_IGNORELANGUAGE, &rect, Wide(text),
                static_cast<UINT>(count), nullptr);
    SetBkMode(dc_, previous);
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

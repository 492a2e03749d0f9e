#include "view/display_converter.h"
#include "view/render.h"

void DrawCell(DrawingSurface* dc, const std::uint8_t* bytes, std::int32_t count, std::int32_t x,
              std::int32_t y, std::int32_t width, std::int32_t height) {
    if (dc == nullptr) {
        return;
    }
    std::int32_t converted = 0;
    const char16_t* text = ToDisplayText(bytes, &displayConverter, count, &converted);
    if (text == nullptr) {
        return;
    }
    dc->DrawCell(text, converted, SurfaceRect{x, y, x + width, y + height});
}

void DrawCellColoured(DrawingSurface* dc, const std::uint8_t* bytes, std::int32_t count,
                      std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                      Colour text, Colour background) {
    if (dc == nullptr) {
        return;
    }
    const Colour previousText = dc->SetTextColour(text);
    const Colour previousBackground = dc->SetBackgroundColour(background);
    DrawCell(dc, bytes, count, x, y, width, height);
    dc->SetTextColour(previousText);
    dc->SetBackgroundColour(previousBackground);
}

void FillArea(DrawingSurface* dc, std::int32_t left, std::int32_t top, std::int32_t width,
              std::int32_t height, Colour colour) {
    if (dc == nullptr) {
        return;
    }
    dc->FillArea(SurfaceRect{left, top, left + width, top + height}, colour);
}

// A white 32-bit top-down DIB section selected into a memory device context,
// for drawing with GDI and reading the pixels back.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

class DibCanvas {
  public:
    DibCanvas(int width, int height);
    ~DibCanvas();
    DibCanvas(const DibCanvas&) = delete;
    DibCanvas& operator=(const DibCanvas&) = delete;

    HDC dc() const { return dc_; }
    int width() const { return width_; }
    int height() const { return height_; }
    bool ok() const { return pixels_ != nullptr; }

    void Clear();
    // 0x00RRGGBB of a pixel.
    std::uint32_t Pixel(int x, int y) const { return pixels_[y * width_ + x] & 0xFFFFFF; }
    bool IsInk(int x, int y) const { return Pixel(x, y) != 0xFFFFFF; }
    // Pixels that differ from white inside [left, right) x [top, bottom).
    int InkIn(int left, int top, int right, int bottom) const;
    bool SameAs(const DibCanvas& other) const;
    // Writes a 24-bit BMP file.
    bool SaveBmp(const std::wstring& path) const;

  private:
    int width_;
    int height_;
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ previous_ = nullptr;
    std::uint32_t* pixels_ = nullptr;
};

// A drawing surface with known, fixed metrics that records every draw call,
// so that layout and painting can be checked line by line.
//
// A font asked for with height -h (h > 0) is h pixels high and every
// character in it is h / 2 pixels wide, unless `widths` gives a character
// its own width; height 0 gives the default 16. 72 pixels per inch, so a
// height in points is the same number of pixels.
#pragma once

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "view/clusters.h"
#include "view/drawing_surface.h"

struct TestFont {
    std::u16string faceName;
    std::int32_t requestedHeight;
    std::int32_t weight;
    std::int32_t height;
    std::int32_t advance;
};

enum class DrawKind { Cell, Fill, Bar, Frame, Bitmap, Shaped };

struct DrawCall {
    DrawKind kind;
    std::u16string text;            // Cell
    SurfaceRect box;                // Bar: x, y, x + width, y + 1
    Colour textColour;              // Cell; the fill, bar or frame colour otherwise
    Colour background;              // Cell
    const TestFont* font;           // Cell: the font selected
    BitmapHandle bitmap = nullptr;  // Bitmap; box: x, y, x + width, y + height
    TextSize source{};              // Bitmap: the source pixels stretched into the box
    // Shaped: the run's direction, where it starts, and its clusters; box
    // is the clip.
    bool rightToLeft = false;
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::vector<std::u16string> clusters{};
    bool over = false;   // Cell: drawn over what is there, without its cell,
    SurfaceRect clip{};  // and clipped to this
};

class TestSurface : public DrawingSurface {
  public:
    static constexpr std::int32_t DefaultHeight = 16;

    std::int32_t PixelsPerInchY() override { return dpi; }

    FontHandle MakeFont(const FontRequest& request) override {
        auto font = std::make_unique<TestFont>();
        font->faceName = request.faceName != nullptr ? request.faceName : u"";
        font->requestedHeight = request.height;
        font->weight = request.weight;
        const std::int32_t h = request.height < 0 ? -request.height : request.height;
        font->height = h == 0 ? DefaultHeight : h;
        font->advance = std::max(font->height / 2, 1);
        FontHandle handle = font.get();
        live.push_back(std::move(font));
        ++created;
        return handle;
    }

    void FreeFont(FontHandle handle) override {
        auto it = std::find_if(live.begin(), live.end(),
                               [&](const auto& font) { return font.get() == handle; });
        if (it == live.end()) {
            ++badDeletes;
            return;
        }
        if (handle == selected) {
            ++deletedWhileSelected;
        }
        deleted.push_back(std::move(*it));
        live.erase(it);
    }

    FontHandle SelectFont(FontHandle handle) override {
        if (handle == nullptr) {
            return nullptr;
        }
        FontHandle previous = selected;
        selected = handle;
        return previous;
    }

    FontMetrics Metrics() override {
        const TestFont& font = Current();
        return FontMetrics{font.height, MaxAdvance(font)};
    }

    TextSize ExtentFit(const char16_t* text, std::int32_t count, std::int32_t widthLimit,
                       std::int32_t* fit) override {
        std::int32_t total = 0;
        std::int32_t fitting = 0;
        for (std::int32_t i = 0; i < count; ++i) {
            total += Advance(text[i]);
            if (total <= widthLimit && fitting == i) {
                fitting = i + 1;
            }
        }
        *fit = fitting;
        return TextSize{total, Current().height};
    }

    TextSize Extent(const char16_t* text, std::int32_t count) override {
        std::int32_t total = 0;
        for (std::int32_t i = 0; i < count; ++i) {
            total += Advance(text[i]);
        }
        return TextSize{total, Current().height};
    }

    void PartialExtents(const char16_t* text, std::int32_t count, std::int32_t* extents) override {
        std::int32_t total = 0;
        for (std::int32_t i = 0; i < count; ++i) {
            total += Advance(text[i]);
            extents[i] = total;
        }
    }

    void ShapedWidths(const char16_t* text, std::int32_t count, bool rightToLeft,
                      std::int32_t* widths) override {
        (void)rightToLeft;
        for (std::int32_t i = 0; i < count; ++i) {
            widths[i] = IsClusterContinuation(text[i]) ? 0 : Advance(text[i]);
        }
    }

    // Without reordering: a right-to-left run's units stand from its right
    // end leftwards in their order, a left-to-right one's from its left.
    void ShapedEdges(const char16_t* text, std::int32_t count, bool rightToLeft,
                     std::int32_t* edges) override {
        std::vector<std::int32_t> widths(static_cast<std::size_t>(count));
        ShapedWidths(text, count, rightToLeft, widths.data());
        std::int32_t total = 0;
        for (std::int32_t w : widths) {
            total += w;
        }
        std::int32_t at = 0;
        for (std::int32_t i = 0; i < count; ++i) {
            const std::int32_t from = rightToLeft ? total - at - widths[i] : at;
            edges[2 * i] = from;
            edges[2 * i + 1] = from + widths[i];
            at += widths[i];
        }
    }

    void DrawShaped(const char16_t* text, std::int32_t count, bool rightToLeft, std::int32_t x,
                    std::int32_t y, const SurfaceRect& clip) override {
        DrawCall call{
            DrawKind::Shaped, std::u16string(text, text + count), clip, textColour, background,
            &Current()};
        call.rightToLeft = rightToLeft;
        call.x = x;
        call.y = y;
        for (std::int32_t i = 0; i < count; ++i) {
            if (i == 0 || !IsClusterContinuation(text[i])) {
                call.clusters.emplace_back();
            }
            call.clusters.back().push_back(text[i]);
        }
        calls.push_back(std::move(call));
    }

    void DrawCell(const char16_t* text, std::int32_t count, const SurfaceRect& box) override {
        calls.push_back(DrawCall{DrawKind::Cell, std::u16string(text, text + count), box,
                                 textColour, background, &Current()});
    }
    // Recorded as a cell whose box centres the text at (x, y).
    void DrawTextOver(const char16_t* text, std::int32_t count, std::int32_t x, std::int32_t y,
                      const SurfaceRect& clip) override {
        const SurfaceRect box{x, y, x + Extent(text, count).cx, y + Current().height};
        DrawCell(text, count, box);
        calls.back().over = true;
        calls.back().clip = clip;
    }
    void FillArea(const SurfaceRect& area, Colour colour) override {
        calls.push_back(DrawCall{DrawKind::Fill, {}, area, colour, 0, nullptr});
    }
    void DrawBar(std::int32_t x, std::int32_t y, std::int32_t width, Colour colour) override {
        calls.push_back(
            DrawCall{DrawKind::Bar, {}, SurfaceRect{x, y, x + width, y + 1}, colour, 0, nullptr});
    }
    void DrawFrame(const SurfaceRect& box, Colour colour) override {
        calls.push_back(DrawCall{DrawKind::Frame, {}, box, colour, 0, nullptr});
    }
    void DrawBitmap(BitmapHandle bitmap, std::int32_t x, std::int32_t y, std::int32_t width,
                    std::int32_t height, std::int32_t sourceWidth,
                    std::int32_t sourceHeight) override {
        if (bitmap == nullptr) {
            return;
        }
        calls.push_back(DrawCall{DrawKind::Bitmap,
                                 {},
                                 SurfaceRect{x, y, x + width, y + height},
                                 0,
                                 0,
                                 nullptr,
                                 bitmap,
                                 TextSize{sourceWidth, sourceHeight}});
    }

    Colour TextColour() override { return textColour; }
    Colour SetTextColour(Colour colour) override { return std::exchange(textColour, colour); }
    Colour BackgroundColour() override { return background; }
    Colour SetBackgroundColour(Colour colour) override { return std::exchange(background, colour); }

    std::vector<DrawCall> CallsOf(DrawKind kind) const {
        std::vector<DrawCall> found;
        for (const DrawCall& call : calls) {
            if (call.kind == kind) {
                found.push_back(call);
            }
        }
        return found;
    }

    std::int32_t dpi = 72;
    std::map<char16_t, std::int32_t> widths;  // characters with a width of their own
    std::vector<DrawCall> calls;
    Colour textColour = 0x00112233;  // anything but the colours the view sets
    Colour background = 0x00FFFFFF;
    int created = 0;
    int badDeletes = 0;
    int deletedWhileSelected = 0;
    std::vector<std::unique_ptr<TestFont>> live;
    std::vector<std::unique_ptr<TestFont>> deleted;
    FontHandle selected = &systemFont;
    TestFont systemFont{u"System", 0, 400, DefaultHeight, DefaultHeight / 2};

  private:
    const TestFont& Current() const { return *static_cast<const TestFont*>(selected); }
    std::int32_t Advance(char16_t c) const {
        if (widths.empty()) {
            return Current().advance;
        }
        auto it = widths.find(c);
        return it != widths.end() ? it->second : Current().advance;
    }
    std::int32_t MaxAdvance(const TestFont& font) const {
        std::int32_t widest = font.advance;
        for (const auto& [c, w] : widths) {
            widest = std::max(widest, w);
        }
        return widest;
    }
};

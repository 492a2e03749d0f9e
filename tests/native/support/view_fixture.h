// A text view on a TestSurface with a 20-point font: regular lines are 20
// pixels high with 10-pixel characters, small ones 15 high and 7 wide,
// large ones 25 high and 12 wide.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/app_state.h"
#include "tests/native/support/article_builder.h"
#include "tests/native/support/surface_fixture.h"
#include "tests/native/support/test_surface.h"
#include "view/display_converter.h"
#include "view/text_view.h"

// Tests call MakeView first, then Layout, and then read the lines or the recorded draw calls. The
// fixture owns the view through a raw pointer.
class ViewFixture : public SurfaceFixture {
  protected:
    static constexpr std::int32_t PointSize = 20;

    void TearDown() override {
        // The view goes before the surface check, because fonts it still holds would count as
        // unreleased. A test that never called MakeView passes null here.
        DestroyTextView(view, true);
        ExpectSurfaceReleased();
    }

    void MakeView(std::int32_t width, std::int32_t height, int capacity = 100) {
        // A second call replaces the view, so the earlier one is destroyed first.
        DestroyTextView(view, true);
        FontSettings font{};
        font.pointSize = PointSize;
        font.letterBase = LetterBaseUnicode;
        const SurfaceRect rect{0, 0, width, height};
        view = CreateTextView(&surface, &rect, font, capacity);
        // A failed assertion leaves only this helper; the calling test goes on.
        ASSERT_NE(view, nullptr);
    }

    int Layout(const std::vector<RecordSpec>& records) {
        ArticleText text = MakeArticle(records);
        return LayoutArticle(view, &text, true);
    }

    std::vector<LineEntry> Lines() const {
        std::vector<LineEntry> lines;
        // The table ends at the first entry with style 0, and a view without a table gives an
        // empty list.
        for (const LineEntry* line = view->lines; line != nullptr && line->style != 0; ++line) {
            lines.push_back(*line);
        }
        return lines;
    }

    // The offset counts from the start of the view's current text, so a line saved before another
    // layout must not be read through it.
    std::string Stretch(const LineEntry& line) const {
        return std::string(reinterpret_cast<const char*>(view->text.data()) + line.offset,
                           line.length);
    }

    std::vector<std::string> Stretches() const {
        std::vector<std::string> stretches;
        for (const LineEntry& line : Lines()) {
            stretches.push_back(Stretch(line));
        }
        return stretches;
    }

    // The text of every drawn cell, in drawing order.
    std::vector<std::u16string> CellTexts() const {
        std::vector<std::u16string> texts;
        for (const DrawCall& call : surface.CallsOf(DrawKind::Cell)) {
            texts.push_back(call.text);
        }
        return texts;
    }

    TextView* view = nullptr;
};

// Hebrew letters of stored codes, for expected display texts.
inline std::u16string Hebrew(const std::string& stored) {
    std::u16string shown;
    for (char c : stored) {
        const auto byte = static_cast<std::uint8_t>(c);
        // Code 0x61 becomes U+05D0 and 0x7B, 26 further on, U+05EA; other bytes keep their value.
        // The unsigned cast above keeps bytes over 0x7F from turning negative.
        shown += (byte >= 0x61 && byte <= 0x7B) ? static_cast<char16_t>(0x5D0 + byte - 0x61)
                                                : static_cast<char16_t>(byte);
    }
    return shown;
}

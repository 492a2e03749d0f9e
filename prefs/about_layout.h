// The About box's layout for texts longer than its one-line fields: a text
// that does not fit on its line wraps to two, widening its field (into free
// room first, then by widening the box) and moving what lies beside it to
// the right and what lies below it down; the box grows by what its controls
// grew. A box whose texts fit keeps its template's layout exactly.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

struct LayoutRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    int Right() const { return left + width; }
    int Bottom() const { return top + height; }
    bool operator==(const LayoutRect&) const = default;
};

// What a text takes when drawn word-wrapped at `width` (DrawText's
// DT_CALCRECT answer: wider than `width` when one word is).
struct TextExtent {
    int width = 0;
    int height = 0;
};

struct AboutLayoutInput {
    int clientWidth = 0;
    int clientHeight = 0;
    int maxClientWidth = 0;  // how wide the box may become
    int lineHeight = 1;      // one line of the texts
    std::vector<LayoutRect> controls;
    std::vector<std::size_t> texts;  // the controls that show texts to fit
};

struct AboutLayout {
    int clientWidth = 0;
    int clientHeight = 0;
    std::vector<LayoutRect> controls;
};

// `measure(control, width)`: the extent of that control's text at `width`.
using MeasureText = std::function<TextExtent(std::size_t control, int width)>;

AboutLayout LayOutAbout(const AboutLayoutInput& input, const MeasureText& measure);

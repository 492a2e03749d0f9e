#include "prefs/about_layout.h"

#include <algorithm>
#include <numeric>

namespace {

bool Fits(const TextExtent& extent, int width, int lines, int lineHeight) {
    return extent.width <= width && extent.height <= lines * lineHeight;
}

// The least width from `low` to `high` at which the text takes at most
// `lines`, or -1. A wider field never needs more lines, so the widths that
// fit are one run up to `high`.
int LeastWidth(const MeasureText& measure, std::size_t control, int low, int high, int lines,
               int lineHeight) {
    if (high < low || !Fits(measure(control, high), high, lines, lineHeight)) {
        return -1;
    }
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (Fits(measure(control, middle), middle, lines, lineHeight)) {
            high = middle;
        } else {
            low = middle + 1;
        }
    }
    return low;
}

bool SameRow(const LayoutRect& a, const LayoutRect& b) {
    return a.top < b.Bottom() && b.top < a.Bottom();
}

}  // namespace

AboutLayout LayOutAbout(const AboutLayoutInput& input, const MeasureText& measure) {
    const std::vector<LayoutRect>& old = input.controls;
    AboutLayout layout{input.clientWidth, input.clientHeight, old};
    std::vector<LayoutRect>& rects = layout.controls;
    if (old.empty()) {
        return layout;
    }
    const int lineHeight = std::max(1, input.lineHeight);
    const int growRoom = std::max(0, input.maxClientWidth - input.clientWidth);
    int margin = old.front().left;
    for (const LayoutRect& rect : old) {
        margin = std::min(margin, rect.left);
    }

    // Widths: a text that is on a row of its own may take the room up to the
    // right margin; past that, and beside another control, it widens the box.
    for (const std::size_t text : input.texts) {
        const LayoutRect field = rects[text];
        if (Fits(measure(text, field.width), field.width, 1, lineHeight)) {
            continue;
        }
        bool beside = false;
        for (std::size_t other = 0; other < old.size(); ++other) {
            beside = beside || (other != text && SameRow(old[other], old[text]) &&
                                old[other].left >= old[text].Right());
        }
        const int freeWidth =
            beside ? field.width : std::max(field.width, input.clientWidth - margin - field.left);
        const int maxWidth = freeWidth + growRoom;
        int width = LeastWidth(measure, text, field.width, freeWidth, 1, lineHeight);
        if (width < 0) {
            width = LeastWidth(measure, text, field.width, maxWidth, 2, lineHeight);
        }
        if (width < 0) {
            // More lines at the widest; a word wider than that widens the
            // field to it, as nothing may be cut.
            width = std::max(maxWidth, measure(text, maxWidth).width);
        }
        rects[text].width = width;
        rects[text].height = std::max(field.height, measure(text, width).height);
        const int push = rects[text].Right() - field.Right();
        for (std::size_t other = 0; other < old.size(); ++other) {
            if (other != text && SameRow(old[other], old[text]) &&
                old[other].left >= old[text].Right()) {
                rects[other].left = std::max(rects[other].left, old[other].left + push);
            }
        }
    }

    // Heights: a control moves down as far as the lowest edge above it did,
    // so every gap above it stays at least what it was.
    std::vector<std::size_t> order(old.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return old[a].top < old[b].top; });
    for (const std::size_t control : order) {
        int shift = 0;
        for (std::size_t above = 0; above < old.size(); ++above) {
            if (old[above].top < old[control].top && old[above].Bottom() <= old[control].top) {
                shift = std::max(shift, rects[above].Bottom() - old[above].Bottom());
            }
        }
        rects[control].top = old[control].top + shift;
    }

    int oldRight = 0;
    int oldBottom = 0;
    int newRight = 0;
    int newBottom = 0;
    for (std::size_t i = 0; i < old.size(); ++i) {
        oldRight = std::max(oldRight, old[i].Right());
        oldBottom = std::max(oldBottom, old[i].Bottom());
        newRight = std::max(newRight, rects[i].Right());
        newBottom = std::max(newBottom, rects[i].Bottom());
    }
    layout.clientWidth += std::max(0, newRight - oldRight);
    layout.clientHeight += std::max(0, newBottom - oldBottom);
    return layout;
}

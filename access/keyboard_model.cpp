#include "access/keyboard_model.h"

#include <algorithm>

#include "base/app_state.h"
#include "search/hebrew_keys.h"

namespace {

constexpr int LetterKeys = 27;

struct KeyCells {
    std::int32_t width = -1;
    std::int32_t height = -1;
    AccessPlace cells[KeyboardKeyCount];
};

// Every key's cell in a picture shown `width` x `height`: the box of the
// pixels that the picture's hit test gives to it there.
KeyCells MeasureKeyCells(std::int32_t width, std::int32_t height) {
    std::int32_t left[KeyboardKeyCount];
    std::int32_t top[KeyboardKeyCount];
    std::int32_t right[KeyboardKeyCount] = {};
    std::int32_t bottom[KeyboardKeyCount] = {};
    std::fill(std::begin(left), std::end(left), width);
    std::fill(std::begin(top), std::end(top), height);
    // A run of one key across a row narrower than this many of the
    // picture's own pixels is the frame's last line, in no cell.
    constexpr std::int32_t NarrowestRun = 4;
    for (std::int32_t y = 0; y < height; ++y) {
        std::int32_t x = 0;
        while (x < width) {
            const int key = ShownKeyboardKeyAt(x, y, width, height);
            std::int32_t end = x + 1;
            while (end < width && ShownKeyboardKeyAt(end, y, width, height) == key) {
                ++end;
            }
            const bool wide = (end - x) * KeyboardWidth >= NarrowestRun * width;
            if (key >= 0 && key < KeyboardKeyCount && wide) {
                left[key] = std::min(left[key], x);
                top[key] = std::min(top[key], y);
                right[key] = std::max(right[key], end);
                bottom[key] = std::max(bottom[key], y + 1);
            }
            x = end;
        }
    }
    KeyCells cells;
    cells.width = width;
    cells.height = height;
    for (int key = 0; key < KeyboardKeyCount; ++key) {
        if (right[key] > left[key]) {
            cells.cells[key] = {left[key], top[key], right[key] - left[key],
                                bottom[key] - top[key]};
        }
    }
    return cells;
}

// The cells of the last size asked for: a screen reader asks key by key.
const KeyCells& CellsAt(std::int32_t width, std::int32_t height) {
    static KeyCells cells;
    if (cells.width != width || cells.height != height) {
        cells = MeasureKeyCells(width, height);
    }
    return cells;
}

}  // namespace

int KeyOfChild(int child) {
    if (child >= 1 && child <= LetterKeys) {
        return child;
    }
    return child == LetterKeys + 1 ? KeyboardSpaceBar : NoKeyboardKey;
}

AccessTree DescribeKeyboard(std::int32_t width, std::int32_t height) {
    AccessTree tree;
    tree.self.role = AccessRole::Grouping;
    tree.self.name = u"Hebrew keyboard";
    tree.self.place = {0, 0, width, height};
    const KeyCells& cells = CellsAt(std::max(width, 0), std::max(height, 0));
    for (int child = 1; child <= KeyboardKeyCount; ++child) {
        const int key = KeyOfChild(child);
        AccessItem item;
        item.role = AccessRole::PushButton;
        item.name = key == KeyboardSpaceBar
                        ? u"Space"
                        : std::u16string(1, KeyboardKeyCharacter(key, LetterBaseUnicode));
        item.defaultAction = u"Press";
        item.place = cells.cells[key];
        tree.children.push_back(std::move(item));
    }
    return tree;
}

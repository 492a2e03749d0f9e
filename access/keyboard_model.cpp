#include "access/keyboard_model.h"

#include <algorithm>

#include "base/app_state.h"
#include "search/hebrew_keys.h"

namespace {

constexpr int LetterKeys = 27;

struct KeyCells {
    AccessPlace cells[KeyboardKeyCount];
};

// Every key's cell in the picture's own pixels: the box of the pixels that
// the picture's hit test gives to it.
KeyCells MeasureKeyCells() {
    std::int32_t left[KeyboardKeyCount];
    std::int32_t top[KeyboardKeyCount];
    std::int32_t right[KeyboardKeyCount] = {};
    std::int32_t bottom[KeyboardKeyCount] = {};
    for (int key = 0; key < KeyboardKeyCount; ++key) {
        left[key] = KeyboardWidth;
        top[key] = KeyboardHeight;
    }
    for (std::int32_t y = 0; y < KeyboardHeight; ++y) {
        for (std::int32_t x = 0; x < KeyboardWidth; ++x) {
            const int key = KeyboardKeyAt(x, y);
            // A lone pixel column (the frame's last line) belongs to no cell.
            const bool inCell = KeyboardKeyAt(x - 1, y) == key || KeyboardKeyAt(x + 1, y) == key;
            if (key < 0 || key >= KeyboardKeyCount || !inCell) {
                continue;
            }
            left[key] = std::min(left[key], x);
            top[key] = std::min(top[key], y);
            right[key] = std::max(right[key], x + 1);
            bottom[key] = std::max(bottom[key], y + 1);
        }
    }
    KeyCells cells{};
    for (int key = 0; key < KeyboardKeyCount; ++key) {
        if (right[key] > left[key]) {
            cells.cells[key] = {left[key], top[key], right[key] - left[key],
                                bottom[key] - top[key]};
        }
    }
    return cells;
}

AccessPlace KeyCell(int key) {
    static const KeyCells cells = MeasureKeyCells();
    return cells.cells[key];
}

AccessPlace Scaled(const AccessPlace& cell, std::int32_t width, std::int32_t height) {
    const auto x = [width](std::int32_t v) { return v * width / KeyboardWidth; };
    const auto y = [height](std::int32_t v) { return v * height / KeyboardHeight; };
    return {x(cell.left), y(cell.top), x(cell.left + cell.width) - x(cell.left),
            y(cell.top + cell.height) - y(cell.top)};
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
    for (int child = 1; child <= KeyboardKeyCount; ++child) {
        const int key = KeyOfChild(child);
        AccessItem item;
        item.role = AccessRole::PushButton;
        item.name = key == KeyboardSpaceBar
                        ? u"Space"
                        : std::u16string(1, KeyboardKeyCharacter(key, LetterBaseUnicode));
        item.defaultAction = u"Press";
        item.place = Scaled(KeyCell(key), width, height);
        tree.children.push_back(std::move(item));
    }
    return tree;
}

// The search dialog's keyboard picture as a screen reader sees it: one push
// button per key, named by its letter, whose default action types it.
#pragma once

#include <cstdint>

#include "access/accessible_tree.h"

// The keys as children in reading order: keys 1 to 27 from alef, then the
// space bar; places in the picture shown `width` x `height` pixels, where
// the picture's hit test finds each key.
AccessTree DescribeKeyboard(std::int32_t width, std::int32_t height);

// The key number (0 the space bar) of child `child` (1-based), or
// NoKeyboardKey.
int KeyOfChild(int child);

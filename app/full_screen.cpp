#include "app/full_screen.h"

std::uint32_t FullScreenStyle(std::uint32_t style) {
    return style & ~FullScreenRemovedStyles;
}

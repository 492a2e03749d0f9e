#include "base/app_state.h"

#include <cstring>

AppState appState;

void ResetAppState() {
    std::memset(&appState, 0, sizeof appState);
}

int PageStep(std::uint32_t flags, std::uint32_t fieldMask, int rowsDrawn) {
    std::uint32_t shift = 0;
    while (((fieldMask >> shift) & 1u) == 0 && shift < 31) {
        ++shift;
    }
    const std::uint32_t field = (flags & fieldMask) >> shift;
    if (field == 2 || field == 4) {
        return rowsDrawn / 2;
    }
    return rowsDrawn - 1;
}

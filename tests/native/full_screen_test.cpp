// The frame styles full screen takes from the main window and leaves.
#include "app/full_screen.h"

#include <gtest/gtest.h>

namespace {

// The bits of Overlapped are cleared and the rest pass through, so a style without a frame comes
// back unchanged. The first case is 0x10EF0000 and becomes 0x10200000: the scroll bar bit
// 0x00200000 lies in the same byte as the frame bits but is not one of them.
TEST(FullScreenStyle, TakesTheFrameAndKeepsTheRest) {
    constexpr std::uint32_t Overlapped = 0x00CF0000;  // WS_OVERLAPPEDWINDOW
    constexpr std::uint32_t VerticalScroll = 0x00200000;
    constexpr std::uint32_t Visible = 0x10000000;
    constexpr std::uint32_t Maximized = 0x01000000;
    constexpr std::uint32_t ClipChildren = 0x02000000;
    // The name identifies the failing row, as the masks are printed only as decimal numbers.
    const struct {
        const char* name;
        std::uint32_t style, expected;
    } cases[] = {
        {"the frame with the scroll bar", Overlapped | VerticalScroll | Visible,
         VerticalScroll | Visible},
        {"the frame without a scroll bar", Overlapped | Visible, Visible},
        {"maximized: the state stays for the way back", Overlapped | Maximized | Visible,
         Maximized | Visible},
        {"child clipping stays", Overlapped | ClipChildren, ClipChildren},
        {"already without a frame", Visible, Visible},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FullScreenStyle(c.style), c.expected) << c.name;
    }
}

}  // namespace

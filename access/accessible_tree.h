// What a screen reader is told about one window: the window's own object and
// its children, with roles, states and places in the window's client
// coordinates. The numbers are those of MSAA, so the Win32 objects hand
// them on as they are.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

enum class AccessRole : std::int32_t {
    Grouping = 0x14,
    Document = 0x0F,
    Outline = 0x23,
    OutlineItem = 0x24,
    StaticText = 0x29,
    PushButton = 0x2B,
};

inline constexpr std::uint32_t AccessSelected = 0x2;
inline constexpr std::uint32_t AccessFocused = 0x4;
inline constexpr std::uint32_t AccessReadOnly = 0x40;
inline constexpr std::uint32_t AccessExpanded = 0x200;
inline constexpr std::uint32_t AccessCollapsed = 0x400;
inline constexpr std::uint32_t AccessFocusable = 0x100000;
inline constexpr std::uint32_t AccessSelectable = 0x200000;

struct AccessPlace {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
};

struct AccessItem {
    AccessRole role = AccessRole::StaticText;
    std::u16string name;
    std::u16string value;
    std::u16string defaultAction;  // empty: the item has none
    std::uint32_t state = 0;
    AccessPlace place;
};

struct AccessTree {
    AccessItem self;
    std::vector<AccessItem> children;
    int focusedChild = 0;  // 1-based; 0 when no child has the focus
};

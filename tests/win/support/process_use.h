// What the process holds, for the tests and benchmarks that step over
// articles and must leave nothing behind: heap bytes in use, GDI objects,
// private bytes.
#pragma once

#include <psapi.h>
#include <windows.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>

// The bytes in use in every heap of the process (the runtime's, Uniscribe's).
inline std::size_t HeapBytesInUse() {
    HANDLE heaps[64];
    const DWORD count = std::min<DWORD>(GetProcessHeaps(64, heaps), 64);
    std::size_t used = 0;
    for (DWORD i = 0; i < count; ++i) {
        PROCESS_HEAP_ENTRY entry{};
        HeapLock(heaps[i]);
        while (HeapWalk(heaps[i], &entry)) {
            if ((entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) != 0) {
                used += entry.cbData;
            }
        }
        HeapUnlock(heaps[i]);
    }
    return used;
}

// The process's GDI objects. Wine's GetGuiResources says 0 always; there
// the live entries of the process's handle table are counted instead
// (Wine takes a handle without its upper word as the entry of that index,
// whatever its generation; Windows takes none).
inline DWORD GdiObjectCount() {
    const DWORD counted = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
    if (counted != 0) {
        return counted;
    }
    DWORD live = 0;
    for (std::uintptr_t index = 1; index < 0x10000; ++index) {
        if (GetObjectType(reinterpret_cast<HGDIOBJ>(index)) != 0) {
            ++live;
        }
    }
    return live;
}

// The process's private bytes: its commit charge (PagefileUsage, which Wine
// fills where it leaves PrivateUsage 0).
inline std::size_t PrivateBytes() {
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof(counters);
    return GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof(counters))
               ? counters.PagefileUsage
               : 0;
}

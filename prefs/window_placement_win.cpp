#include "prefs/window_placement_win.h"

#include "base/window_dpi_win.h"
#include "prefs/registry_ops.h"
#include "prefs/window_placement.h"

static_assert(sizeof(WINDOWPLACEMENT) == 44, "the placement is asked for with length 44");

namespace {

void WriteSigned(const char16_t* name, LONG value) {
    WriteSettingNumber(name, static_cast<std::uint32_t>(value));
}

// Whether the rectangle lies on any monitor, and the work area of the one
// nearest to it.
MonitorsAround AskMonitors(const ScreenRect& reach) {
    const RECT rect{reach.left, reach.top, reach.right, reach.bottom};
    MonitorsAround around{};
    around.onAMonitor = MonitorFromRect(&rect, MONITOR_DEFAULTTONULL) != nullptr;
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (GetMonitorInfoW(MonitorFromRect(&rect, MONITOR_DEFAULTTONEAREST), &info)) {
        const RECT& work = info.rcWork;
        around.nearestWorkArea = {work.left, work.top, work.right, work.bottom};
    } else {
        // No monitor answers: keep the window where it was stored.
        around.onAMonitor = true;
        around.nearestWorkArea = reach;
    }
    return around;
}

}  // namespace

void SaveWindowPlacement(HWND window) {
    WINDOWPLACEMENT placement{};
    placement.length = sizeof placement;
    RECT rect{};
    GetWindowPlacement(window, &placement);
    GetWindowRect(window, &rect);
    const RECT& normal = placement.rcNormalPosition;
    LONG top = rect.top;
    LONG left = rect.left;
    if (placement.showCmd == SW_SHOWMAXIMIZED || placement.showCmd == SW_SHOWMINIMIZED) {
        // The rectangle of a maximized window is the work area and its frame
        // (whose width differs from system to system), a minimized one's is
        // its icon's: the normal position is what returns. It is in
        // workspace coordinates, those of the primary monitor's work area,
        // and the restore reads screen coordinates.
        RECT workArea{};
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &workArea, 0);
        top = workArea.top + normal.top;
        left = workArea.left + normal.left;
    }
    WriteSigned(u"Top", top);
    WriteSigned(u"Left", left);
    WriteSigned(u"Width", normal.right - normal.left);
    WriteSigned(u"Height", normal.bottom - normal.top);
    WriteSettingNumber(u"showCmd", placement.showCmd);
}

std::optional<WindowBounds> StoredWindowBounds() {
    const std::int32_t top = ReadSettingNumber(u"Top", 0);
    const std::int32_t left = ReadSettingNumber(u"Left", 0);
    const std::int32_t width = ReadSettingNumber(u"Width", 0);
    const std::int32_t height = ReadSettingNumber(u"Height", 0);
    const StoredPlacement stored{left, top, width, height};
    if (!MovesWindow(stored)) {
        return std::nullopt;
    }
    const std::int32_t titleBar = GetSystemMetrics(SM_CYCAPTION);
    const MonitorsAround around = AskMonitors(ReachRectangle(stored, titleBar));
    return PlaceStoredWindow(stored, around, titleBar);
}

WindowBounds OpeningWindowBounds() {
    if (const std::optional<WindowBounds> stored = StoredWindowBounds()) {
        return *stored;
    }
    RECT work{};
    if (!SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0)) {
        work = RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    }
    // No window yet: the screen's DPI is the one it opens at.
    return FirstWindowBounds(ScreenRect{work.left, work.top, work.right, work.bottom},
                             WindowDpi(nullptr));
}

int StoredShowCommand(int showCmd) {
    return RestoredShowCommand(ReadSettingNumber(u"showCmd", showCmd), showCmd);
}

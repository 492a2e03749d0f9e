#include "app/screen_dpi_win.h"

#include "base/app_state.h"
#include "base/dpi_scale.h"
#include "base/window_dpi_win.h"

namespace {

// The DPI the main window was last told of (WM_DPICHANGED); 0 until then.
std::int32_t toldDpi = 0;

}  // namespace

std::int32_t ScreenDpi(HWND mainWindow) {
    return toldDpi > 0 ? toldDpi : WindowDpi(mainWindow);
}

std::int32_t ScreenGutter(HWND mainWindow) {
    return ScaleForDpi(appState.gutter, ScreenDpi(mainWindow));
}

void TellScreenDpi(std::int32_t dpi) {
    toldDpi = dpi;
}

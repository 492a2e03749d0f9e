#include "app/zoom_win.h"

#include "app/screen_paint_win.h"
#include "prefs/reading_options.h"
#include "view/reading_place.h"
#include "view/text_view.h"

namespace {

// The wheel's turn not yet taken as a step, in WHEEL_DELTA units.
int wheelRest = 0;

void ShowZoom(HWND window, std::int32_t zoomSize) {
    if (zoomSize != appState.reading.zoomSize) {
        StoreZoomSize(zoomSize);
    }
    if (appState.screenView == nullptr) {
        return;
    }
    ApplyFontKeepingPlace(appState.screenView, ScreenFontSettings());
    RepaintNow(window, PaintClearAndDraw);
}

}  // namespace

FontSettings ScreenFontSettings() {
    FontSettings font = appState.settings.fontSettings;
    if (appState.reading.zoomSize != 0) {
        font.pointSize = appState.reading.zoomSize;
    }
    return font;
}

void ZoomScreen(HWND window, int direction) {
    const std::int32_t chosen = appState.settings.fontSettings.pointSize;
    std::int32_t zoom = 0;
    if (direction != 0) {
        const std::int32_t shown = ShownReadingSize(chosen, appState.reading.zoomSize);
        zoom = SteppedSize(shown, direction);
        if (zoom == shown && appState.reading.zoomSize == 0) {
            return;  // at the end of the list already
        }
        if (zoom == chosen) {
            zoom = 0;
        }
    }
    if (zoom != appState.reading.zoomSize) {
        ShowZoom(window, zoom);
    }
}

void ZoomByWheel(HWND window, int wheelDelta) {
    wheelRest += wheelDelta;
    while (wheelRest >= WHEEL_DELTA) {
        wheelRest -= WHEEL_DELTA;
        ZoomScreen(window, 1);
    }
    while (wheelRest <= -WHEEL_DELTA) {
        wheelRest += WHEEL_DELTA;
        ZoomScreen(window, -1);
    }
}

void ForgetZoom() {
    if (appState.reading.zoomSize != 0) {
        StoreZoomSize(0);
    }
}

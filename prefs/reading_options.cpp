#include "prefs/reading_options.h"

#include <algorithm>
#include <iterator>

#include "prefs/font_choice.h"
#include "prefs/registry_ops.h"

bool IsStandardSize(std::int32_t size) {
    return std::find(std::begin(StandardSizes), std::end(StandardSizes), size) !=
           std::end(StandardSizes);
}

std::int32_t SteppedSize(std::int32_t shown, int direction) {
    if (direction > 0) {
        const auto* next =
            std::upper_bound(std::begin(StandardSizes), std::end(StandardSizes), shown);
        return next != std::end(StandardSizes) ? *next : shown;
    }
    if (direction < 0) {
        const auto* at =
            std::lower_bound(std::begin(StandardSizes), std::end(StandardSizes), shown);
        return at != std::begin(StandardSizes) ? *(at - 1) : shown;
    }
    return shown;
}

std::int32_t ShownReadingSize(std::int32_t chosenSize, std::int32_t zoomSize) {
    if (zoomSize != 0) {
        return zoomSize;
    }
    return PointSizeOrDefault(chosenSize);
}

void LoadReadingOptions() {
    ReadingOptions& reading = appState.reading;
    reading.zoomSize = ReadSettingNumber(ZoomSizeValue, 0);
    if (reading.zoomSize != 0 && !IsStandardSize(reading.zoomSize)) {
        StoreZoomSize(0);
    }
    const std::int32_t statusBar = ReadSettingNumber(StatusBarValue, 1);
    reading.statusBarShown = statusBar != 0;
    if (statusBar != 0 && statusBar != 1) {
        StoreStatusBarShown(true);
    }
    const std::int32_t caret = ReadSettingNumber(CaretBrowsingValue, 0);
    reading.caretBrowsing = caret == 1;
    if (caret != 0 && caret != 1) {
        StoreCaretBrowsing(false);
    }
}

void StoreZoomSize(std::int32_t size) {
    appState.reading.zoomSize = size;
    WriteSettingNumber(ZoomSizeValue, static_cast<std::uint32_t>(size));
}

void StoreStatusBarShown(bool shown) {
    appState.reading.statusBarShown = shown;
    WriteSettingNumber(StatusBarValue, shown ? 1u : 0u);
}

void StoreCaretBrowsing(bool on) {
    appState.reading.caretBrowsing = on;
    WriteSettingNumber(CaretBrowsingValue, on ? 1u : 0u);
}

#include "view/measure.h"

#include "base/app_state.h"
#include "view/display_converter.h"

namespace {

// Switches FlagReverse off for one measurement: the count of fitting
// characters is always taken in stored order.
class ReverseOffScope {
  public:
    ReverseOffScope() : saved_(appState.settings.flags) { appState.settings.flags &= ~FlagReverse; }
    ~ReverseOffScope() { appState.settings.flags = saved_; }
    ReverseOffScope(const ReverseOffScope&) = delete;
    ReverseOffScope& operator=(const ReverseOffScope&) = delete;

  private:
    std::uint32_t saved_;
};

}  // namespace

void MeasureFit(DrawingSurface* dc, const std::uint8_t* bytes, std::int32_t* width,
                std::int32_t* count) {
    ReverseOffScope reverseOff;
    std::int32_t converted = 0;
    const char16_t* text = ToDisplayText(bytes, &displayConverter, *count, &converted);
    if (dc == nullptr || text == nullptr || converted == 0) {
        *count = 0;
        *width = 0;
        return;
    }
    std::int32_t fit = 0;
    const TextSize whole = dc->ExtentFit(text, converted, *width < 0 ? 0 : *width, &fit);
    fit = fit < 0 ? 0 : (fit > converted ? converted : fit);
    *count = fit;
    // When everything fits, the extent of the whole text is already known.
    if (fit == converted) {
        *width = whole.cx;
        return;
    }
    *width = fit > 0 ? dc->Extent(text, fit).cx : 0;
}

/*
 * Supplies the chooser's fonts, sized by style and DPI and cached in the view. SelectChooserFont
 * looks a style up in the view's list, has CreateChooserFont make the font on first use, and
 * selects it into the surface. The heights come from ChooserFontHeight and are then scaled by
 * ChooserPixels.
 */
#include <algorithm>
#include <new>

#include "base/app_state.h"
#include "base/dpi_scale.h"
#include "chooser/chooser_view.h"
#include "chooser/toc_text.h"
#include "view/font_cache.h"
#include "view/page_theme.h"

namespace {

std::int32_t Clamped(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
}

}  // namespace

// Size 16 gives 20 for large and 12 for small; size 0 gives 20 and 14. Large wins if both bits are
// set. The 64-bit product cannot overflow before it is clamped.
std::int32_t ChooserFontHeight(std::uint32_t key, std::int32_t pointSize) {
    const std::int64_t size = pointSize;
    if ((key & StyleLarge) != 0) {
        return pointSize == 0 ? 20 : Clamped(size * 5 / 4);
    }
    if ((key & StyleSmall) != 0) {
        return pointSize == 0 ? 14 : Clamped(size * 6 / 8);
    }
    return PointSizeOrDefault(pointSize);
}

std::int32_t ChooserPixels(const ChooserView* view, std::int32_t pixels) {
    return ScaleForDpi(pixels, view->dpi);
}

FontHandle CreateChooserFont(ChooserView* view, std::uint32_t key) {
    FontRequest request{};
    request.faceName = view->font.faceName;
    // A positive height asks for the cell height: the size number itself at
    // 96 DPI.
    request.height = ChooserPixels(view, ChooserFontHeight(key, view->font.pointSize));
    request.weight = StyleWeight(key);
    return view->dc->MakeFont(request);
}

FontHandle SelectChooserFont(ChooserView* view, std::uint32_t key) {
    if (view == nullptr || view->dc == nullptr) {
        return nullptr;
    }
    // Styles that differ only in bits outside the mask share one font.
    const std::uint32_t cacheKey = key & TocFontKeyMask;
    FontCacheEntry* entry = view->fontCache;
    while (entry != nullptr && entry->key != cacheKey) {
        entry = entry->next;
    }
    if (entry == nullptr) {
        entry = new (std::nothrow) FontCacheEntry{view->fontCache, nullptr, cacheKey};
        if (entry == nullptr) {
            return nullptr;
        }
        // The view owns the entry from here on, until ReleaseFontList drops the list.
        view->fontCache = entry;
        entry->font = CreateChooserFont(view, cacheKey);
    }
    if ((key & SelectWithColour) != 0) {
        const PageTheme& theme = ThemeOrLight(view->theme);
        const bool largeBold = (cacheKey & StyleLarge) != 0 && (cacheKey & StyleBold) != 0;
        view->dc->SetTextColour(largeBold ? theme.largeBold : theme.body);
    }
    return view->dc->SelectFont(entry->font);
}

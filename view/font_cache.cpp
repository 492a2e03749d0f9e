#include "view/font_cache.h"

#include <cstdint>
#include <new>

#include "base/app_state.h"
#include "content/article_text.h"
#include "view/text_view.h"

namespace {

constexpr std::int32_t PointsPerInch = 72;

// MulDiv: a * b / c rounded to the nearest integer, halves away from zero.
std::int32_t MulDivRounded(std::int32_t a, std::int32_t b, std::int32_t c) {
    if (c == 0) {
        return -1;
    }
    const std::int64_t product = static_cast<std::int64_t>(a) * b;
    const std::int64_t half = (c < 0 ? -c : c) / 2;
    const bool negative = (product < 0) != (c < 0);
    const std::int64_t magnitude = ((product < 0 ? -product : product) + half) / (c < 0 ? -c : c);
    if (magnitude > INT32_MAX) {
        return -1;  // as MulDiv reports an overflow
    }
    return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

FontCacheEntry* FindEntry(TextView* view, std::uint32_t key) {
    for (FontCacheEntry* entry = view->fontCache; entry != nullptr; entry = entry->next) {
        if (entry->key == key) {
            return entry;
        }
    }
    return nullptr;
}

}  // namespace

std::int32_t StylePointSize(std::uint32_t key, std::int32_t pointSize) {
    // 64-bit so that a size from the registry cannot overflow.
    const std::int64_t size = pointSize;
    if ((key & StyleLarge) != 0) {
        return pointSize == 0 ? 20 : static_cast<std::int32_t>(size * 5 / 4);
    }
    if ((key & StyleSmall) != 0) {
        return pointSize == 0 ? 14 : static_cast<std::int32_t>(size * 6 / 8);
    }
    if ((key & StyleTiny) != 0) {
        return 8;
    }
    return PointSizeOrDefault(pointSize);
}

std::int32_t StyleWeight(std::uint32_t key) {
    return (key & StyleBold) != 0 ? 700 : 400;
}

Colour StyleColour(std::uint32_t key, const PageTheme& theme) {
    if ((key & StyleSmall) != 0) {
        return theme.small;
    }
    if ((key & StyleLarge) != 0 && (key & StyleBold) != 0) {
        return theme.largeBold;
    }
    return theme.body;
}

FontHandle CreateStyleFont(TextView* view, std::uint32_t key) {
    const std::int32_t points = StylePointSize(key, view->font.pointSize);
    FontRequest request{};
    request.faceName = view->font.faceName;
    request.height = -MulDivRounded(points, view->dc->PixelsPerInchY(), PointsPerInch);
    request.weight = StyleWeight(key);
    return view->dc->MakeFont(request);
}

FontHandle SelectStyleFont(TextView* view, std::uint32_t flags) {
    if (view == nullptr || view->dc == nullptr) {
        return nullptr;
    }
    const std::uint32_t key = flags & FontKeyBits;
    FontCacheEntry* entry = FindEntry(view, key);
    if (entry == nullptr) {
        entry = new (std::nothrow) FontCacheEntry{view->fontCache, nullptr, key};
        if (entry == nullptr) {
            return nullptr;
        }
        view->fontCache = entry;
        entry->font = CreateStyleFont(view, key);
    } else if (entry->font == nullptr) {
        entry->font = CreateStyleFont(view, key);
    }
    if ((flags & SelectWithColour) != 0) {
        view->dc->SetTextColour(StyleColour(key, ThemeOrLight(view->theme)));
    }
    return view->dc->SelectFont(entry->font);
}

void RecreateCachedFonts(TextView* view) {
    for (FontCacheEntry* entry = view->fontCache; entry != nullptr; entry = entry->next) {
        if (entry->font != nullptr) {
            view->dc->FreeFont(entry->font);
        }
        entry->font = CreateStyleFont(view, entry->key);
    }
}

void ReleaseFontCache(TextView* view) {
    ReleaseFontList(&view->fontCache, view->dc);
}

void ReleaseFontList(FontCacheEntry** list, DrawingSurface* dc) {
    FontCacheEntry* entry = *list;
    while (entry != nullptr) {
        FontCacheEntry* next = entry->next;
        if (entry->font != nullptr && dc != nullptr) {
            dc->FreeFont(entry->font);
        }
        delete entry;
        entry = next;
    }
    *list = nullptr;
}

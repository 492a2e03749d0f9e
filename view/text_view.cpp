#include "view/text_view.h"

#include <cstdlib>
#include <new>

#include "view/font_cache.h"

TextView* CreateTextView(DrawingSurface* dc, const SurfaceRect* rect, const FontSettings& font,
                         int lineCapacity) {
    if (dc == nullptr) {
        return nullptr;
    }
    TextView* view = new (std::nothrow) TextView{};
    if (view == nullptr) {
        return nullptr;
    }
    view->dc = dc;
    view->font = font;
    if (rect != nullptr) {
        view->left = rect->left;
        view->top = rect->top;
        view->width = rect->right - rect->left;
        view->height = rect->bottom - rect->top;
    }
    if (lineCapacity > 0 && lineCapacity <= 0xFFFF) {
        auto* lines = static_cast<LineEntry*>(
            std::malloc((static_cast<std::size_t>(lineCapacity) + 1) * sizeof(LineEntry)));
        if (lines != nullptr) {
            lines[0] = LineEntry{};
            view->lines = lines;
            view->lineCapacity = static_cast<std::uint16_t>(lineCapacity);
        }
    }
    return view;
}

void DestroyTextView(TextView* view, bool releaseRecord) {
    if (view == nullptr) {
        return;
    }
    view->text = ArticleText{};
    std::free(view->lines);
    view->lines = nullptr;
    view->lineCapacity = 0;
    view->lineCount = 0;
    view->firstLine = nullptr;
    view->nextLine = nullptr;
    ReleaseFontCache(view);
    if (releaseRecord) {
        delete view;
    }
}

int ResizeTextView(TextView* view, std::int32_t width, std::int32_t height) {
    if (view == nullptr) {
        return -1;
    }
    if (width <= 0 || height <= 0) {
        return -5;
    }
    view->width = width;
    view->height = height;
    return LayoutArticle(view, &view->text, false);
}

int ApplyFont(TextView* view, const FontSettings* font) {
    if (view == nullptr) {
        return -1;
    }
    if (font == nullptr) {
        // Entries go with their fonts, so no entry is left holding a deleted one.
        ReleaseFontCache(view);
        return 0;
    }
    view->font = *font;
    RecreateCachedFonts(view);
    if (LayoutArticle(view, &view->text, false) != 0) {
        return 1;
    }
    return DrawView(view, true);
}

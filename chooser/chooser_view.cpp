/*
 * Creates, resizes and destroys the view record that holds the chooser's text, rows and fonts.
 */
#include <cstdlib>
#include <cstring>
#include <new>

#include "base/alloc_or_quit.h"
#include "chooser/chooser_view.h"
#include "view/font_cache.h"

ChooserView* CreateChooserView(DrawingSurface* dc, const SurfaceRect& rect,
                               const FontSettings& font, int rowCapacity) {
    if (dc == nullptr) {
        return nullptr;
    }
    void* block = AllocOrQuit(sizeof(ChooserView));
    if (block == nullptr) {
        return nullptr;
    }
    // The block is raw memory, so the members are constructed in place; DestroyChooserView pairs
    // this with an explicit destructor call and free.
    auto* view = new (block) ChooserView{};
    view->dc = dc;
    view->font = font;
    view->left = rect.left;
    view->top = rect.top;
    view->width = rect.right - rect.left;
    view->height = rect.bottom - rect.top;
    // The capacity is stored in 16 bits. Outside 1 to 65535 the view is still returned, but with
    // null `rows`, which users of the rows must check.
    if (rowCapacity > 0 && rowCapacity <= 0xFFFF) {
        auto* rows = static_cast<TocRow*>(AllocOrQuit(sizeof(TocRow) * (rowCapacity + 1u)));
        if (rows != nullptr) {
            std::memset(rows, 0, sizeof(TocRow));
            view->rows = rows;
            view->rowCapacity = static_cast<std::uint16_t>(rowCapacity);
        }
    }
    return view;
}

// With `releaseRecord` false the record itself survives, emptied of text, rows and fonts. The
// surface must still exist, as the fonts are released through it.
void DestroyChooserView(ChooserView* view, bool releaseRecord) {
    if (view == nullptr) {
        return;
    }
    view->text = ArticleText{};
    std::free(view->rows);
    view->rows = nullptr;
    view->rowCapacity = 0;
    view->tableRows = 0;
    ReleaseFontList(&view->fontCache, view->dc);
    if (releaseRecord) {
        view->~ChooserView();
        std::free(view);
    }
}

int ResizeChooserView(ChooserView* view, std::int32_t width, std::int32_t height) {
    if (view == nullptr) {
        return -1;
    }
    view->width = width;
    view->height = height;
    return LayoutToc(view, &view->text, false);
}

// Shared by the chooser benchmarks: the table of contents with every entry
// shown and every section open, and one plain measuring pass over its titles
// (one extent per title in its font), what any layout must at least do.
#pragma once

#include "chooser/chooser_view.h"
#include "chooser/toc_text.h"
#include "view/display_converter.h"
#include "view/font_cache.h"

inline void OpenEveryEntry(ArticleText& text) {
    for (auto entry = ReadTocEntry(text.data(), text.length, 0); entry;
         entry = ReadTocEntry(text.data(), text.length, entry->nextOffset)) {
        text.bytes[entry->offset + 2] |= TocShown | TocOpen;
    }
}

inline void MeasureTitlesOnce(ChooserView* view) {
    const ArticleText& text = view->text;
    ConverterModeScope mode(StyleVisualOrder);
    const FontHandle previous = SelectChooserFont(view, StyleRegular);
    std::uint32_t key = StyleRegular;
    for (auto entry = ReadTocEntry(text.data(), text.length, 0); entry;
         entry = ReadTocEntry(text.data(), text.length, entry->nextOffset)) {
        if ((entry->style & TocFontKeyMask) != key) {
            key = entry->style & TocFontKeyMask;
            SelectChooserFont(view, key);
        }
        std::int32_t converted = 0;
        const char16_t* shown = ToDisplayText(text.data() + entry->titleOffset, &displayConverter,
                                              entry->titleLength, &converted);
        view->dc->Extent(shown, converted);
    }
    view->dc->SelectFont(previous);
}

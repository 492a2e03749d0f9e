// Shared by the chooser benchmarks: the table of contents with every entry
// shown and every section open, and one plain measuring pass over its titles
// (one extent per title in its font), what any layout must at least do.
#pragma once

#include <string>
#include <vector>

#include "chooser/chooser_view.h"
#include "chooser/toc_text.h"
#include "view/display_converter.h"
#include "view/font_cache.h"

// Sets the bits on each entry's style byte (a logical title's marked byte).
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
        if (entry->logical) {
            // A logical title is measured as its layout measures it: shaped.
            const std::u16string title = TocTitleText(text.data(), *entry);
            std::vector<std::int32_t> widths(title.size() + 1);
            view->dc->ShapedWidths(title.data(), static_cast<std::int32_t>(title.size()), true,
                                   widths.data());
            continue;
        }
        std::int32_t converted = 0;
        const char16_t* shown = ToDisplayText(text.data() + entry->titleOffset, &displayConverter,
                                              entry->titleLength, &converted);
        view->dc->Extent(shown, converted);
    }
    view->dc->SelectFont(previous);
}

// Arbitrary table-of-contents texts and bookmark lists, laid out on the test
// surface at sizes taken from the input, revealed, toggled, saved and
// restored across a resize, drawn, scrolled and hit-tested, and described
// for screen readers. With option 128 the text's entries are repeated past
// 65,535 bytes, as a table joined from several resources is.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "access/outline_model.h"
#include "base/app_state.h"
#include "chooser/chooser_view.h"
#include "chooser/toc_text.h"
#include "content/logical_record.h"
#include "tests/native/support/article_builder.h"
#include "tests/native/support/test_surface.h"
#include "view/display_converter.h"

namespace {

// width (2), height (2), options, size, article (2), bookmark count, clicks (4 x 2).
constexpr std::size_t HeaderSize = 17;

std::uint16_t Read16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

void CheckRows(const ChooserView& view) {
    if (view.rows == nullptr) {
        return;
    }
    if (view.tableRows > view.rowCapacity || view.rows[view.tableRows].style != 0) {
        std::abort();
    }
    std::uint32_t shown = 0;
    for (std::uint32_t i = 0; i < view.tableRows; ++i) {
        const TocRow& row = view.rows[i];
        // Walks end at tableRows: a row whose style becomes 0 when its
        // shown or open bit is cleared is still a row, not the end.
        if (row.length == 0) {
            std::abort();
        }
        if (static_cast<std::uint32_t>(row.textOffset) + row.length > view.text.length) {
            std::abort();
        }
        // A logical title's row holds whole characters of its UTF-8.
        if (row.logical && !IsLogicalText(view.text.data() + row.textOffset, row.length)) {
            std::abort();
        }
        shown += (row.style & TocShown) != 0;
    }
    if (shown != view.visibleRows || view.maxTopRow > view.visibleRows) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < HeaderSize) {
        return 0;
    }
    ResetAppState();
    const std::uint8_t options = data[4];
    appState.settings.flags = (options & 1) != 0 ? FlagReverse : 0;
    appState.settings.fontSettings.letterBase =
        (options & 2) != 0 ? LetterBaseCodePage : LetterBaseUnicode;
    appState.plusBitmap = reinterpret_cast<BitmapHandle>(1);
    appState.minusBitmap = reinterpret_cast<BitmapHandle>(2);
    appState.pageBitmap = (options & 4) != 0 ? nullptr : reinterpret_cast<BitmapHandle>(3);

    std::size_t at = HeaderSize;
    std::vector<std::uint16_t> entries;
    const std::size_t bookmarks = data[8] % 8;
    for (std::size_t i = 0; i < bookmarks && at + 2 <= size; ++i, at += 2) {
        entries.push_back(Read16(data + at));
    }
    entries.push_back(0);
    if (size - at > 0xFFFF) {
        return 0;
    }
    BookmarkList list{static_cast<std::uint16_t>(entries.size() - 1),
                      (options & 8) != 0 ? entries.data() : nullptr};
    ArticleText toc = (options & 16) != 0 ? ArticleText{} : MakeRawArticle(data + at, size - at);
    if ((options & 128) != 0 && toc) {
        // Only whole entries are repeated: a title cut by the end of the
        // data would run on through every copy into one title of 64 KB,
        // whose rows a narrow chooser measures in quadratic time.
        std::uint32_t entries = 0;
        for (auto entry = ReadTocEntry(toc.data(), toc.length, 0);
             entry && toc.data()[entry->nextOffset - 1] == 0;
             entry = ReadTocEntry(toc.data(), toc.length, entry->nextOffset)) {
            entries = entry->nextOffset;
        }
        if (entries > 0) {
            std::vector<std::uint8_t> longer;
            while (longer.size() <= 0xFFFF) {
                longer.insert(longer.end(), toc.data(), toc.data() + entries);
            }
            longer.insert(longer.end(), toc.data() + entries, toc.data() + toc.length);
            toc = MakeRawArticle(longer.data(), longer.size());
        }
    }
    ArticleText text = AddBookmarkSection(std::move(toc), list);
    // Every title reads as text, one unit per character of a logical one.
    for (auto entry = ReadTocEntry(text.data(), text.length, 0); entry;
         entry = ReadTocEntry(text.data(), text.length, entry->nextOffset)) {
        if (entry->logical && TocTitleText(text.data(), *entry).size() > entry->titleLength) {
            std::abort();
        }
    }

    TestSurface surface;
    if ((options & 32) != 0) {
        surface.widths = {{u' ', 0}, {u'\u05D0', 40}};
    }
    FontSettings font{};
    font.pointSize = static_cast<std::int8_t>(data[5]);
    const std::int32_t width = static_cast<std::int16_t>(Read16(data)) % 1000;
    const std::int32_t height = static_cast<std::int16_t>(Read16(data + 2)) % 1000;
    ChooserView* view = CreateChooserView(&surface, SurfaceRect{2, 3, 2 + width, 3 + height}, font,
                                          (options & 64) != 0 ? 0 : ChooserRowCapacity);
    if (view == nullptr) {
        std::abort();
    }
    const FontHandle selectedBefore = surface.selected;
    const std::uint32_t flagsBefore = appState.settings.flags;
    const int result = LayoutToc(view, &text, true);
    if (result != 0 && result != 2 && result != 0xFFFC && result != 0xFFFE) {
        std::abort();
    }
    CheckRows(*view);
    RevealArticle(view, Read16(data + 6));
    CheckRows(*view);
    for (int i = 0; i < 4; ++i) {
        const std::int32_t x = static_cast<std::int8_t>(data[9 + 2 * i]) * 8;
        const std::int32_t y = static_cast<std::int8_t>(data[10 + 2 * i]) * 8;
        HitTestToc(view, x, y);
        CheckRows(*view);
        ScrollToc(view, static_cast<std::int8_t>(data[9 + i]));
        if (i == 1) {
            SavedTreeState saved = SaveTreeState(view);
            ResizeChooserView(view, width / 2 + 1, height + 7);
            RestoreTreeState(view, saved.get());
            CheckRows(*view);
        }
    }
    DrawToc(view, true);
    view->topRow = Read16(data + 6);
    DrawToc(view, false);
    CheckRows(*view);
    if (DescribeChooser(view, Read16(data + 6)).children.size() >
        static_cast<std::size_t>(std::max(view->rowsDrawn, 0))) {
        std::abort();
    }
    if (surface.selected != selectedBefore || displayConverter.mode != LetterBaseStored ||
        appState.settings.flags != flagsBefore) {
        std::abort();
    }
    DestroyChooserView(view, true);
    if (!surface.live.empty() || surface.badDeletes != 0) {
        std::abort();
    }
    return 0;
}

// The chooser's view: the table-of-contents tree laid out into rows on one
// drawing surface and area, with its fonts and its scroll position in
// visible rows; the tree operations that change which rows are shown.
#pragma once

#include <cstdint>
#include <memory>

#include "base/app_state.h"
#include "content/article_text.h"
#include "view/drawing_surface.h"
#include "view/text_view.h"

// One row of the tree; the table ends with an all-zero row (style 0).
struct TocRow {
    std::uint32_t textOffset;  // first stored byte of the row's stretch
    std::uint16_t length;      // stored bytes in the stretch
    std::uint16_t x;           // left edge of the text
    std::uint16_t width;       // pixel width of the text
    std::uint16_t height;      // tmHeight of the entry's font
    std::uint16_t id;          // the entry's id, on every row of the entry
    std::uint8_t style;        // the entry's style; shown and open change per row
    bool logical;              // the stretch is UTF-8 in reading order, drawn shaped
};

struct ChooserView {
    TocRow* rows = nullptr;  // rowCapacity + 1 rows
    DrawingSurface* dc = nullptr;
    ArticleText text;  // the combined table-of-contents text; owned
    std::int32_t rowsDrawn = 0;
    FontSettings font{};
    FontCacheEntry* fontCache = nullptr;
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::uint16_t topRow = 0;
    std::uint16_t visibleRows = 0;
    std::uint16_t tableRows = 0;
    std::uint16_t rowCapacity = 0;
    std::uint16_t maxTopRow = 0;
    // The window's DPI: every pixel size below and the font heights are
    // given at 96 DPI and scaled to it; 0 keeps them as given.
    std::int32_t dpi = 0;
    // The page's colours (the screen's); null draws in Light.
    const PageTheme* theme = nullptr;
};

inline constexpr int TocIndentPerLevel = 13;
inline constexpr int TocIconSize = 9;
inline constexpr int TocIconGap = 4;
inline constexpr int TocClickReach = 13;  // pixels right of a row's text that still hit it
inline constexpr int ChooserRowCapacity = 100;
inline constexpr int TocRowGrowth = 128;
// HitTestToc's miss: below the last row.
inline constexpr std::int32_t TocMiss = INT32_MIN;

// One saved pair: an entry's id and its open mark (0 or 0x40); a list ends
// with an id of 0.
struct TreeStatePair {
    std::uint16_t id;
    std::uint16_t open;
};
using SavedTreeState = std::unique_ptr<TreeStatePair[], FreeDeleter>;

// --- the view (chooser_view.cpp, toc_layout.cpp, chooser_font.cpp) ---

// A new view on `dc` over `rect`, or null without a surface. With a non-zero
// capacity a row table of capacity + 1 rows is allocated.
ChooserView* CreateChooserView(DrawingSurface* dc, const SurfaceRect& rect,
                               const FontSettings& font, int rowCapacity);
// Releases the text, the rows and every cached font; with releaseRecord
// also the view.
void DestroyChooserView(ChooserView* view, bool releaseRecord);
// New area size; lays the view's own text out again. -1 without a view.
int ResizeChooserView(ChooserView* view, std::int32_t width, std::int32_t height);

// Turns the entries of `text` into rows. On success the view owns the text
// (moved out of *text; `text` may be &view->text for a relayout); with
// releaseOld a previous text is released, otherwise handed back in *text.
// 0, 2 (no text), 0xFFFC (first entry unusable: rows and counts stay), 0xFFFE
// (the row table cannot grow: the rows built so far stay, with their text);
// -1 without a view.
int LayoutToc(ChooserView* view, ArticleText* text, bool releaseOld);
// Enlarges the row table by 128 rows; 0xFFFE (end row written at `index`)
// when that cannot be had or would pass 65,535 rows.
int GrowTocRows(ChooserView* view, std::uint16_t index);

// Selects the font for key & 0x1F (creating it on a miss); with
// SelectWithColour also the text colour of the view's theme (its large bold
// colour for a large bold row, its body colour for any other). Returns the
// font selected before.
FontHandle SelectChooserFont(ChooserView* view, std::uint32_t key);
FontHandle CreateChooserFont(ChooserView* view, std::uint32_t key);
// The cell height the chooser asks for a key: the size number unconverted
// (DefaultPointSize's while none is stored).
std::int32_t ChooserFontHeight(std::uint32_t key, std::int32_t pointSize);
// A size in pixels at 96 DPI (a font's cell height, an indent, the icon) at
// the view's DPI.
std::int32_t ChooserPixels(const ChooserView* view, std::int32_t pixels);

// --- drawing (toc_draw.cpp) and clicks (toc_hit.cpp) ---

// The table row drawn first: past `topRow` shown rows, or the end row.
std::int32_t FirstDrawnTocRow(const ChooserView* view);

// Paints the shown rows from topRow that fit entirely; -1 without a view,
// text or rows.
int DrawToc(ChooserView* view, bool eraseFirst);
// The row's plus, minus or page icon, 4 pixels right of its text (both sizes
// scaled to the view's DPI).
void DrawTocIcon(ChooserView* view, const TocRow& row, std::int32_t y);
// An article number (> 0), 0 when nothing happened, a negative number when
// a section was opened or closed, TocMiss below the last row.
std::int32_t HitTestToc(ChooserView* view, std::int32_t x, std::int32_t y);
// Moves topRow by `rows` within 0..maxTopRow and repaints when it changed:
// 1 then, 0 when it did not, -1 without a view.
int ScrollToc(ChooserView* view, std::int32_t rows);

// --- the tree (toc_tree.cpp) ---

// Sets maxTopRow; returns it, or -1 without rows, shown rows or tableRows.
int ComputeMaxTop(ChooserView* view);
// Shows the rows of one entry from `row` on in `direction` (+1, -1).
void ShowEntryRows(ChooserView* view, std::int32_t row, int direction);
// Shows the current article, the entry after it and the path to them.
void RevealArticle(ChooserView* view, std::uint16_t article);
// Opens or closes the section of `row` and repaints; returns the negated
// low 14 bits of its id (TocMiss when those are 0).
std::int32_t ToggleSection(ChooserView* view, std::int32_t row);
// The shown entries with their open marks, or null with nothing shown.
SavedTreeState SaveTreeState(const ChooserView* view);
// Shows again what was saved (only sets bits); 0, -1 without a view, text,
// rows or list.
int RestoreTreeState(ChooserView* view, const TreeStatePair* saved);
// Distance from the right edge of the area to the right edge of the row.
std::int32_t RowIndent(const ChooserView* view, const TocRow& row);

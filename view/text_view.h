// One laid-out article on one drawing surface: the line table, the font
// cache, and the scroll and highlight state.
#pragma once

#include <cstdint>

#include "base/app_state.h"
#include "content/article_text.h"
#include "content/paragraph_records.h"
#include "view/drawing_surface.h"
#include "view/text_selection.h"

// One display line; the table ends with an all-zero entry (style 0).
struct LineEntry {
    std::uint16_t offset;     // stored start of the line's stretch in the text
    std::uint16_t length;     // stored bytes of the text part (0 for a rule)
    std::int16_t x;           // where the text part or the rule starts
    std::int16_t labelWidth;  // label column on a labelled paragraph's first line
    std::int16_t width;       // measured extent of the text part; a rule's length
    std::uint16_t height;     // tmHeight of the paragraph's font
    std::uint8_t style;       // the record's style byte; 0x80 only on a paragraph's last line
    // A line of a logical-form record (content/logical_record.h): the
    // paragraph's own style byte, while `style` keeps the record's (which
    // every reader of the described lines takes for a rule's); 0 otherwise.
    std::uint8_t logicalStyle;
    // Where the line's record starts (its style byte), so a paint finds the
    // places of a line without walking the article from its start.
    std::uint16_t record;
};

struct PageTheme;  // view/page_theme.h
struct PassageMark;

struct FontCacheEntry {
    FontCacheEntry* next;
    FontHandle font;
    std::uint32_t key;  // flags & FontKeyBits
};

struct TextView {
    LineEntry* lines = nullptr;  // lineCapacity + 1 entries
    DrawingSurface* dc = nullptr;
    ArticleText text;  // the text laid out; owned by the view
    std::int32_t rowsDrawn = 0;
    FontSettings font{};
    FontCacheEntry* fontCache = nullptr;
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::uint16_t topRow = 0;
    std::uint16_t rowCount = 0;
    std::uint16_t lineCount = 0;
    std::uint16_t lineCapacity = 0;
    std::uint16_t maxTopRow = 0;
    std::uint16_t highlightStart = 0;
    std::uint16_t highlightEnd = 0;
    LineEntry* firstLine = nullptr;  // when set, DrawView starts here (printing)
    LineEntry* nextLine = nullptr;   // first line the last DrawView did not paint
    // The screen view's window DPI: rule lengths given in pixels are lengths
    // at 96 DPI scaled to it; 0 (printing) takes them as device pixels.
    std::int32_t dpi = 0;
    TextSelection selection;  // kept over a relayout of the same text
    // The page's colours; null draws in Light (printing always does).
    const PageTheme* theme = nullptr;
    // Passages to mark (view/passage_marks.h), owned by whoever sets them.
    const PassageMark* marks = nullptr;
    std::uint32_t markCount = 0;
    // At least the longest mark's last - first place (LongestMarkReach).
    std::uint16_t markReach = 0;
    std::int32_t markMargin = 0;  // room right of the area for a note's mark
    // Called at the start of each DrawView, so the marks follow the article.
    void (*refreshMarks)(TextView* view) = nullptr;
};

inline constexpr int ScreenViewLineCapacity = 100;

// A new view on `dc`, or null without a surface or memory. `rect` may be
// null (an empty area). With lineCapacity > 0 a table of that many lines is
// allocated (a failure leaves the view without one).
TextView* CreateTextView(DrawingSurface* dc, const SurfaceRect* rect, const FontSettings& font,
                         int lineCapacity);

// Releases the text, the line table and every cached font; with
// releaseRecord also the view itself.
void DestroyTextView(TextView* view, bool releaseRecord);

// -1 without a view, -5 for a non-positive size; otherwise the result of
// laying the view's own text out again at the new size.
int ResizeTextView(TextView* view, std::int32_t width, std::int32_t height);

// -1 without a view. With null settings deletes every cached font and
// returns 0; otherwise takes the settings, re-creates the cached fonts, lays
// the text out again (1 when that fails) and returns DrawView's result.
int ApplyFont(TextView* view, const FontSettings* font);

// Result codes of LayoutArticle besides 0 and -1.
inline constexpr int LayoutNoText = 2;
inline constexpr int LayoutRejected = 0xFFFC;
inline constexpr int LayoutNoMemory = 0xFFFE;

// Breaks `text` into lines for the view. `text` may be the view's own text
// (a relayout). On success the view owns the text (moved out of *text); on
// any other result *text is left as it was. With releaseOld the view's
// previous text is released; without it a previous text other than *text
// is handed back to the caller in *text.
int LayoutArticle(TextView* view, ArticleText* text, bool releaseOld);

// Paints the rows from topRow (or from firstLine) that fit, then the search
// highlight, in the view's theme; with clear the area is first filled with
// the page's colour. -1 without a view, text or line table, otherwise 0.
int DrawView(TextView* view, bool clear);

// Moves topRow by `delta` rows: -1 without a view; 1 at the end (nothing
// changes); otherwise DrawView's result when painting is due, else 3 when
// topRow changed and 1 when it did not.
int ScrollView(TextView* view, int delta, int redraw, bool clamp);

// The heading of the view's article in a framed box at the bottom of the view.
void DrawTitleBox(TextView* view);

// The record of the article's heading (the upper heading when there is no
// other), or nothing.
std::optional<ParagraphRecord> ArticleHeading(const ArticleText& text);

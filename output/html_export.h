// The clipboard's HTML ("HTML Format"): an article as a fragment of HTML in
// reading order with Unicode letters, in the CF_HTML document whose header
// gives the byte offsets of the HTML and of the fragment; and the same
// fragment added to HTML that is already on the clipboard, ours or another
// program's.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "content/article_text.h"
#include "view/text_selection.h"

// What the fragment is made of: the article (or the passage `range`), the
// reading face (empty: the Rich Text's "David"), and whether the separator
// line comes first (an Append onto HTML).
struct HtmlFragmentSource {
    const ArticleText* text = nullptr;
    const PlaceRange* range = nullptr;
    const char16_t* face = nullptr;
    bool separator = false;
};

// Writes the fragment, UTF-8, into `out`, or with a null `out` only counts
// it; the count is exactly what a write gives. One block, right to left, in
// the reading face, holding for each record: an upper heading (styles 0xCC,
// 0xDC) as <h1>, a heading (0xC1, 0xD1) as <h2>, other text as <p>, each with
// dir="rtl" and its alignment; a rule as <hr> of its length (a rule of
// length 0 gives nothing). False when the shared converter's buffer could
// not be had (nothing is to be put on the clipboard then).
bool WriteHtmlFragment(const HtmlFragmentSource& source, char* out, std::size_t* length);

// One number of a CF_HTML header that is an offset into the data.
struct HtmlOffsetField {
    std::size_t at;      // where its digits start
    std::size_t digits;  // how many there are
    std::uint64_t value;
    bool end;  // an End... field: it moves with a fragment added at its offset
};

// The header of CF_HTML data as Append takes it: the lines before the HTML,
// its offsets (the numbers that point past the header move with the bytes
// they point at; those inside it stay), and where the fragment ends, which
// is where an appended fragment goes.
struct HtmlHeader {
    std::size_t length = 0;  // bytes of the header lines
    std::size_t fragmentEnd = 0;
    std::vector<HtmlOffsetField> offsets;
};

// Reads the header of `length` bytes of CF_HTML: "Name:value" lines without
// a '<', each ended by CR LF, CR or LF, up to the first line that is not one. Nothing
// when it gives no StartFragment and EndFragment with header length <=
// start <= end <= length. Offsets that are not decimal numbers (-1, say)
// are left as they are written.
std::optional<HtmlHeader> ReadHtmlHeader(const char* data, std::size_t length);

// Where the bytes go: `size` bytes in all (the zero that ends the data not
// counted), the fragment's `fragmentLength` bytes at `fragmentAt`.
struct HtmlClipboardPlan {
    std::size_t size = 0;
    std::size_t fragmentAt = 0;
    std::size_t fragmentLength = 0;
    std::optional<HtmlHeader> held;  // the header of the HTML appended to
};

// The plan of the clipboard's HTML for a fragment of `fragmentLength`
// bytes: with no held data (`heldLength` 0) a document of our own; else the
// held data, whole, with the fragment inserted where its fragment ends and
// the offsets of its header moved. Nothing when the held data has no header
// to append to, or the sizes would overflow.
std::optional<HtmlClipboardPlan> PlanHtmlClipboard(const char* held, std::size_t heldLength,
                                                   std::size_t fragmentLength);

// Writes everything of the plan but the fragment into `out` (plan.size
// bytes); the fragment is then written at out + plan.fragmentAt.
void WriteHtmlClipboard(const HtmlClipboardPlan& plan, const char* held, char* out);

// Offsets of our own document's header are written with this many digits,
// so that the header's length does not depend on them.
inline constexpr std::size_t HtmlOffsetDigits = 10;

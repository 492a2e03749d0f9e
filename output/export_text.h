// The export text of an article: UTF-16, one line per paragraph record, the
// form in which Copy and Append hand an article to the clipboard.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "content/article_text.h"
#include "view/text_selection.h"

// Results of BuildExportText.
inline constexpr int ExportBuilt = 0;
inline constexpr int ExportOverflow = 1;
inline constexpr int ExportNoMemory = 2;  // the shared converter's buffer could not be had

// Bytes of an export buffer that always holds the text's export text and its
// zero unit, computed from the records before any conversion (also enough
// for any range of it).
std::size_t MeasureExport(const ArticleText& text);

// Writes the export text and a zero unit into `buffer` (`size` bytes). Never
// writes outside it: when the text would not fit it stops, shows
// "(obuf > (start + size))" and returns ExportOverflow. With a range only
// the records it touches are written: those inside it whole, the first and
// the last cut to its places (view/text_selection.h); a cut record keeps
// its line end, its indent only when its first character is in the range,
// its gap line only when its last one is.
int BuildExportText(const ArticleText& text, char16_t* buffer, std::size_t size,
                    const PlaceRange* range = nullptr);

// The whole export of an article as Copy takes it: measured, allocated with
// AllocOrQuit and built with FlagReverse inverted for Unicode letters, so
// that a visual-order paragraph comes out in reading order when Reverse is
// off; flags are restored afterwards. Null when nothing is to be exported.
// With a range, just that passage (BuildExportText).
std::unique_ptr<char16_t[], FreeDeleter> MakeArticleExport(const ArticleText& text,
                                                           const PlaceRange* range = nullptr);

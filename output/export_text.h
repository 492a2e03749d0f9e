// The export text of an article: UTF-16, one line per paragraph record, the
// form in which Copy and Append hand an article to the clipboard.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "content/article_text.h"

// Results of BuildExportText.
inline constexpr int ExportBuilt = 0;
inline constexpr int ExportOverflow = 1;
inline constexpr int ExportNoMemory = 2;  // the shared converter's buffer could not be had

// Bytes of an export buffer that always holds the text's export text and its
// zero unit, computed from the records before any conversion.
std::size_t MeasureExport(const ArticleText& text);

// Writes the export text and a zero unit into `buffer` (`size` bytes). Never
// writes outside it: when the text would not fit it stops, shows
// "(obuf > (start + size))" and returns ExportOverflow.
int BuildExportText(const ArticleText& text, char16_t* buffer, std::size_t size);

// The whole export of an article as Copy takes it: measured, allocated with
// AllocOrQuit and built with FlagReverse inverted for Unicode letters, so
// that a visual-order paragraph comes out in reading order when Reverse is
// off; flags are restored afterwards. Null when nothing is to be exported.
std::unique_ptr<char16_t[], FreeDeleter> MakeArticleExport(const ArticleText& text);

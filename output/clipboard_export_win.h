// Copy and Append: the current article (or the selected passage) on the
// clipboard in three formats at once: Rich Text, Unicode text and HTML.
#pragma once

#include <windows.h>

#include <cstddef>
#include <memory>

#include "content/article_text.h"

struct TextView;

// Commands 40007 (append false) and 40009 (append true): the view's
// selected passage, or without a selection its whole article, replaces, or
// is added to, what the clipboard holds. Every format is built first, after
// what the clipboard holds of it with append; only when all three are ready
// is the clipboard emptied and given them, in one opening. Otherwise it is
// left as it was.
void ExportArticle(TextView* view, bool append);

// The registered formats.
UINT RichTextFormat();
UINT HtmlFormat();

// Blocks of ours, locked, one per format; null handles are formats that
// could not be built.
struct ClipboardBlocks {
    HGLOBAL richText = nullptr;
    HGLOBAL unicodeText = nullptr;
    HGLOBAL html = nullptr;
};

// Empties the clipboard and gives it the three blocks, in one opening, when
// all three are there; otherwise, or when the clipboard cannot be opened,
// the clipboard is left as it is and the blocks are released. True when set.
bool ReplaceClipboard(ClipboardBlocks blocks);

// A copy of the clipboard's data in `format` (0: CF_UNICODETEXT), without a
// terminating zero, and its length in bytes; null when there is none. The
// data is taken up to its first zero (unit), never past the end of its block.
std::unique_ptr<char[], FreeDeleter> ReadClipboardData(UINT format, std::size_t* length);

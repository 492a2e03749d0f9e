// Copy and Append: the current article on the clipboard, as Rich Text with
// Unicode Hebrew or, for a letter base of 256 or less, as Unicode text.
#pragma once

#include <windows.h>

#include <cstddef>
#include <memory>

#include "content/article_text.h"

struct TextView;

// Commands 40007 (append false) and 40009 (append true): the view's
// selected passage, or without a selection its whole article, replaces, or
// is added to, what the clipboard holds.
void ExportArticle(TextView* view, bool append);

// Put the Rich Text document or the Unicode text of an export text on the
// clipboard, after the clipboard's own data of that format with append. The
// data is built first: the clipboard is emptied only when it is ready.
void PutRtf(const char16_t* exportText, bool append);
void PutUnicodeText(const char16_t* exportText, bool append);

// Empties the clipboard and gives it `filled` (a locked block of ours, or
// null when the export could not be built: the clipboard is then left as it
// is). The block is the clipboard's or released afterwards. True when set.
bool ReplaceClipboard(UINT format, HGLOBAL filled);

// A copy of the clipboard's data in `format` (0: CF_UNICODETEXT), without a
// terminating zero, and its length in bytes; null when there is none. The
// data is taken up to its first zero (unit), never past the end of its block.
std::unique_ptr<char[], FreeDeleter> ReadClipboardData(UINT format, std::size_t* length);

// The clipboard's plain text (CF_UNICODETEXT) after Copy and Append: the
// export text alone, or the text that was there, whole, then a blank line,
// the separator line, a blank line and the export text.
#pragma once

#include <cstddef>

// The line between two appended articles, as the Rich Text's separator reads.
inline constexpr char16_t PlainSeparatorLine[] = u"*  *  *  *  *";

// UTF-16 units of the plain text, its zero unit included, for `previous`
// (`previousUnits` units, no zero; 0: a Copy) and the zero-terminated
// `text`.
std::size_t PlainTextUnits(const char16_t* previous, std::size_t previousUnits,
                           const char16_t* text);

// Writes exactly PlainTextUnits units into `out`.
void WritePlainText(const char16_t* previous, std::size_t previousUnits, const char16_t* text,
                    char16_t* out);

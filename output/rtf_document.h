// The Rich Text document that Copy and Append put on the clipboard: a header
// (or the previous document and a separator line), the body, the closing.
#pragma once

#include <cstddef>

// One right-to-left, right-aligned Hebrew paragraph style in "David" at 10
// points, with black, white and red in the colour table.
inline constexpr char RtfHeader[] =
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fcharset177\\cpg1255 David;}}"
    "{\\colortbl\\red0\\green0\\blue0;\\red255\\green255\\blue255;\\red255\\green0\\blue0;}"
    "\\rtldoc\\pard\\rtlpar\\qr\\lang1033\\f0\\fs20\\uc0\r\n";
// A centred red line of five asterisks between two appended articles.
inline constexpr char RtfSeparator[] =
    "\\qc\\cf2\\fs72\\b*  *  *  *  *\\b0\\par\\par\\qr\\fs20\\cf0\r\n";
inline constexpr char RtfClosing[] = "}\r\n";

inline constexpr std::size_t RtfHeaderLength = sizeof(RtfHeader) - 1;
inline constexpr std::size_t RtfSeparatorLength = sizeof(RtfSeparator) - 1;
inline constexpr std::size_t RtfClosingLength = sizeof(RtfClosing) - 1;

// How many leading bytes of a previous document stay when an article is
// appended to it: trailing CR, LF, space and tab bytes go, then one closing
// '}' if it is the last byte left. 0 means there is nothing to append to
// (also when only blanks would be left).
std::size_t KeptDocumentLength(const char* previous, std::size_t length);

// Bytes of the block for a document of `kept` previous bytes and a body of
// `bodyLength` bytes, its zero byte and two spare bytes included.
std::size_t RtfDocumentSize(const char* previous, std::size_t kept, std::size_t bodyLength);

// Writes the document into `out` (RtfDocumentSize bytes): with kept 0 the
// header, otherwise the kept bytes of `previous` with our font and colours
// added to its tables, a brace for each of its groups still open, and the
// separator that puts our header's state back (output/rtf_append.h); then
// the body, the closing and a zero byte. Returns the bytes before the zero.
std::size_t WriteRtfDocument(const char* previous, std::size_t kept, const char* body,
                             std::size_t bodyLength, char* out);

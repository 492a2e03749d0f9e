// Whether a typeface can show the book's letters, and what the reader says
// when it cannot: a face without them draws the text as empty boxes, or
// only its Latin letters, digits and punctuation.
#pragma once

#include <cstdint>
#include <string>

// The glyph index GetGlyphIndicesW gives a character the face lacks when
// asked with GGI_MARK_NONEXISTING_GLYPHS.
inline constexpr std::uint16_t MissingGlyph = 0xFFFF;

// Whether every one of `count` glyph indices names a real glyph: none is
// missing, and none is glyph 0, the face's empty box.
bool ShowsEveryLetter(const std::uint16_t* glyphs, int count);

// Under the font dialog's sample, while the face chosen there cannot show
// the letters.
inline constexpr char16_t FaceWithoutLettersNote[] = u"This face cannot show the book's letters.";

// The question on OK in the font dialog (Yes keeps the face, No returns to
// the dialog), and the report at start-up of a stored face; `faceName` is
// read up to its zero unit or its field's end.
std::u16string KeepFaceQuestion(const char16_t* faceName);
std::u16string StoredFaceReport(const char16_t* faceName);

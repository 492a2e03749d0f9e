// Stored bytes to the UTF-16 text that is measured and drawn.
#pragma once

#include <cstdint>
#include <memory>

#include "content/article_text.h"

// Mode 0x61 copies bytes unchanged; any other non-zero mode is the display
// code of letter 0; 0 stands for the current LetterBase.
struct DisplayConverter {
    std::unique_ptr<char16_t[], FreeDeleter> buffer;
    std::int32_t capacity = 0;  // characters, terminator not counted
    std::int32_t mode = 0;
};

// The one converter that every conversion of stored text shares.
extern DisplayConverter displayConverter;

// Converts at most `length` bytes (stopping at a zero byte) with the
// converter's mode, into the converter's reused buffer; reverses the result
// (MirrorReverse) in a letter mode when FlagReverse is on. Returns null when
// the buffer cannot be had. `converted`, when given, receives the number of
// characters written (the zero unit not counted).
char16_t* ToDisplayText(const std::uint8_t* bytes, DisplayConverter* converter, std::int32_t length,
                        std::int32_t* converted = nullptr);

// The same with the global LetterBase, into a new buffer that the caller owns.
std::unique_ptr<char16_t[], FreeDeleter> ToDisplayText(const std::uint8_t* bytes,
                                                       std::int32_t length);

inline constexpr std::int32_t NoHebrewLetters = 0;

// Turns visual order into reading order and back: reverses the first
// `length` characters in place, keeping each run of ASCII digits and Latin
// letters in its own order and exchanging ( ) [ ] { }. Applied twice it gives
// the text back. Returns 0 (it works in place and needs no memory).
// With a `letterBase`, the 27 units from it on are Hebrew letters, whatever
// else they might be (with base 0x61 they are a to z and the brace): each
// one stands alone, in no run, and is never mirrored.
int MirrorReverse(char16_t* text, std::int32_t length, std::int32_t letterBase = NoHebrewLetters);

// Where MirrorReverse took each character from: for a text `shown` that it
// produced, source[j] is the index, in the text before the reversal, of the
// character now at j.
void MirrorReverseSources(const char16_t* shown, std::int32_t length, std::int32_t* source);

// Sets the shared converter's mode to the current LetterBase for a
// visual-order style, and back to 0x61 when it goes out of scope.
class ConverterModeScope {
  public:
    explicit ConverterModeScope(std::uint8_t style);
    ~ConverterModeScope();
    ConverterModeScope(const ConverterModeScope&) = delete;
    ConverterModeScope& operator=(const ConverterModeScope&) = delete;

  private:
    bool visual_;
};

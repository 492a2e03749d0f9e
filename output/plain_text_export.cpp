#include "output/plain_text_export.h"

#include <cstring>

namespace {

constexpr std::size_t SeparatorUnits = sizeof PlainSeparatorLine / sizeof(char16_t) - 1;
constexpr char16_t LineEnd[] = u"\r\n";

bool IsLineBreak(char16_t unit) {
    return unit == u'\r' || unit == u'\n';
}

// Line ends at the end of `text` (CR LF, or a lone CR or LF), up to two.
std::size_t TrailingLineEnds(const char16_t* text, std::size_t units) {
    std::size_t ends = 0;
    while (ends < 2 && units > 0 && IsLineBreak(text[units - 1])) {
        const bool pair = units >= 2 && text[units - 1] == u'\n' && text[units - 2] == u'\r';
        units -= pair ? 2 : 1;
        ++ends;
    }
    return ends;
}

// Line ends to add so that the previous text ends with a blank line.
std::size_t AddedLineEnds(const char16_t* previous, std::size_t previousUnits) {
    return 2 - TrailingLineEnds(previous, previousUnits);
}

std::size_t UnitCount(const char16_t* text) {
    std::size_t n = 0;
    while (text[n] != 0) {
        ++n;
    }
    return n;
}

char16_t* Put(char16_t* out, const char16_t* units, std::size_t count) {
    if (count != 0) {
        std::memcpy(out, units, 2 * count);
    }
    return out + count;
}

}  // namespace

std::size_t PlainTextUnits(const char16_t* previous, std::size_t previousUnits,
                           const char16_t* text) {
    std::size_t units = UnitCount(text) + 1;
    if (previous != nullptr && previousUnits != 0) {
        // The separator line, its line end and the blank line after it.
        units += previousUnits + 2 * AddedLineEnds(previous, previousUnits) + SeparatorUnits + 4;
    }
    return units;
}

void WritePlainText(const char16_t* previous, std::size_t previousUnits, const char16_t* text,
                    char16_t* out) {
    if (previous != nullptr && previousUnits != 0) {
        out = Put(out, previous, previousUnits);
        for (std::size_t i = AddedLineEnds(previous, previousUnits); i > 0; --i) {
            out = Put(out, LineEnd, 2);
        }
        out = Put(out, PlainSeparatorLine, SeparatorUnits);
        out = Put(out, LineEnd, 2);
        out = Put(out, LineEnd, 2);
    }
    Put(out, text, UnitCount(text) + 1);
}

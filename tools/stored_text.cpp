#include "tools/stored_text.h"

#include <cstdio>
#include <vector>

#include "content/mirrored_bracket.h"
#include "tools/utf8.h"

namespace {

constexpr char32_t Replacement = 0xFFFD;

bool IsHebrewLetter(char32_t c) {
    return c >= FirstHebrewLetter && c <= LastHebrewLetter;
}

// Characters that keep their own left-to-right order inside a Hebrew paragraph.
bool IsLeftToRight(char32_t c) {
    return (c >= U'0' && c <= U'9') || (c >= U'A' && c <= U'Z');
}

std::string CodeName(char32_t c) {
    char name[16];
    std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(c));
    return name;
}

std::string Quoted(char32_t c) {
    std::string quoted(1, '\'');
    AppendUtf8(quoted, c);
    quoted.push_back('\'');
    return quoted;
}

std::optional<std::string> NonAsciiProblem(char32_t c) {
    if (c >= 0x0591 && c <= 0x05C7 && c != 0x05BE) {
        return "niqqud or cantillation mark " + CodeName(c) + " cannot be stored";
    }
    if (c == 0x05BE)
        return "maqaf " + CodeName(c) + " cannot be stored; write '-'";
    if (c == 0x05F3 || c == 0x05F4) {
        return "geresh or gershayim " + CodeName(c) + " cannot be stored; write ' or \"";
    }
    return "character " + CodeName(c) + " cannot be stored (only Hebrew letters and ASCII)";
}

std::optional<std::string> ProblemInVisual(char32_t c) {
    if (IsHebrewLetter(c))
        return std::nullopt;
    if (c < 0x20 || c == 0x7F)
        return "control character " + CodeName(c) + " cannot be stored";
    if (c >= U'a' && c <= U'z') {
        return "Latin small letter " + Quoted(c) +
               " cannot be stored in a Hebrew paragraph (its code is a Hebrew letter's); "
               "write capitals";
    }
    if (c == U'~')
        return "'~' cannot be stored in a Hebrew paragraph (its code stands for '{')";
    if (c < 0x80)
        return std::nullopt;
    return NonAsciiProblem(c);
}

std::optional<std::string> ProblemInLogical(char32_t c) {
    if (c >= 0x20 && c < 0x7F)
        return std::nullopt;
    if (c < 0x20 || c == 0x7F)
        return "control character " + CodeName(c) + " cannot be stored";
    if (IsHebrewLetter(c)) {
        return "Hebrew letter " + Quoted(c) +
               " cannot be stored in a logical-order line (it holds ASCII only)";
    }
    return NonAsciiProblem(c);
}

// Reverses a text as units: a run of left-to-right characters is one unit,
// every other character is its own unit and is mirrored.
std::u32string ReverseKeepingRuns(std::u32string_view text) {
    std::u32string out;
    out.reserve(text.size());
    std::size_t end = text.size();
    while (end > 0) {
        std::size_t start = end - 1;
        if (IsLeftToRight(text[start])) {
            while (start > 0 && IsLeftToRight(text[start - 1]))
                --start;
            out.append(text.substr(start, end - start));
        } else {
            out.push_back(MirroredBracket(text[start]));
        }
        end = start;
    }
    return out;
}

char StoredCode(char32_t c) {
    if (IsHebrewLetter(c))
        return static_cast<char>(0x61 + (c - FirstHebrewLetter));
    if (c == U'{')
        return 0x7E;
    return static_cast<char>(c);
}

char32_t ShownCharacter(unsigned char byte, TextOrder order) {
    if (order == TextOrder::Visual) {
        if (byte >= 0x61 && byte <= 0x7B)
            return FirstHebrewLetter + (byte - 0x61);
        if (byte == 0x7E)
            return U'{';
    }
    if (byte < 0x20 || byte >= 0x7F)
        return Replacement;
    return byte;
}

}  // namespace

std::optional<Unstorable> FindUnstorable(std::u32string_view reading, TextOrder order) {
    for (std::size_t i = 0; i < reading.size(); ++i) {
        const auto problem =
            order == TextOrder::Visual ? ProblemInVisual(reading[i]) : ProblemInLogical(reading[i]);
        if (problem)
            return Unstorable{i, *problem};
    }
    return std::nullopt;
}

std::string ToStoredText(std::u32string_view reading, TextOrder order) {
    std::string stored;
    stored.reserve(reading.size());
    if (order == TextOrder::Logical) {
        for (char32_t c : reading)
            stored.push_back(static_cast<char>(c));
        return stored;
    }
    for (char32_t c : ReverseKeepingRuns(reading))
        stored.push_back(StoredCode(c));
    return stored;
}

std::string ToReadingUtf8(std::string_view stored, TextOrder order) {
    std::u32string shown;
    shown.reserve(stored.size());
    for (char byte : stored)
        shown.push_back(ShownCharacter(static_cast<unsigned char>(byte), order));
    return EncodeUtf8(order == TextOrder::Visual ? ReverseKeepingRuns(shown) : shown);
}

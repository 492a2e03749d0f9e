#include "output/rtf_body.h"

#include <cstdio>

const HebrewDecomposition HebrewDecompositions[] = {
    {0xFB2A, {0x05E9, 0x05C1, 0}},      {0xFB2B, {0x05E9, 0x05C2, 0}},
    {0xFB2C, {0x05E9, 0x05BC, 0x05C1}}, {0xFB2D, {0x05E9, 0x05BC, 0x05C2}},
    {0xFB30, {0x05D0, 0x05BC, 0}},      {0xFB31, {0x05D1, 0x05BC, 0}},
    {0xFB32, {0x05D2, 0x05BC, 0}},      {0xFB33, {0x05D3, 0x05BC, 0}},
    {0xFB34, {0x05D4, 0x05BC, 0}},      {0xFB35, {0x05D5, 0x05BC, 0}},
    {0xFB36, {0x05D6, 0x05BC, 0}},      {0xFB38, {0x05D8, 0x05BC, 0}},
    {0xFB39, {0x05D9, 0x05BC, 0}},      {0xFB3A, {0x05DA, 0x05BC, 0}},
    {0xFB3B, {0x05DB, 0x05BC, 0}},      {0xFB3C, {0x05DC, 0x05BC, 0}},
    {0xFB3E, {0x05DE, 0x05BC, 0}},      {0xFB40, {0x05E0, 0x05BC, 0}},
    {0xFB41, {0x05E1, 0x05BC, 0}},      {0xFB43, {0x05E3, 0x05BC, 0}},
    {0xFB44, {0x05E4, 0x05BC, 0}},      {0xFB46, {0x05E6, 0x05BC, 0}},
    {0xFB47, {0x05E7, 0x05BC, 0}},      {0xFB48, {0x05E8, 0x05BC, 0}},
    {0xFB49, {0x05E9, 0x05BC, 0}},      {0xFB4A, {0x05EA, 0x05BC, 0}},
    {0xFB4B, {0x05D5, 0x05B9, 0}},      {0, {0, 0, 0}},
};

namespace {

// Below this no unit has a decomposition (the last plain Hebrew letter is
// U+05EA).
constexpr char16_t FirstDecomposedCandidate = 0x05EB;

constexpr char ParagraphBreak[] = "\\par\\par\r\n";
constexpr std::size_t ParagraphBreakLength = sizeof(ParagraphBreak) - 1;
// What the measuring pass counts for each paragraph break, and its start.
constexpr std::size_t ParagraphBreakCount = 12;
constexpr std::size_t MeasureStart = 13;

bool IsLineBreak(char16_t unit) {
    return unit == u'\r' || unit == u'\n';
}

bool IsRtfSpecial(char16_t unit) {
    return unit == u'\\' || unit == u'{' || unit == u'}';
}

bool IsDigit(char16_t unit) {
    return unit >= u'0' && unit <= u'9';
}

std::size_t UnicodeEscapeCount(char16_t unit) {
    return unit < 1000 ? 5 : unit < 10000 ? 6 : 7;
}

// Appends bytes to the destination, or only counts them.
class BodyWriter {
  public:
    explicit BodyWriter(char* destination) : out_(destination) {}

    void Byte(char c) {
        if (out_ != nullptr) {
            out_[written_] = c;
        }
        ++written_;
    }
    void Bytes(const char* text, std::size_t length) {
        for (std::size_t i = 0; i < length; ++i) {
            Byte(text[i]);
        }
    }
    void UnicodeEscape(char16_t unit) {
        char digits[16];
        const int length = std::snprintf(digits, sizeof digits, "\\u%u", unsigned{unit});
        Bytes(digits, static_cast<std::size_t>(length));
    }
    std::size_t written() const { return written_; }

  private:
    char* out_;
    std::size_t written_ = 0;
};

// The length of the run of `text[0]`'s kind (spaces, or CR and LF mixed).
template <typename Belongs>
std::size_t RunLength(const char16_t* text, Belongs belongs) {
    std::size_t n = 0;
    while (text[n] != 0 && belongs(text[n])) {
        ++n;
    }
    return n;
}

// Writes or counts what one unit or run gives; returns the units it used.
std::size_t WriteUnit(const char16_t* text, BodyWriter& out, std::size_t& count) {
    const char16_t unit = text[0];
    if (unit == u' ') {
        const std::size_t n = RunLength(text, [](char16_t c) { return c == u' '; });
        for (std::size_t i = 0; i <= n; ++i) {
            out.Byte(' ');
        }
        count += n + 1;
        return n;
    }
    if (IsLineBreak(unit)) {
        out.Bytes(ParagraphBreak, ParagraphBreakLength);
        count += ParagraphBreakCount;
        return RunLength(text, IsLineBreak);
    }
    if (IsRtfSpecial(unit)) {
        out.Byte('\\');
        out.Byte(static_cast<char>(unit));
        count += 2;
        return 1;
    }
    if (unit >= 0x21 && unit <= 0x7E) {
        out.Byte(static_cast<char>(unit));
        count += 1;
        return 1;
    }
    if (const HebrewDecomposition* entry = FindDecomposition(unit)) {
        for (char16_t part : entry->replacement) {
            if (part != 0) {
                out.UnicodeEscape(part);
                count += 6;
            }
        }
    } else {
        out.UnicodeEscape(unit);
        count += UnicodeEscapeCount(unit);
    }
    // A digit right after the escape would read as part of its number; the
    // space ends the escape and is not shown.
    if (IsDigit(text[1])) {
        out.Byte(' ');
        count += 1;
    }
    return 1;
}

}  // namespace

const HebrewDecomposition* FindDecomposition(char16_t unit) {
    if (unit < FirstDecomposedCandidate) {
        return nullptr;
    }
    for (const HebrewDecomposition* entry = HebrewDecompositions; entry->key != 0; ++entry) {
        if (entry->key == unit) {
            return entry;
        }
    }
    return nullptr;
}

std::size_t WriteRtfBody(const char16_t* text, char* destination) {
    BodyWriter out(destination);
    std::size_t count = MeasureStart;
    if (text != nullptr) {
        for (std::size_t i = 0; text[i] != 0;) {
            i += WriteUnit(text + i, out, count);
        }
    }
    out.Bytes(ParagraphBreak, ParagraphBreakLength);
    if (destination == nullptr) {
        return count;
    }
    const std::size_t written = out.written();
    destination[written] = 0;
    return written;
}

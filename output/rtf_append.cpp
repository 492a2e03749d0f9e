#include "output/rtf_append.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "output/rtf_document.h"

namespace {

// Font and colour numbers beyond this are taken as this (no table is that
// long, and the sum below stays far from overflowing).
constexpr std::uint32_t NumberCeiling = 999999;

// The document's outer group is depth 1; its tables are groups at depth 2.
constexpr std::size_t TableDepth = 2;

enum class Table { None, Fonts, Colours };

struct ControlWord {
    std::string_view word;
    bool hasNumber = false;
    std::uint32_t number = 0;
    std::size_t end = 0;  // past the word, its number and a delimiting space
};

bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The control word at `at` (a backslash followed by a letter).
ControlWord ReadControlWord(const char* text, std::size_t length, std::size_t at) {
    ControlWord control;
    std::size_t i = at + 1;
    while (i < length && IsLetter(text[i])) {
        ++i;
    }
    control.word = std::string_view(text + at + 1, i - at - 1);
    if (i < length && text[i] == '-') {
        ++i;
    }
    while (i < length && IsDigit(text[i])) {
        control.hasNumber = true;
        control.number = std::min(control.number * 10 + static_cast<std::uint32_t>(text[i] - '0'),
                                  NumberCeiling);
        ++i;
    }
    if (i < length && text[i] == ' ') {
        ++i;
    }
    control.end = i;
    return control;
}

// A group opened at `at` that is a table: its first control word names it.
Table TableAt(const char* text, std::size_t length, std::size_t at) {
    if (at + 2 >= length || text[at + 1] != '\\' || !IsLetter(text[at + 2])) {
        return Table::None;
    }
    const std::string_view word = ReadControlWord(text, length, at + 1).word;
    if (word == "fonttbl") {
        return Table::Fonts;
    }
    return word == "colortbl" ? Table::Colours : Table::None;
}

// What the scan of the previous document found.
struct DocumentTables {
    bool fontsFound = false;
    std::size_t fontsEnd = 0;  // the table's closing brace
    std::uint32_t highestFont = 0;
    bool anyFont = false;
    bool coloursFound = false;
    std::size_t coloursEnd = 0;
    std::uint32_t colourCount = 0;
    bool entryOpen = false;          // the last colour entry lacks its ';'
    std::size_t afterFirstWord = 0;  // past the document's first control word (0: none)
    std::size_t depth = 0;
};

class TableScan {
  public:
    TableScan(const char* text, std::size_t length) : text_(text), length_(length) {}

    DocumentTables Run() {
        std::size_t i = 0;
        while (i < length_) {
            i = Step(i);
        }
        found_.depth = depth_;
        return found_;
    }

  private:
    std::size_t Step(std::size_t i) {
        const char c = text_[i];
        if (c == '{') {
            return OpenGroup(i);
        }
        if (c == '}') {
            CloseGroup(i);
            return i + 1;
        }
        if (c == '\\') {
            return Control(i);
        }
        if (InTableBody(Table::Colours)) {
            if (c == ';') {
                found_.colourCount = std::min(found_.colourCount + 1, NumberCeiling);
                found_.entryOpen = false;
            } else if (c != ' ' && c != '\r' && c != '\n' && c != '\t') {
                found_.entryOpen = true;
            }
        }
        return i + 1;
    }

    std::size_t OpenGroup(std::size_t i) {
        ++depth_;
        if (depth_ == TableDepth && table_ == Table::None) {
            const Table table = TableAt(text_, length_, i);
            const bool first = (table == Table::Fonts && !found_.fontsFound) ||
                               (table == Table::Colours && !found_.coloursFound);
            if (first) {
                table_ = table;
                // The table's name is no entry of it.
                return ReadControlWord(text_, length_, i + 1).end;
            }
        }
        return i + 1;
    }

    void CloseGroup(std::size_t i) {
        if (depth_ == TableDepth && table_ == Table::Fonts) {
            found_.fontsFound = true;
            found_.fontsEnd = i;
            table_ = Table::None;
        } else if (depth_ == TableDepth && table_ == Table::Colours) {
            found_.coloursFound = true;
            found_.coloursEnd = i;
            table_ = Table::None;
        }
        if (depth_ > 0) {
            --depth_;
        }
    }

    std::size_t Control(std::size_t i) {
        if (i + 1 >= length_) {
            return length_;
        }
        if (!IsLetter(text_[i + 1])) {
            // A control symbol; \'hh carries two hex digits.
            if (InTableBody(Table::Colours)) {
                found_.entryOpen = true;
            }
            return std::min(length_, i + (text_[i + 1] == '\'' ? 4 : 2));
        }
        const ControlWord control = ReadControlWord(text_, length_, i);
        if (depth_ == 1 && found_.afterFirstWord == 0) {
            found_.afterFirstWord = control.end;
        }
        if (table_ == Table::Fonts && control.word == "f" && control.hasNumber) {
            found_.highestFont = std::max(found_.highestFont, control.number);
            found_.anyFont = true;
        }
        if (InTableBody(Table::Colours)) {
            found_.entryOpen = true;
        }
        if (control.word == "bin" && control.hasNumber) {
            return control.end + std::min<std::size_t>(control.number, length_ - control.end);
        }
        return control.end;
    }

    bool InTableBody(Table table) const { return table_ == table && depth_ == TableDepth; }

    const char* text_;
    std::size_t length_;
    std::size_t depth_ = 0;
    Table table_ = Table::None;
    DocumentTables found_;
};

constexpr char OurFontEntry[] = "\\fcharset177\\cpg1255 David;}";
constexpr char OurColours[] = "\\red0\\green0\\blue0;\\red255\\green0\\blue0;";

bool StartsWithOurHeader(const char* previous, std::size_t kept) {
    return kept >= RtfHeaderLength && std::memcmp(previous, RtfHeader, RtfHeaderLength) == 0;
}

}  // namespace

std::string AppendSeparator(unsigned font, unsigned black, unsigned red) {
    // With our own numbers (font 0, black 0, red 2) the middle is exactly
    // RtfSeparator. Our header's font is also the Hebrew's (its \deff), so
    // after the document's \plain it is named for right-to-left text too
    // (\rtlch\af ... \ltrch), or a reader keeps the document's font there.
    const std::string f = std::to_string(font);
    return "\\pard\\plain\\rtlpar\\uc0\\f" + f + "\\qc\\cf" + std::to_string(red) +
           "\\fs72\\b*  *  *  *  *\\b0\\par\\par\\qr\\fs20\\cf" + std::to_string(black) +
           "\r\n\\pard\\plain\\rtlpar\\qr\\rtlch\\af" + f + "\\afs20\\ltrch\\lang1033\\f" + f +
           "\\fs20\\uc0\r\n";
}

RtfAppendPlan PlanRtfAppend(const char* previous, std::size_t kept) {
    RtfAppendPlan plan;
    if (StartsWithOurHeader(previous, kept)) {
        // Our header's font 0 and colours black 0, red 2.
        plan.openGroups = TableScan(previous, kept).Run().depth;
        plan.openGroups = plan.openGroups > 0 ? plan.openGroups - 1 : 0;
        plan.separator = AppendSeparator(0, 0, 2);
        return plan;
    }
    DocumentTables found = TableScan(previous, kept).Run();
    plan.openGroups = found.depth > 0 ? found.depth - 1 : 0;
    if (found.afterFirstWord == 0) {
        // No control word at the top: new tables go inside the outer group.
        found.afterFirstWord = kept > 0 && previous[0] == '{' ? 1 : 0;
    }
    unsigned font = 0;
    if (found.fontsFound) {
        font = found.anyFont ? found.highestFont + 1 : 0;
        plan.font = {found.fontsEnd, "{\\f" + std::to_string(font) + OurFontEntry};
    } else {
        plan.font = {found.afterFirstWord, std::string("{\\fonttbl{\\f0") + OurFontEntry + "}"};
    }
    unsigned black = 0;
    if (found.coloursFound) {
        black = found.colourCount + (found.entryOpen ? 1 : 0);
        plan.colours = {found.coloursEnd, (found.entryOpen ? ";" : "") + std::string(OurColours)};
    } else {
        // Right after the font table, ours or the document's.
        const std::size_t at = found.fontsFound ? found.fontsEnd + 1 : found.afterFirstWord;
        plan.colours = {at, "{\\colortbl" + std::string(OurColours) + "}"};
    }
    plan.separator = AppendSeparator(font, black, black + 1);
    return plan;
}

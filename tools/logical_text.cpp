/*
 * Decides whether a right-to-left text survives storage in visual order, and builds the records
 * that keep the reading order instead. The decision works out the screen order twice, once by the
 * bidirectional rules and once from the bytes the visual-order record would hold, and compares the
 * two. The rules here cover just the characters that form can store, so HoldsExactly tests for
 * those first. The two record builders encode what they are given without checking it, so a text
 * has to pass FindUnholdable beforehand.
 */
#include "tools/logical_text.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "content/article_text.h"
#include "content/mirrored_bracket.h"
#include "tools/utf8.h"

namespace {

// Pads to at least four hex digits: 9 gives U+0009. Even eight digits with the prefix and the end
// zero take 11 of the 16 bytes.
std::string CodeName(char32_t c) {
    char name[16];
    std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(c));
    return name;
}

// The mask drops the lowest bit and the plane, so the second test catches the last two code points
// of every plane: 0x1FFFF masks to 0xFFFE.
bool IsNoncharacter(char32_t c) {
    return (c >= 0xFDD0 && c <= 0xFDEF) || (c & 0xFFFE) == 0xFFFE;
}

// The bidirectional classes of the characters a visual-order record holds.
enum class Bidi { R, L, EN, ES, ET, CS, WS, ON };

// Right only for characters the visual-order form stores: a small Latin letter, for instance,
// would fall through to ON.
Bidi ClassOf(char32_t c) {
    if (c >= FirstHebrewLetter && c <= LastHebrewLetter)
        return Bidi::R;
    if (c >= U'A' && c <= U'Z')
        return Bidi::L;
    if (c >= U'0' && c <= U'9')
        return Bidi::EN;
    switch (c) {
        case U'+':
        case U'-':
            return Bidi::ES;
        case U'#':
        case U'$':
        case U'%':
            return Bidi::ET;
        case U',':
        case U'.':
        case U'/':
        case U':':
            return Bidi::CS;
        case U' ':
            return Bidi::WS;
        default:
            return Bidi::ON;
    }
}

// The bidirectional algorithm mirrors the angle brackets too, besides the
// brackets every turn between the orders exchanges.
char32_t Mirrored(char32_t c) {
    switch (c) {
        case U'<':
            return U'>';
        case U'>':
            return U'<';
        default:
            return MirroredBracket(c);
    }
}

// The bidirectional algorithm's screen order of a right-to-left paragraph made
// of the characters above (no explicit embeddings, no marks, no Arabic): weak
// types (W4 to W7), neutrals from their neighbours (N1, N2; the bracket pairs'
// rule N0 gives the same result here whenever the visual-order form could be
// exact), levels, reversal (L2) and mirroring (L4).
std::u32string ScreenOrder(std::u32string_view text) {
    const std::size_t n = text.size();
    std::vector<Bidi> t(n);
    for (std::size_t i = 0; i < n; ++i)
        t[i] = ClassOf(text[i]);
    // One separator between two digits joins the number, so 1.5 stays whole; in 1..5 neither dot
    // has digits on both sides. Writing the bound as i + 1 < n keeps an empty text from wrapping
    // around.
    for (std::size_t i = 1; i + 1 < n; ++i) {  // W4
        if ((t[i] == Bidi::ES || t[i] == Bidi::CS) && t[i - 1] == Bidi::EN && t[i + 1] == Bidi::EN)
            t[i] = Bidi::EN;
    }
    for (std::size_t i = 0; i < n;) {  // W5
        if (t[i] != Bidi::ET) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < n && t[end] == Bidi::ET)
            ++end;
        // A digit on either side is enough, and the whole run goes with it: both signs of $$5
        // become part of the number.
        const bool byNumber = (i > 0 && t[i - 1] == Bidi::EN) || (end < n && t[end] == Bidi::EN);
        if (byNumber)
            std::fill(t.begin() + static_cast<std::ptrdiff_t>(i),
                      t.begin() + static_cast<std::ptrdiff_t>(end), Bidi::EN);
        i = end;
    }
    // Has to follow W4 and W5, which still need to tell these classes apart. What they left over
    // is treated as neutral from here on.
    for (Bidi& type : t) {  // W6
        if (type == Bidi::ES || type == Bidi::ET || type == Bidi::CS)
            type = Bidi::ON;
    }
    // Matters for the neutrals below. In "A 1" the digit becomes L and the space joins one
    // left-to-right run; in "1 A" the digit stays EN, the space becomes R, and the screen also
    // shows "A 1".
    Bidi lastStrong = Bidi::R;  // W7, from sos
    for (Bidi& type : t) {
        if (type == Bidi::L || type == Bidi::R)
            lastStrong = type;
        else if (type == Bidi::EN && lastStrong == Bidi::L)
            type = Bidi::L;
    }
    // N1, N2: numbers count as R; sos and eos are R.
    auto strongOf = [](Bidi type) { return type == Bidi::L ? Bidi::L : Bidi::R; };
    for (std::size_t i = 0; i < n;) {
        if (t[i] != Bidi::WS && t[i] != Bidi::ON) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < n && (t[end] == Bidi::WS || t[end] == Bidi::ON))
            ++end;
        const Bidi before = i > 0 ? strongOf(t[i - 1]) : Bidi::R;
        const Bidi after = end < n ? strongOf(t[end]) : Bidi::R;
        const Bidi resolved = before == after ? before : Bidi::R;
        std::fill(t.begin() + static_cast<std::ptrdiff_t>(i),
                  t.begin() + static_cast<std::ptrdiff_t>(end), resolved);
        i = end;
    }
    // Only R, L and EN are left by now. Numbers share level 2 with Latin letters, since both run
    // left to right inside the line.
    std::vector<int> level(n);
    for (std::size_t i = 0; i < n; ++i)
        level[i] = t[i] == Bidi::R ? 1 : 2;
    // L1: trailing spaces take the paragraph's level.
    for (std::size_t i = n; i > 0 && text[i - 1] == U' '; --i)
        level[i - 1] = 1;
    std::u32string shown(text);
    // Must come before the reversals, while level[i] and shown[i] still mean the same character.
    for (std::size_t i = 0; i < n; ++i) {
        if (level[i] == 1)
            shown[i] = Mirrored(shown[i]);
    }
    for (std::size_t i = 0; i < n;) {  // L2: level 2 runs, then the whole line
        if (level[i] != 2) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < n && level[end] == 2)
            ++end;
        // The reversal of the whole line turns this run back, so its characters keep their order:
        // a Hebrew letter followed by 12 ends as 12 and then the letter.
        std::reverse(shown.begin() + static_cast<std::ptrdiff_t>(i),
                     shown.begin() + static_cast<std::ptrdiff_t>(end));
        i = end;
    }
    std::reverse(shown.begin(), shown.end());
    return shown;
}

// The visual-order record's screen order: its stored text with the letter
// and brace codes read back.
std::u32string VisualRecordOrder(std::u32string_view reading) {
    const std::string stored = ToStoredText(reading, TextOrder::Visual);
    std::u32string shown;
    for (char byte : stored) {
        // Plain char may be signed, and a code above 0x7F would then compare as negative.
        const auto code = static_cast<unsigned char>(byte);
        if (code >= FirstLetterCode && code <= LastLetterCode)
            shown.push_back(FirstHebrewLetter + (code - FirstLetterCode));
        else if (code == StoredBraceCode)
            shown.push_back(U'{');
        else
            shown.push_back(code);
    }
    return shown;
}

}  // namespace

std::optional<Unstorable> FindUnholdable(std::u32string_view reading) {
    for (std::size_t i = 0; i < reading.size(); ++i) {
        const char32_t c = reading[i];
        std::optional<std::string> problem;
        if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) {
            problem = "control character " + CodeName(c) + " cannot be stored";
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            problem = "lone surrogate " + CodeName(c) + " cannot be stored";
        } else if (c > 0xFFFF) {
            // Tested before the noncharacters, so U+1FFFF is reported as beyond U+FFFF.
            problem = "character " + CodeName(c) + " is beyond U+FFFF and cannot be stored";
        } else if (IsNoncharacter(c)) {
            problem = "noncharacter " + CodeName(c) + " cannot be stored";
        } else if (c == 0x2028 || c == 0x2029) {
            problem = "line or paragraph separator " + CodeName(c) +
                      " cannot be stored; end the paragraph instead";
        }
        if (problem)
            return Unstorable{i, *problem};
    }
    return std::nullopt;
}

bool HoldsExactly(std::u32string_view reading, TextOrder order) {
    if (FindUnstorable(reading, order))
        return false;
    if (order == TextOrder::Logical)
        return true;
    // Reached only for visual order with storable characters, which both functions rely on.
    // Logical order needs no comparison, as nothing is rearranged.
    return ScreenOrder(reading) == VisualRecordOrder(reading);
}

// The first byte carries only the kept style bits, so the full style follows it. Indent and label
// are stored plus one, 0 as 1, and each must stay at or below 254 to fit its byte. The final zero
// ends the text, so the reading must not contain U+0000.
std::string LogicalRecordBytes(std::uint8_t style, std::uint8_t layout,
                               std::u32string_view reading) {
    std::string bytes;
    bytes.push_back(static_cast<char>(LogicalFormMark | (style & LogicalFormKeptBits)));
    bytes.push_back(static_cast<char>(style));
    bytes.push_back(static_cast<char>(1 + IndentPixels(layout)));
    bytes.push_back(static_cast<char>(1 + LabelColumns(layout)));
    bytes += EncodeUtf8(reading);
    bytes.push_back('\0');
    return bytes;
}

// Starts with the same two bytes as LogicalRecordBytes, but the title follows at once, without
// indent or label bytes.
std::string LogicalTitleBytes(std::uint8_t style, std::u32string_view title) {
    std::string bytes;
    bytes.push_back(static_cast<char>(LogicalFormMark | (style & LogicalFormKeptBits)));
    bytes.push_back(static_cast<char>(style));
    bytes += EncodeUtf8(title);
    return bytes;
}

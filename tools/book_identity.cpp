#include "tools/book_identity.h"

#include <cstdio>

#include "tools/utf8.h"

namespace {

struct FieldRule {
    const char* directive;
    const char* meaning;
    std::size_t maxLength;
};

// Lengths: a window class and a registry key hold far more; these keep the
// title bar, the About box and the update address readable.
constexpr FieldRule Rules[IdentityFieldCount] = {
    {"title", "the long title", 60},
    {"short-title", "the window title, the last part of the window class and settings key", 40},
    {"publisher", "the window class's first part, the settings key's middle part", 40},
    {"version", "the version", 16},
    {"copyright", "the About box's copyright line", 60},
};

const FieldRule& RuleOf(IdentityField field) {
    return Rules[static_cast<std::size_t>(field)];
}

// What a registry key name and a window class can hold, and what the
// generated header can quote as it is: no control character, no backslash,
// no double quote, nothing beyond 16 bits.
bool KeyCharacter(char32_t c) {
    return c >= 0x20 && !(c >= 0x7F && c <= 0x9F) && c != U'\\' && c != U'"' && c <= 0xFFFF;
}

bool Digit(char32_t c) {
    return c >= U'0' && c <= U'9';
}

bool AsciiLetter(char32_t c) {
    return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
}

std::string CodePoint(char32_t c) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(c));
    return buffer;
}

// "1.84a": up to four numbers (0 to 65535) joined by dots, then letters and digits that
// start with a letter; it goes into the version resource's numbers and the
// update address's query.
bool VersionForm(std::u32string_view text) {
    std::size_t at = 0;
    for (int number = 0; number < 4; ++number) {
        const std::size_t start = at;
        unsigned value = 0;
        while (at < text.size() && Digit(text[at]) && value <= 65535)
            value = value * 10 + static_cast<unsigned>(text[at++] - U'0');
        if (at == start || value > 65535)
            return false;
        if (at == text.size() || text[at] != U'.')
            break;
        ++at;
    }
    if (at < text.size() && !AsciiLetter(text[at]))
        return false;
    for (; at < text.size(); ++at) {
        if (!AsciiLetter(text[at]) && !Digit(text[at]))
            return false;
    }
    return true;
}

// The version resource's four numbers: the leading dotted numbers of a
// checked version, missing ones 0.
std::string FileVersionNumbers(std::u32string_view version) {
    unsigned numbers[4] = {0, 0, 0, 0};
    std::size_t part = 0;
    for (char32_t c : version) {
        if (c == U'.') {
            ++part;
        } else if (Digit(c) && part < 4) {
            numbers[part] = numbers[part] * 10 + static_cast<unsigned>(c - U'0');
        } else {
            break;
        }
    }
    return std::to_string(numbers[0]) + ", " + std::to_string(numbers[1]) + ", " +
           std::to_string(numbers[2]) + ", " + std::to_string(numbers[3]);
}

std::string Quoted(std::u32string_view text) {
    return "\"" + EncodeUtf8(text) + "\"";
}

}  // namespace

std::optional<IdentityField> IdentityDirective(std::string_view name) {
    for (std::size_t i = 0; i < IdentityFieldCount; ++i) {
        if (name == Rules[i].directive)
            return static_cast<IdentityField>(i);
    }
    return std::nullopt;
}

std::string_view IdentityDirectiveName(IdentityField field) {
    return RuleOf(field).directive;
}

std::optional<std::string> IdentityFault(IdentityField field, std::u32string_view text) {
    const FieldRule& rule = RuleOf(field);
    const std::string name = std::string("@") + rule.directive;
    if (text.empty())
        return name + " needs its text (" + rule.meaning + ")";
    for (char32_t c : text) {
        if (!KeyCharacter(c)) {
            return name + ": character " + CodePoint(c) +
                   " cannot be in a registry key or a window class (no control characters, "
                   "backslash or double quote)";
        }
    }
    if (text.size() > rule.maxLength) {
        return name + " is " + std::to_string(text.size()) + " characters long; at most " +
               std::to_string(rule.maxLength);
    }
    if (field == IdentityField::Version && !VersionForm(text))
        return name +
               " is up to four numbers (0 to 65535) joined by dots, then letters "
               "(such as 1.84a)";
    return std::nullopt;
}

void CheckIdentityDeclared(const SourceIdentity& identity, std::vector<Diagnostic>& errors) {
    for (std::size_t i = 0; i < IdentityFieldCount; ++i) {
        if (identity.lines[i] == 0) {
            errors.push_back({1, std::string("the book does not declare @") + Rules[i].directive +
                                     " (" + Rules[i].meaning + ")"});
        }
    }
}

std::string IdentityHeader(const SourceIdentity& identity, int articleCount,
                           std::string_view sourceName) {
    const auto text = [&](IdentityField field) { return Quoted(identity.Text(field)); };
    std::string header = "// The book's identity, written by bookc from " +
                         std::string(sourceName) +
                         ".\n// The resource script and the entry point read it.\n"
                         "#ifndef BOOK_IDENTITY_GENERATED_H\n#define BOOK_IDENTITY_GENERATED_H\n";
    header += "#define BOOK_TITLE " + text(IdentityField::Title) + "\n";
    header += "#define BOOK_SHORT_TITLE " + text(IdentityField::ShortTitle) + "\n";
    header += "#define BOOK_PUBLISHER " + text(IdentityField::Publisher) + "\n";
    header += "#define BOOK_VERSION " + text(IdentityField::Version) + "\n";
    header += "#define BOOK_VERSION_LABEL " +
              Quoted(U"Version " + identity.Text(IdentityField::Version)) + "\n";
    header += "#define BOOK_COPYRIGHT " + text(IdentityField::Copyright) + "\n";
    header += "#define BOOK_FILE_VERSION " +
              FileVersionNumbers(identity.Text(IdentityField::Version)) + "\n";
    header += "#define BOOK_ARTICLE_COUNT " + std::to_string(articleCount) + "\n";
    header += "#endif\n";
    return header;
}

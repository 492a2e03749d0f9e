#include "tools/book_source.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <optional>

#include "tools/logical_text.h"
#include "tools/record_styles.h"
#include "tools/utf8.h"

namespace {

bool IsBlank(char32_t c) {
    return c == U' ' || c == U'\t';
}

std::u32string_view Trimmed(std::u32string_view text) {
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

std::optional<RecordKind> TextDirective(std::string_view name) {
    if (name == "upper")
        return RecordKind::UpperHeading;
    if (name == "heading")
        return RecordKind::Heading;
    if (name == "subheading")
        return RecordKind::Subheading;
    if (name == "body")
        return RecordKind::Body;
    if (name == "numbered")
        return RecordKind::Numbered;
    if (name == "continued")
        return RecordKind::Continued;
    if (name == "line")
        return RecordKind::Line;
    if (name == "small-line")
        return RecordKind::SmallLine;
    return std::nullopt;
}

std::optional<int> SmallNumber(std::string_view digits) {
    int value = 0;
    if (digits.empty() || digits.size() > 4)
        return std::nullopt;
    const auto [end, fault] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (fault != std::errc() || end != digits.data() + digits.size())
        return std::nullopt;
    return value;
}

// "short", "full", an even percentage ("50%") or a pixel count ("100").
std::optional<std::uint8_t> RuleLength(std::string_view text) {
    if (text == "short")
        return RuleShort;
    if (text == "full")
        return RuleFull;
    if (!text.empty() && text.back() == '%') {
        const auto percent = SmallNumber(text.substr(0, text.size() - 1));
        if (!percent || *percent < 2 || *percent > 100 || *percent % 2 != 0)
            return std::nullopt;
        return static_cast<std::uint8_t>(160 + *percent / 2);
    }
    const auto pixels = SmallNumber(text);
    if (!pixels || *pixels < 1 || *pixels > 160)
        return std::nullopt;
    return static_cast<std::uint8_t>(*pixels);
}

// Names the malformed sequence at `bad`: its bytes, and the surrogate that a
// well-formed three-byte encoding of one would carry.
std::string MalformedUtf8(std::string_view bytes, std::size_t bad) {
    std::string named = "invalid UTF-8 at byte " + std::to_string(bad + 1) + " of the line (";
    const std::size_t end = std::min(bytes.size(), bad + 4);
    std::size_t last = bad + 1;
    while (last < end && (static_cast<unsigned char>(bytes[last]) & 0xC0) == 0x80)
        ++last;
    for (std::size_t i = bad; i < last; ++i) {
        char hex[4];
        std::snprintf(hex, sizeof hex, "%02X", static_cast<unsigned char>(bytes[i]));
        named += (i > bad ? " " : "") + std::string(hex);
    }
    named += ")";
    const auto lead = static_cast<unsigned char>(bytes[bad]);
    if (lead == 0xED && last - bad == 3 && (static_cast<unsigned char>(bytes[bad + 1]) & 0x20)) {
        const unsigned code = 0xD000u | ((bytes[bad + 1] & 0x3Fu) << 6) | (bytes[bad + 2] & 0x3Fu);
        char name[16];
        std::snprintf(name, sizeof name, "U+%04X", code);
        named += ": lone surrogate " + std::string(name);
    }
    return named;
}

std::string Ascii(std::u32string_view text) {
    std::string out;
    for (char32_t c : text)
        out.push_back(c < 0x80 ? static_cast<char>(c) : '?');
    return out;
}

class SourceParser {
  public:
    explicit SourceParser(std::vector<Diagnostic>& errors) : errors_(errors) {}

    void Line(int number, std::string_view bytes);
    BookSource Finish(int lineCount) {
        book_.lineCount = lineCount;
        return std::move(book_);
    }

  private:
    void Fail(std::string message) { errors_.push_back({line_, std::move(message)}); }
    bool Storable(std::u32string_view text);
    bool StorableTitle(std::u32string_view title);
    void Directive(std::u32string_view line);
    void StartSection(std::u32string_view title);
    void StartArticle(std::u32string_view title);
    void StartRecord(RecordKind kind, std::u32string_view text);
    void AddRule(std::string_view argument);
    void SetIndent(std::string_view argument);
    void Declare(IdentityField field, std::u32string_view text);
    void ContinueParagraph(std::u32string_view text);
    SourceArticle* CurrentArticle();

    std::vector<Diagnostic>& errors_;
    BookSource book_;
    int line_ = 0;
    std::uint8_t indent_ = 0;
    bool paragraphOpen_ = false;
};

void SourceParser::Line(int number, std::string_view bytes) {
    line_ = number;
    std::u32string decoded;
    std::size_t bad = 0;
    if (!DecodeUtf8(bytes, decoded, bad)) {
        Fail(MalformedUtf8(bytes, bad));
        paragraphOpen_ = false;
        return;
    }
    const std::u32string_view line = Trimmed(decoded);
    if (line.empty()) {
        paragraphOpen_ = false;
    } else if (line.front() == U'#') {
        // A comment neither ends nor starts a paragraph.
    } else if (line.front() == U'@') {
        Directive(line);
    } else if (paragraphOpen_) {
        ContinueParagraph(line);
    } else {
        StartRecord(RecordKind::Body, line);
    }
}

// A text record holds any character a book can (the logical form takes what
// the visual-order form cannot); a tab is a control inside text.
bool SourceParser::Storable(std::u32string_view text) {
    if (const auto problem = FindUnholdable(text)) {
        Fail(problem->message);
        return false;
    }
    return true;
}

// A title holds what a text record holds (the logical form takes what the
// visual-order form cannot).
bool SourceParser::StorableTitle(std::u32string_view title) {
    if (const auto problem = FindUnholdable(title)) {
        Fail(problem->message + " in a title of the table of contents");
        return false;
    }
    return true;
}

void SourceParser::Directive(std::u32string_view line) {
    std::size_t nameEnd = 1;
    while (nameEnd < line.size() && !IsBlank(line[nameEnd]))
        ++nameEnd;
    const std::string name = Ascii(line.substr(1, nameEnd - 1));
    const std::u32string_view argument = Trimmed(line.substr(nameEnd));
    paragraphOpen_ = false;
    if (name == "section") {
        StartSection(argument);
    } else if (name == "article") {
        StartArticle(argument);
    } else if (const auto kind = TextDirective(name)) {
        StartRecord(*kind, argument);
    } else if (name == "rule") {
        AddRule(Ascii(argument));
    } else if (name == "indent") {
        SetIndent(Ascii(argument));
    } else if (const auto field = IdentityDirective(name)) {
        Declare(*field, argument);
    } else {
        Fail("unknown directive '@" + name +
             "' (known: @section @article @upper @heading @subheading @body @numbered "
             "@continued @rule @line @small-line @indent @title @short-title @publisher "
             "@version @copyright)");
    }
}

void SourceParser::StartSection(std::u32string_view title) {
    if (!StorableTitle(title))
        title = U"?";
    book_.sections.push_back({std::u32string(title), line_, {}});
}

void SourceParser::StartArticle(std::u32string_view title) {
    if (book_.sections.empty()) {
        Fail("@article before the first @section");
        return;
    }
    if (!StorableTitle(title))
        title = U"?";
    book_.sections.back().articles.push_back({std::u32string(title), line_, {}});
    indent_ = 0;
}

SourceArticle* SourceParser::CurrentArticle() {
    if (book_.sections.empty() || book_.sections.back().articles.empty()) {
        Fail("a record outside an article (start one with @article)");
        return nullptr;
    }
    return &book_.sections.back().articles.back();
}

void SourceParser::StartRecord(RecordKind kind, std::u32string_view text) {
    SourceArticle* article = CurrentArticle();
    if (article == nullptr)
        return;
    if (!Storable(text))
        text = U"?";
    article->records.push_back({kind, line_, indent_, std::u32string(text)});
    // Paragraphs go on over the following lines; headings and lines of
    // signs are one line each.
    paragraphOpen_ =
        kind == RecordKind::Body || kind == RecordKind::Numbered || kind == RecordKind::Continued;
}

void SourceParser::ContinueParagraph(std::u32string_view text) {
    SourceRecord& record = book_.sections.back().articles.back().records.back();
    if (!Storable(text))
        return;
    paragraphOpen_ = true;
    if (!record.text.empty())
        record.text.push_back(U' ');
    record.text.append(text);
}

void SourceParser::AddRule(std::string_view argument) {
    SourceArticle* article = CurrentArticle();
    if (article == nullptr)
        return;
    const auto length = RuleLength(argument);
    if (!length) {
        Fail("a rule is 'short', 'full', an even percentage from 2% to 100%, or 1 to 160 pixels");
        return;
    }
    article->records.push_back({RecordKind::Rule, line_, *length, {}});
}

void SourceParser::SetIndent(std::string_view argument) {
    if (CurrentArticle() == nullptr)
        return;
    const auto pixels = SmallNumber(argument);
    if (!pixels || *pixels > 63) {
        Fail("an indent is 0 to 63 pixels");
        return;
    }
    indent_ = static_cast<std::uint8_t>(*pixels);
}

// A directive of the book's identity: once in the book, anywhere.
void SourceParser::Declare(IdentityField field, std::u32string_view text) {
    const auto index = static_cast<std::size_t>(field);
    SourceIdentity& identity = book_.identity;
    if (identity.lines[index] != 0) {
        Fail("@" + std::string(IdentityDirectiveName(field)) +
             " is declared twice (first at line " + std::to_string(identity.lines[index]) + ")");
        return;
    }
    identity.lines[index] = line_;
    if (const auto fault = IdentityFault(field, text)) {
        Fail(*fault);
        return;
    }
    identity.texts[index] = std::u32string(text);
}

}  // namespace

BookSource ParseBookSource(std::string_view text, std::vector<Diagnostic>& errors) {
    SourceParser parser(errors);
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    int number = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        parser.Line(++number, line);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    return parser.Finish(number);
}

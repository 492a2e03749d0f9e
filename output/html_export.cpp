#include "output/html_export.h"

#include <cstdio>
#include <cstring>
#include <limits>
#include <string_view>
#include <utility>

#include "base/app_state.h"
#include "output/export_text.h"
#include "view/display_converter.h"

namespace {

constexpr std::string_view LineEnd = "\r\n";
constexpr std::string_view DefaultFace = "David";
constexpr char16_t SeparatorLine[] = u"*  *  *  *  *";

// Our own document: the header's numbers have a fixed width, so that its
// length is known before them.
constexpr std::string_view HeaderFields[] = {
    "StartHTML:", "EndHTML:", "StartFragment:", "EndFragment:"};
constexpr std::string_view HeaderVersion = "Version:0.9\r\n";
constexpr std::string_view DocumentStart =
    "<html><head><meta charset=\"utf-8\"></head><body>\r\n<!--StartFragment-->";
constexpr std::string_view DocumentEnd = "<!--EndFragment-->\r\n</body></html>";

constexpr std::size_t OwnHeaderLength() {
    std::size_t n = HeaderVersion.size();
    for (std::string_view field : HeaderFields) {
        n += field.size() + HtmlOffsetDigits + LineEnd.size();
    }
    return n;
}
static_assert(OwnHeaderLength() == 105);

// Appends bytes to `out`, or only counts them.
class HtmlWriter {
  public:
    explicit HtmlWriter(char* out) : out_(out) {}

    void Byte(char c) {
        if (out_ != nullptr) {
            out_[written_] = c;
        }
        ++written_;
    }
    void Bytes(std::string_view bytes) {
        if (out_ != nullptr) {
            std::memcpy(out_ + written_, bytes.data(), bytes.size());
        }
        written_ += bytes.size();
    }
    void CodePoint(char32_t c) {
        if (c < 0x80) {
            Byte(static_cast<char>(c));
        } else if (c < 0x800) {
            Byte(static_cast<char>(0xC0 | (c >> 6)));
            Byte(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            Byte(static_cast<char>(0xE0 | (c >> 12)));
            Byte(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            Byte(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            Byte(static_cast<char>(0xF0 | (c >> 18)));
            Byte(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            Byte(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            Byte(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    void Number(std::size_t value) {
        char digits[24];
        const int n = std::snprintf(digits, sizeof digits, "%zu", value);
        Bytes(std::string_view(digits, static_cast<std::size_t>(n)));
    }
    std::size_t written() const { return written_; }

  private:
    char* out_;
    std::size_t written_ = 0;
};

bool IsHighSurrogate(char16_t u) {
    return u >= 0xD800 && u <= 0xDBFF;
}
bool IsLowSurrogate(char16_t u) {
    return u >= 0xDC00 && u <= 0xDFFF;
}

// One character from `units[i]` on, as UTF-8 (a lone surrogate as U+FFFD);
// returns the units it took.
std::size_t WriteCharacter(HtmlWriter& out, const char16_t* units, std::size_t count,
                           std::size_t i) {
    const char16_t u = units[i];
    if (IsHighSurrogate(u) && i + 1 < count && IsLowSurrogate(units[i + 1])) {
        out.CodePoint(0x10000 + ((char32_t{u} - 0xD800) << 10) + (units[i + 1] - 0xDC00));
        return 2;
    }
    out.CodePoint(IsHighSurrogate(u) || IsLowSurrogate(u) ? char32_t{0xFFFD} : char32_t{u});
    return 1;
}

// Text content: markup characters as references, and every space after a
// space as a no-break space, so that runs of spaces keep their width.
void WriteText(HtmlWriter& out, const char16_t* units, std::size_t count, bool& afterSpace) {
    for (std::size_t i = 0; i < count;) {
        const char16_t u = units[i];
        const bool space = u == u' ';
        std::size_t used = 1;
        if (space) {
            out.Bytes(afterSpace ? "&nbsp;" : " ");
        } else if (u == u'&') {
            out.Bytes("&amp;");
        } else if (u == u'<') {
            out.Bytes("&lt;");
        } else if (u == u'>') {
            out.Bytes("&gt;");
        } else {
            used = WriteCharacter(out, units, count, i);
        }
        afterSpace = space;
        i += used;
    }
}

void WriteText(HtmlWriter& out, const char16_t* units, std::size_t count) {
    bool afterSpace = false;
    WriteText(out, units, count, afterSpace);
}

// The face inside a single-quoted CSS string inside a double-quoted
// attribute.
void WriteFace(HtmlWriter& out, const char16_t* face) {
    if (face == nullptr || face[0] == 0) {
        out.Bytes(DefaultFace);
        return;
    }
    std::size_t count = 0;
    while (count < static_cast<std::size_t>(FaceNameCapacity) && face[count] != 0) {
        ++count;
    }
    for (std::size_t i = 0; i < count; ++i) {
        const char16_t u = face[i];
        if (u == u'\\' || u == u'\'') {
            out.Byte('\\');
            out.Byte(static_cast<char>(u));
        } else if (u == u'"') {
            out.Bytes("&quot;");
        } else if (u == u'&') {
            out.Bytes("&amp;");
        } else if (u == u'<') {
            out.Bytes("&lt;");
        } else if (u == u'>') {
            out.Bytes("&gt;");
        } else if (u < 0x20 || u == 0x7F) {
            char escape[8];
            const int n = std::snprintf(escape, sizeof escape, "\\%X ", unsigned{u});
            out.Bytes(std::string_view(escape, static_cast<std::size_t>(n)));
        } else {
            i += WriteCharacter(out, face, count, i) - 1;
        }
    }
}

std::string_view AlignmentStyle(std::uint8_t style) {
    switch (style & 0x60) {
        case 0x40:
            return " style=\"text-align:center\"";
        case 0x20:
            return "";  // right: the start of a right-to-left paragraph
        default:
            return " style=\"text-align:left\"";
    }
}

bool IsUpperHeading(std::uint8_t style) {
    return style == 0xCC || style == 0xDC;
}
bool IsHeading(std::uint8_t style) {
    return style == 0xC1 || style == 0xD1;
}

void WriteRule(HtmlWriter& out, std::uint8_t layout) {
    if (layout == 0) {
        return;
    }
    constexpr std::uint8_t pixelsLimit = 160;
    out.Bytes("<hr style=\"width:");
    if (layout <= pixelsLimit) {
        out.Number(layout);
        out.Bytes("px");
    } else {
        const std::size_t percent = (layout - pixelsLimit) * 2u;
        out.Number(percent < 100 ? percent : 100);
        out.Bytes("%");
    }
    out.Bytes("\">");
    out.Bytes(LineEnd);
}

void OpenElement(HtmlWriter& out, std::string_view tag, std::string_view style) {
    out.Byte('<');
    out.Bytes(tag);
    out.Bytes(" dir=\"rtl\"");
    out.Bytes(style);
    out.Byte('>');
}

void CloseElement(HtmlWriter& out, std::string_view tag) {
    out.Bytes("</");
    out.Bytes(tag);
    out.Byte('>');
    out.Bytes(LineEnd);
}

// The record's text (its part) as the export has it, without indent.
bool WriteRecordText(HtmlWriter& out, const std::uint8_t* text, const ParagraphRecord& record,
                     const RecordPart& part) {
    const std::uint8_t* bytes = text + part.start;
    const std::size_t length = part.end - part.start;
    if (length == 0) {
        out.Bytes("<br>");
        return true;
    }
    if ((record.style & StyleVisualOrder) == 0) {
        bool afterSpace = false;
        for (std::size_t i = 0; i < length; ++i) {
            const char16_t unit = bytes[i];
            WriteText(out, &unit, 1, afterSpace);
        }
        return true;
    }
    const ConverterModeScope mode(record.style);
    std::int32_t converted = 0;
    const char16_t* units =
        ToDisplayText(bytes, &displayConverter, static_cast<std::int32_t>(length), &converted);
    if (units == nullptr) {
        return false;
    }
    WriteText(out, units, static_cast<std::size_t>(converted));
    return true;
}

bool WriteRecords(HtmlWriter& out, const ArticleText& text, const PlaceRange* range) {
    for (auto record = FirstParagraph(text); record;
         record = NextParagraph(text.data(), text.length, *record)) {
        const std::optional<RecordPart> part = ExportedPart(*record, range);
        if (!part) {
            continue;
        }
        if (IsRuleStyle(record->style)) {
            WriteRule(out, record->layout);
            continue;
        }
        const std::string_view tag = IsUpperHeading(record->style) ? "h1"
                                     : IsHeading(record->style)    ? "h2"
                                                                   : "p";
        OpenElement(out, tag, AlignmentStyle(record->style));
        if (!WriteRecordText(out, text.data(), *record, *part)) {
            return false;
        }
        CloseElement(out, tag);
    }
    return true;
}

void WriteSeparator(HtmlWriter& out) {
    OpenElement(out, "p",
                " style=\"text-align:center;color:#ff0000;font-size:36pt;font-weight:bold\"");
    WriteText(out, SeparatorLine, sizeof SeparatorLine / sizeof SeparatorLine[0] - 1);
    CloseElement(out, "p");
}

// Digits that a value needs.
std::size_t DigitCount(std::uint64_t value) {
    std::size_t n = 1;
    while (value >= 10) {
        value /= 10;
        ++n;
    }
    return n;
}

char* PutPadded(char* out, std::uint64_t value, std::size_t width) {
    for (std::size_t i = width; i > 0; --i) {
        out[i - 1] = static_cast<char>('0' + value % 10);
        value /= 10;
    }
    return out + width;
}

char* Put(char* out, std::string_view bytes) {
    std::memcpy(out, bytes.data(), bytes.size());
    return out + bytes.size();
}

bool IsNameChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// Where a "Name:" begins a header line: the name's length, or 0.
std::size_t NameLength(const char* line, std::size_t length) {
    std::size_t n = 0;
    while (n < length && IsNameChar(line[n])) {
        ++n;
    }
    return n > 0 && n < length && line[n] == ':' ? n : 0;
}

enum class OffsetKind { None, Start, End, StartFragment, EndFragment };

OffsetKind KindOf(std::string_view name) {
    if (name == "StartFragment") {
        return OffsetKind::StartFragment;
    }
    if (name == "EndFragment") {
        return OffsetKind::EndFragment;
    }
    if (name == "StartHTML" || name == "StartSelection") {
        return OffsetKind::Start;
    }
    if (name == "EndHTML" || name == "EndSelection") {
        return OffsetKind::End;
    }
    return OffsetKind::None;
}

// A value of blanks, decimal digits and blanks; at most 19 digits, so that
// it fits in 64 bits.
std::optional<HtmlOffsetField> ReadNumber(const char* data, std::size_t from, std::size_t to) {
    constexpr std::size_t maxDigits = 19;
    auto blank = [&](std::size_t i) { return data[i] == ' ' || data[i] == '\t'; };
    while (from < to && blank(from)) {
        ++from;
    }
    std::size_t end = from;
    std::uint64_t value = 0;
    while (end < to && data[end] >= '0' && data[end] <= '9' && end - from < maxDigits) {
        value = value * 10 + static_cast<std::uint64_t>(data[end] - '0');
        ++end;
    }
    std::size_t rest = end;
    while (rest < to && blank(rest)) {
        ++rest;
    }
    if (end == from || rest != to) {
        return std::nullopt;
    }
    return HtmlOffsetField{from, end - from, value, false};
}

std::size_t NewWidth(const HtmlOffsetField& field) {
    return field.digits > HtmlOffsetDigits ? field.digits : HtmlOffsetDigits;
}

// What the header grows by as its numbers are widened.
std::size_t HeaderGrowth(const HtmlHeader& header) {
    std::size_t growth = 0;
    for (const HtmlOffsetField& field : header.offsets) {
        growth += NewWidth(field) - field.digits;
    }
    return growth;
}

std::uint64_t MovedValue(const HtmlOffsetField& field, const HtmlHeader& header, std::size_t growth,
                         std::size_t inserted) {
    // A number that points into the header itself stays as it is.
    if (field.value < header.length) {
        return field.value;
    }
    const bool after =
        field.value > header.fragmentEnd || (field.end && field.value == header.fragmentEnd);
    return field.value + growth + (after ? inserted : 0);
}

bool AddOverflows(std::size_t a, std::size_t b) {
    return a > std::numeric_limits<std::size_t>::max() - b;
}

}  // namespace

bool WriteHtmlFragment(const HtmlFragmentSource& source, char* out, std::size_t* length) {
    *length = 0;
    if (source.text == nullptr || !*source.text) {
        return false;
    }
    HtmlWriter writer(out);
    writer.Bytes("<div dir=\"rtl\" style=\"font-family:'");
    WriteFace(writer, source.face);
    writer.Bytes("',serif\">");
    writer.Bytes(LineEnd);
    if (source.separator) {
        WriteSeparator(writer);
    }
    {
        const ExportFormScope form(ReadingForm);
        if (!WriteRecords(writer, *source.text, source.range)) {
            return false;
        }
    }
    writer.Bytes("</div>");
    *length = writer.written();
    return true;
}

std::optional<HtmlHeader> ReadHtmlHeader(const char* data, std::size_t length) {
    HtmlHeader header;
    std::optional<HtmlOffsetField> start;
    std::optional<HtmlOffsetField> end;
    std::vector<HtmlOffsetField> fields;
    std::size_t pos = 0;
    while (pos < length) {
        std::size_t lineEnd = pos;
        while (lineEnd < length && data[lineEnd] != '\r' && data[lineEnd] != '\n') {
            ++lineEnd;
        }
        // A header line ends with a line end and holds no markup: the data's
        // last bytes without one, or a line with a '<', are HTML (an
        // appended fragment would otherwise join them to the header).
        const std::size_t name = NameLength(data + pos, lineEnd - pos);
        if (name == 0 || lineEnd == length ||
            std::memchr(data + pos, '<', lineEnd - pos) != nullptr) {
            break;
        }
        const OffsetKind kind = KindOf(std::string_view(data + pos, name));
        if (kind != OffsetKind::None) {
            if (std::optional<HtmlOffsetField> field = ReadNumber(data, pos + name + 1, lineEnd)) {
                field->end = kind == OffsetKind::End || kind == OffsetKind::EndFragment;
                if (kind == OffsetKind::StartFragment && !start) {
                    start = field;
                }
                if (kind == OffsetKind::EndFragment && !end) {
                    end = field;
                }
                fields.push_back(*field);
            }
        }
        pos = lineEnd;
        if (pos < length && data[pos] == '\r') {
            ++pos;
        }
        if (pos < length && data[pos] == '\n') {
            ++pos;
        }
    }
    header.length = pos;
    if (!start || !end || start->value < header.length || start->value > end->value ||
        end->value > length) {
        return std::nullopt;
    }
    header.fragmentEnd = static_cast<std::size_t>(end->value);
    header.offsets = std::move(fields);
    return header;
}

std::optional<HtmlClipboardPlan> PlanHtmlClipboard(const char* held, std::size_t heldLength,
                                                   std::size_t fragmentLength) {
    HtmlClipboardPlan plan;
    plan.fragmentLength = fragmentLength;
    if (held == nullptr || heldLength == 0) {
        const std::size_t around = OwnHeaderLength() + DocumentStart.size() + DocumentEnd.size();
        if (AddOverflows(around, fragmentLength)) {
            return std::nullopt;
        }
        plan.size = around + fragmentLength;
        plan.fragmentAt = OwnHeaderLength() + DocumentStart.size();
        if (DigitCount(plan.size) > HtmlOffsetDigits) {
            return std::nullopt;
        }
        return plan;
    }
    plan.held = ReadHtmlHeader(held, heldLength);
    if (!plan.held) {
        return std::nullopt;
    }
    const std::size_t growth = HeaderGrowth(*plan.held);
    if (AddOverflows(heldLength, growth) || AddOverflows(heldLength + growth, fragmentLength)) {
        return std::nullopt;
    }
    plan.size = heldLength + growth + fragmentLength;
    plan.fragmentAt = plan.held->fragmentEnd + growth;
    for (const HtmlOffsetField& field : plan.held->offsets) {
        if (DigitCount(MovedValue(field, *plan.held, growth, fragmentLength)) > NewWidth(field)) {
            return std::nullopt;
        }
    }
    return plan;
}

void WriteHtmlClipboard(const HtmlClipboardPlan& plan, const char* held, char* out) {
    if (!plan.held) {
        const std::size_t fragmentEnd = plan.fragmentAt + plan.fragmentLength;
        const std::size_t values[] = {OwnHeaderLength(), plan.size, plan.fragmentAt, fragmentEnd};
        char* p = Put(out, HeaderVersion);
        for (std::size_t i = 0; i < 4; ++i) {
            p = Put(p, HeaderFields[i]);
            p = PutPadded(p, values[i], HtmlOffsetDigits);
            p = Put(p, LineEnd);
        }
        Put(p, DocumentStart);
        Put(out + fragmentEnd, DocumentEnd);
        return;
    }
    const HtmlHeader& header = *plan.held;
    const std::size_t growth = HeaderGrowth(header);
    char* p = out;
    std::size_t from = 0;
    for (const HtmlOffsetField& field : header.offsets) {
        p = Put(p, std::string_view(held + from, field.at - from));
        p = PutPadded(p, MovedValue(field, header, growth, plan.fragmentLength), NewWidth(field));
        from = field.at + field.digits;
    }
    p = Put(p, std::string_view(held + from, header.fragmentEnd - from));
    const std::size_t heldLength = plan.size - growth - plan.fragmentLength;
    Put(p + plan.fragmentLength,
        std::string_view(held + header.fragmentEnd, heldLength - header.fragmentEnd));
}

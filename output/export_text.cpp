#include "output/export_text.h"

#include <algorithm>
#include <optional>

#include "base/alloc_or_quit.h"
#include "base/app_state.h"
#include "base/message_box.h"
#include "content/logical_record.h"
#include "content/paragraph_records.h"
#include "view/clusters.h"
#include "view/display_converter.h"

namespace {

// Above this a rule's layout byte counts pairs beyond it.
constexpr std::uint8_t RuleDirectLimit = 160;

bool HasGap(std::uint8_t style) {
    return (style & StyleParagraphGap) != 0;
}

bool IsVisualOrder(std::uint8_t style) {
    return (style & StyleVisualOrder) != 0;
}

// Appends UTF-16 units, never past the end of its buffer.
class ExportWriter {
  public:
    ExportWriter(char16_t* buffer, std::size_t size) : out_(buffer), capacity_(size / 2) {}

    bool Put(char16_t unit) {
        if (used_ >= capacity_) {
            overflow_ = true;
            return false;
        }
        out_[used_++] = unit;
        return true;
    }
    bool Repeat(char16_t unit, std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) {
            if (!Put(unit)) {
                return false;
            }
        }
        return true;
    }
    bool LineEnd() { return Put(u'\r') && Put(u'\n'); }
    bool overflow() const { return overflow_; }

  private:
    char16_t* out_;
    std::size_t capacity_;
    std::size_t used_ = 0;
    bool overflow_ = false;
};

bool WriteStoredOrderText(ExportWriter& out, const std::uint8_t* bytes, std::size_t length) {
    for (std::size_t i = 0; i < length; ++i) {
        if (!out.Put(bytes[i])) {
            return false;
        }
    }
    return true;
}

// A visual-order text through the shared converter in the LetterBase mode.
int WriteConvertedText(ExportWriter& out, std::uint8_t style, const std::uint8_t* bytes,
                       std::size_t length) {
    const ConverterModeScope mode(style);
    std::int32_t converted = 0;
    const char16_t* units =
        ToDisplayText(bytes, &displayConverter, static_cast<std::int32_t>(length), &converted);
    if (units == nullptr) {
        return ExportNoMemory;
    }
    for (std::int32_t i = 0; i < converted; ++i) {
        if (!out.Put(units[i])) {
            return ExportOverflow;
        }
    }
    return ExportBuilt;
}

// A logical-form record: its text is the reading order already; the indent
// stands where a Hebrew paragraph's does (after it), or before a
// left-to-right one.
int WriteLogicalRecord(ExportWriter& out, const std::uint8_t* text, const LogicalRecord& record,
                       const RecordPart& part) {
    const std::uint32_t first = record.textOffset;
    const std::uint32_t end = first + record.textLength;
    const std::uint32_t from = std::clamp<std::uint32_t>(part.start, first, end);
    std::uint32_t to = std::clamp<std::uint32_t>(part.end, from, end);
    // A selection ends on a cluster's first byte: the cluster goes whole.
    while (to < end && to > from) {
        char16_t unit = 0;
        std::uint32_t next = to + 1;
        while (next < end && (text[next] & 0xC0) == 0x80) {
            ++next;
        }
        const bool continues = (text[to] & 0xC0) == 0x80 ||
                               (DecodeLogicalText(text + to, next - to, &unit, nullptr) == 1 &&
                                IsClusterContinuation(unit));
        if (!continues) {
            break;
        }
        to = next;
    }
    const std::size_t indent = part.fromStart ? IndentPixels(record.layout) : 0;
    if (!IsRightToLeft(record)) {
        out.Repeat(u' ', indent);
    }
    for (std::uint32_t i = from; i < to;) {
        // One character at a time: a cut inside one ends the text there.
        char16_t unit = 0;
        std::uint16_t unused = 0;
        std::uint32_t next = i + 1;
        while (next < to && (text[next] & 0xC0) == 0x80) {
            ++next;
        }
        if (DecodeLogicalText(text + i, next - i, &unit, &unused) != 1 || !out.Put(unit)) {
            break;
        }
        i = next;
    }
    if (IsRightToLeft(record)) {
        out.Repeat(u' ', indent);
    }
    out.LineEnd();
    if (HasGap(record.style) && part.toEnd) {
        out.LineEnd();
    }
    return out.overflow() ? ExportOverflow : ExportBuilt;
}

// The record, or the part of it inside a selection: a cut record keeps its
// indent only when its first character is taken, and its gap line only when
// its last one is.
int WriteRecord(ExportWriter& out, const std::uint8_t* text, const ParagraphRecord& record,
                const RecordPart& part) {
    const std::uint8_t* bytes = text + part.start;
    const std::size_t length = part.end - part.start;
    const std::size_t indent = part.fromStart ? IndentPixels(record.layout) : 0;
    if (IsLogicalForm(record.style)) {
        const std::optional<LogicalRecord> logical = ReadLogicalRecord(text, record);
        return logical ? WriteLogicalRecord(out, text, *logical, part) : ExportBuilt;
    }
    if (IsRuleStyle(record.style)) {
        out.Repeat(u'-', RuleHyphens(record.layout));
    } else if (IsVisualOrder(record.style)) {
        const int result = WriteConvertedText(out, record.style, bytes, length);
        if (result == ExportNoMemory) {
            return result;
        }
        out.Repeat(u' ', indent);
    } else {
        out.Repeat(u' ', indent);
        WriteStoredOrderText(out, bytes, length);
    }
    out.LineEnd();
    if (HasGap(record.style) && part.toEnd) {
        out.LineEnd();
    }
    return out.overflow() ? ExportOverflow : ExportBuilt;
}

void ReportOverflow() {
    ShowMessage(appState.mainWindow, u"(obuf > (start + size))", nullptr, MessageOk);
}

bool UnicodeLetters(std::int32_t letterBase) {
    return letterBase > 256;
}

}  // namespace

std::size_t RuleHyphens(std::uint8_t layout) {
    return layout <= RuleDirectLimit ? layout : (layout - RuleDirectLimit) * 2u;
}

std::optional<RecordPart> ExportedPart(const ParagraphRecord& record, const PlaceRange* range) {
    if (range != nullptr) {
        return PartInRange(record, *range);
    }
    return RecordPart{record.textOffset,
                      static_cast<std::uint16_t>(record.textOffset + record.textLength), true,
                      true};
}

ExportForm CopyForm() {
    const std::int32_t letterBase = appState.settings.fontSettings.letterBase;
    const bool reverse = (appState.settings.flags & FlagReverse) != 0;
    return {letterBase, UnicodeLetters(letterBase) ? !reverse : reverse};
}

ExportForm RichTextForm() {
    const ExportForm copy = CopyForm();
    if (UnicodeLetters(copy.letterBase)) {
        return copy;
    }
    return {LetterBaseUnicode, (appState.settings.flags & FlagReverse) == 0};
}

ExportForm PlainTextForm() {
    return UnicodeLetters(appState.settings.fontSettings.letterBase) ? ReadingForm : CopyForm();
}

ExportFormScope::ExportFormScope(ExportForm form)
    : flags_(appState.settings.flags), letterBase_(appState.settings.fontSettings.letterBase) {
    appState.settings.fontSettings.letterBase = form.letterBase;
    appState.settings.flags = form.reverse ? (flags_ | FlagReverse) : (flags_ & ~FlagReverse);
}

ExportFormScope::~ExportFormScope() {
    appState.settings.flags = flags_;
    appState.settings.fontSettings.letterBase = letterBase_;
}

std::size_t MeasureExport(const ArticleText& text) {
    std::size_t bytes = 0;  // L: up to the zero style byte that ends the records
    std::size_t lines = 0;  // R: records, and records with a gap once more
    std::size_t indents = 0;
    std::size_t hyphens = 0;
    for (auto record = FirstParagraph(text); record;
         record = NextParagraph(text.data(), text.length, *record)) {
        bytes = record->nextOffset;
        lines += HasGap(record->style) ? 2 : 1;
        if (const auto logical = ReadLogicalRecord(text.data(), *record)) {
            // UTF-8 never gives more UTF-16 units than bytes.
            indents += static_cast<std::size_t>(IndentPixels(logical->layout));
        } else if (IsRuleStyle(record->style)) {
            hyphens += RuleHyphens(record->layout);
        } else {
            indents += static_cast<std::size_t>(IndentPixels(record->layout));
        }
    }
    return 2 * (indents + 2 * lines + hyphens + bytes + bytes / 2) + 2;
}

int BuildExportText(const ArticleText& text, char16_t* buffer, std::size_t size,
                    const PlaceRange* range) {
    ExportWriter out(buffer, size);
    for (auto record = FirstParagraph(text); record;
         record = NextParagraph(text.data(), text.length, *record)) {
        const std::optional<RecordPart> part = ExportedPart(*record, range);
        if (!part) {
            continue;
        }
        const int result = WriteRecord(out, text.data(), *record, *part);
        if (result == ExportNoMemory) {
            return result;
        }
        if (result == ExportOverflow) {
            break;
        }
    }
    if (out.overflow() || !out.Put(0)) {
        ReportOverflow();
        return ExportOverflow;
    }
    return ExportBuilt;
}

std::unique_ptr<char16_t[], FreeDeleter> MakeArticleExport(const ArticleText& text,
                                                           const PlaceRange* range) {
    return MakeArticleExport(text, range, CopyForm());
}

std::unique_ptr<char16_t[], FreeDeleter> MakeArticleExport(const ArticleText& text,
                                                           const PlaceRange* range,
                                                           ExportForm form) {
    std::unique_ptr<char16_t[], FreeDeleter> none;
    if (!text) {
        return none;
    }
    const std::size_t size = MeasureExport(text);
    std::unique_ptr<char16_t[], FreeDeleter> buffer(static_cast<char16_t*>(AllocOrQuit(size)));
    if (!buffer) {
        return none;
    }
    int result = ExportOverflow;
    {
        const ExportFormScope scope(form);
        result = BuildExportText(text, buffer.get(), size, range);
    }
    return result == ExportBuilt ? std::move(buffer) : std::move(none);
}

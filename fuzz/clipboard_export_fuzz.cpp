// Arbitrary article bytes exported as Copy and Append would: the export text
// into a buffer of exactly the measured size (which must always be enough),
// its Rich Text body into exactly the measured bytes, and the document after
// the input itself taken as a previous clipboard document (its font and
// colour tables found and added to); the plain text in its form after the
// input taken as previous text; the HTML fragment into exactly its measure,
// and the clipboard's HTML around it, after the input taken as another
// program's CF_HTML when it has a header to append to. The first two bytes
// choose the letter base and Reverse.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "base/app_state.h"
#include "output/export_text.h"
#include "output/html_export.h"
#include "output/plain_text_export.h"
#include "output/rtf_body.h"
#include "output/rtf_document.h"
#include "tests/native/support/article_builder.h"
#include "view/display_converter.h"

namespace {

constexpr std::size_t OptionBytes = 2;
constexpr std::size_t MaxTextLength = 0xFFFF;

void SetOptions(const std::uint8_t* data) {
    static constexpr std::int32_t bases[] = {LetterBaseUnicode, LetterBaseCodePage,
                                             LetterBaseStored, 0xFB20};
    appState.settings.fontSettings.letterBase = bases[data[0] % 4];
    appState.settings.flags = (data[1] & 1) != 0 ? (DefaultFlags | FlagReverse) : DefaultFlags;
    displayConverter.mode = LetterBaseStored;
}

template <typename T>
T* Allocate(std::size_t bytes) {
    return static_cast<T*>(std::malloc(bytes == 0 ? 1 : bytes));
}

void ExportDocument(const std::uint8_t* data, std::size_t size, const char16_t* exportText) {
    const std::size_t bound = WriteRtfBody(exportText, nullptr);
    char* body = Allocate<char>(bound + 1);
    const std::size_t bodyLength = WriteRtfBody(exportText, body);
    if (bodyLength > bound || body[bodyLength] != 0) {
        std::abort();
    }
    const auto* previous = reinterpret_cast<const char*>(data);
    const std::size_t kept = KeptDocumentLength(previous, size);
    // The previous document is scanned for its tables and groups: the size
    // planned for it is exactly what is written, the zero and two spare
    // bytes aside.
    const std::size_t documentSize = RtfDocumentSize(previous, kept, bodyLength);
    char* document = Allocate<char>(documentSize);
    if (WriteRtfDocument(previous, kept, body, bodyLength, document) + 3 != documentSize) {
        std::abort();
    }
    std::free(document);
    std::free(body);
}

// The plain text after the input's bytes taken as UTF-16 text.
void ExportPlainText(const std::uint8_t* data, std::size_t size, const ArticleText& text) {
    const auto plain = MakeArticleExport(text, nullptr, PlainTextForm());
    if (!plain) {
        std::abort();
    }
    const std::size_t previousUnits = size / 2;
    char16_t* previous = Allocate<char16_t>(2 * previousUnits);
    if (previousUnits != 0) {
        std::memcpy(previous, data, 2 * previousUnits);
    }
    const std::size_t units = PlainTextUnits(previous, previousUnits, plain.get());
    char16_t* out = Allocate<char16_t>(2 * units);
    WritePlainText(previous, previousUnits, plain.get(), out);
    if (out[units - 1] != 0 ||
        (previousUnits != 0 && std::memcmp(out, previous, 2 * previousUnits) != 0)) {
        std::abort();
    }
    std::free(out);
    std::free(previous);
}

// The fragment into exactly its measure, and the clipboard's HTML with it.
void ExportHtml(const std::uint8_t* data, std::size_t size, const ArticleText& text,
                const PlaceRange* range) {
    const auto* held = reinterpret_cast<const char*>(data);
    const bool appending = ReadHtmlHeader(held, size).has_value();
    const HtmlFragmentSource source{&text, range, u"Frank Ruehl CLM", appending};
    std::size_t measured = 0;
    if (!WriteHtmlFragment(source, nullptr, &measured)) {
        std::abort();
    }
    const std::optional<HtmlClipboardPlan> plan =
        PlanHtmlClipboard(appending ? held : nullptr, appending ? size : 0, measured);
    if (!plan) {
        std::abort();  // our own document, or a held one with a header
    }
    char* out = Allocate<char>(plan->size);
    WriteHtmlClipboard(*plan, appending ? held : nullptr, out);
    std::size_t written = 0;
    if (!WriteHtmlFragment(source, out + plan->fragmentAt, &written) || written != measured) {
        std::abort();
    }
    const std::optional<HtmlHeader> header = ReadHtmlHeader(out, plan->size);
    if (!header || header->fragmentEnd != plan->fragmentAt + measured) {
        std::abort();
    }
    std::free(out);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < OptionBytes) {
        return 0;
    }
    SetOptions(data);
    data += OptionBytes;
    size -= OptionBytes;
    if (size > MaxTextLength) {
        size = MaxTextLength;
    }
    const ArticleText text = MakeRawArticle(data, size);
    const std::size_t measured = MeasureExport(text);
    char16_t* exportText = Allocate<char16_t>(measured);
    if (BuildExportText(text, exportText, measured) != ExportBuilt ||
        displayConverter.mode != LetterBaseStored) {
        std::abort();
    }
    ExportDocument(data, size, exportText);
    ExportPlainText(data, size, text);
    ExportHtml(data, size, text, nullptr);
    // Any passage fits in the buffer measured for the whole article.
    const PlaceRange passage{static_cast<std::uint16_t>(size / 3),
                             static_cast<std::uint16_t>(size - size / 4)};
    if (BuildExportText(text, exportText, measured, &passage) != ExportBuilt ||
        displayConverter.mode != LetterBaseStored) {
        std::abort();
    }
    ExportHtml(data, size, text, &passage);
    std::free(exportText);
    return 0;
}

// Copy's platform-free work on the longest article of the sample book: the
// export text (measure, allocation, conversion) and its Rich Text body (both
// passes) and document; and all three formats of a Copy (Rich Text, plain
// text, HTML), with the sizes of their clipboard blocks.
#include <benchmark/benchmark.h>

#include <string>

#include "base/app_state.h"
#include "output/export_text.h"
#include "output/html_export.h"
#include "output/plain_text_export.h"
#include "output/rtf_body.h"
#include "output/rtf_document.h"
#include "tests/native/support/article_builder.h"
#include "tests/native/support/sample_book.h"
#include "view/display_converter.h"

namespace {

void ExportLongestArticle(benchmark::State& state) {
    ResetAppState();
    appState.settings.fontSettings.letterBase = LetterBaseUnicode;
    appState.settings.flags = DefaultFlags;
    const std::string article = LongestSampleArticle();
    const ArticleText text = MakeRawArticle(article);
    std::size_t documentBytes = 0;
    for (auto _ : state) {
        const auto exported = MakeArticleExport(text);
        std::string body(WriteRtfBody(exported.get(), nullptr) + 1, '\0');
        const std::size_t bodyLength = WriteRtfBody(exported.get(), body.data());
        std::string document(RtfDocumentSize(nullptr, 0, bodyLength), '\0');
        documentBytes = WriteRtfDocument(nullptr, 0, body.data(), bodyLength, document.data());
        benchmark::DoNotOptimize(document.data());
    }
    state.counters["bytes"] = static_cast<double>(article.size());
    state.counters["rtf_bytes"] = static_cast<double>(documentBytes);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * article.size()));
}
BENCHMARK(ExportLongestArticle)->Unit(benchmark::kMillisecond);

// The blocks' sizes are those ExportArticle allocates: the Rich Text
// document's (with its zero and two spare bytes), the plain text's units and
// zero, the CF_HTML's bytes and zero.
void ExportLongestArticleFormats(benchmark::State& state) {
    ResetAppState();
    appState.settings.fontSettings.letterBase = LetterBaseUnicode;
    appState.settings.flags = DefaultFlags;
    const std::string article = LongestSampleArticle();
    const ArticleText text = MakeRawArticle(article);
    std::size_t rtfBlock = 0;
    std::size_t textBlock = 0;
    std::size_t htmlBlock = 0;
    for (auto _ : state) {
        const auto richText = MakeArticleExport(text, nullptr, RichTextForm());
        std::string body(WriteRtfBody(richText.get(), nullptr) + 1, '\0');
        const std::size_t bodyLength = WriteRtfBody(richText.get(), body.data());
        rtfBlock = RtfDocumentSize(nullptr, 0, bodyLength);
        std::string document(rtfBlock, '\0');
        WriteRtfDocument(nullptr, 0, body.data(), bodyLength, document.data());

        const auto plainText = MakeArticleExport(text, nullptr, PlainTextForm());
        const std::size_t units = PlainTextUnits(nullptr, 0, plainText.get());
        std::u16string plain(units, u'\0');
        WritePlainText(nullptr, 0, plainText.get(), plain.data());
        textBlock = 2 * units;

        const HtmlFragmentSource source{&text, nullptr, u"Frank Ruehl CLM", false};
        std::size_t fragmentLength = 0;
        WriteHtmlFragment(source, nullptr, &fragmentLength);
        const auto plan = PlanHtmlClipboard(nullptr, 0, fragmentLength);
        std::string html(plan->size + 1, '\0');
        WriteHtmlClipboard(*plan, nullptr, html.data());
        WriteHtmlFragment(source, html.data() + plan->fragmentAt, &fragmentLength);
        htmlBlock = html.size();
        benchmark::DoNotOptimize(document.data());
        benchmark::DoNotOptimize(plain.data());
        benchmark::DoNotOptimize(html.data());
    }
    state.counters["bytes"] = static_cast<double>(article.size());
    state.counters["rtf_block"] = static_cast<double>(rtfBlock);
    state.counters["text_block"] = static_cast<double>(textBlock);
    state.counters["html_block"] = static_cast<double>(htmlBlock);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * article.size()));
}
BENCHMARK(ExportLongestArticleFormats)->Unit(benchmark::kMillisecond);

}  // namespace

// Copy's platform-free work on the longest article of the sample book: the
// export text (measure, allocation, conversion) and its Rich Text body (both
// passes) and document.
#include <benchmark/benchmark.h>

#include <string>

#include "base/app_state.h"
#include "output/export_text.h"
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

}  // namespace

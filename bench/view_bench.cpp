// The text view on the test surface (fixed character widths): laying out the
// longest article of the sample book, and painting one screen of it.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "base/app_state.h"
#include "tests/native/support/article_builder.h"
#include "tests/native/support/sample_book.h"
#include "tests/native/support/test_surface.h"
#include "view/display_converter.h"
#include "view/text_view.h"

namespace {

constexpr std::int32_t ScreenWidth = 760;
constexpr std::int32_t ScreenHeight = 560;

const std::string& Article() {
    static const std::string article = LongestSampleArticle();
    return article;
}

TextView* ScreenView(TestSurface& surface) {
    ResetAppState();
    appState.settings.fontSettings.letterBase = LetterBaseUnicode;
    appState.settings.fontSettings.pointSize = 16;
    const SurfaceRect rect{10, 10, 10 + ScreenWidth, 10 + ScreenHeight};
    return CreateTextView(&surface, &rect, appState.settings.fontSettings, ScreenViewLineCapacity);
}

void LayoutLongestArticle(benchmark::State& state) {
    TestSurface surface;
    TextView* view = ScreenView(surface);
    ArticleText text = MakeRawArticle(Article());
    if (LayoutArticle(view, &text, true) != 0) {
        state.SkipWithError("the article does not lay out");
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(LayoutArticle(view, &view->text, false));
    }
    state.counters["bytes"] = static_cast<double>(Article().size());
    state.counters["lines"] = view->lineCount;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * Article().size()));
    DestroyTextView(view, true);
}
BENCHMARK(LayoutLongestArticle)->Unit(benchmark::kMicrosecond);

void PaintOneScreen(benchmark::State& state) {
    TestSurface surface;
    TextView* view = ScreenView(surface);
    ArticleText text = MakeRawArticle(Article());
    LayoutArticle(view, &text, true);
    for (auto _ : state) {
        surface.calls.clear();
        benchmark::DoNotOptimize(DrawView(view, true));
    }
    state.counters["rows"] = view->rowsDrawn;
    DestroyTextView(view, true);
}
BENCHMARK(PaintOneScreen)->Unit(benchmark::kMicrosecond);

}  // namespace

// The text view on the test surface (fixed character widths): laying out the
// longest article of the sample book, painting one screen of it (also with
// all of it selected), and the hit test that every move of a drag runs.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "base/app_state.h"
#include "tests/native/support/article_builder.h"
#include "tests/native/support/sample_book.h"
#include "tests/native/support/test_surface.h"
#include "view/display_converter.h"
#include "view/hit_test.h"
#include "view/passage_marks.h"
#include "view/text_view.h"

namespace {

constexpr std::int32_t ScreenWidth = 760;
constexpr std::int32_t ScreenHeight = 560;

// Kept in a static, so the longest article is looked up once for all the benchmarks.
const std::string& Article() {
    static const std::string article = LongestSampleArticle();
    return article;
}

// Resets the global settings first, so no benchmark inherits those of another, and sets the font
// before the view is created from it. The view is given the surface's address: callers declare the
// surface first and end with DestroyTextView while it still exists.
TextView* ScreenView(TestSurface& surface) {
    ResetAppState();
    appState.settings.fontSettings.letterBase = LetterBaseUnicode;
    appState.settings.fontSettings.pointSize = 16;
    // The view spans 10 to 770 across and 10 to 570 down.
    const SurfaceRect rect{10, 10, 10 + ScreenWidth, 10 + ScreenHeight};
    return CreateTextView(&surface, &rect, appState.settings.fontSettings, ScreenViewLineCapacity);
}

void LayoutLongestArticle(benchmark::State& state) {
    TestSurface surface;
    TextView* view = ScreenView(surface);
    ArticleText text = MakeRawArticle(Article());
    // This first layout is not timed; it leaves the article in `view->text`, which the loop lays
    // out again. After SkipWithError the loop body does not run, and control still reaches
    // DestroyTextView.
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
        // Emptied before each painting, so that entries from earlier iterations do not pile up.
        // The clearing is part of the measured time.
        surface.calls.clear();
        benchmark::DoNotOptimize(DrawView(view, true));
    }
    state.counters["rows"] = view->rowsDrawn;
    DestroyTextView(view, true);
}
BENCHMARK(PaintOneScreen)->Unit(benchmark::kMicrosecond);

void PaintOneScreenSelected(benchmark::State& state) {
    TestSurface surface;
    TextView* view = ScreenView(surface);
    ArticleText text = MakeRawArticle(Article());
    LayoutArticle(view, &text, true);
    // The selection runs from offset 0 to the text's length. Offsets have 16 bits, so the length
    // must not exceed 65,535.
    view->selection = TextSelection{true, 0, static_cast<std::uint16_t>(view->text.length)};
    for (auto _ : state) {
        surface.calls.clear();
        benchmark::DoNotOptimize(DrawView(view, true));
    }
    state.counters["rows"] = view->rowsDrawn;
    DestroyTextView(view, true);
}
BENCHMARK(PaintOneScreenSelected)->Unit(benchmark::kMicrosecond);

// One screen from the middle of the article with state.range(0) highlights
// spread evenly over the whole article (every fourth one with a note), next
// to the same screen without any (range 0).
void PaintOneScreenHighlighted(benchmark::State& state) {
    TestSurface surface;
    TextView* view = ScreenView(surface);
    ArticleText text = MakeRawArticle(Article());
    LayoutArticle(view, &text, true);
    // Starts halfway down the scroll range, so that the painted screen has marks before, on and
    // after it.
    view->topRow = static_cast<std::uint16_t>(view->maxTopRow / 2);
    view->markMargin = 10;
    const auto count = static_cast<std::uint32_t>(state.range(0));
    std::vector<PassageMark> marks;
    // With a count of 0 the body never runs, so the divisions by `count` are never reached.
    for (std::uint32_t i = 0; i < count; ++i) {
        // For 60,000 bytes and 1000 marks, mark 500 starts at 30,000 and the starts lie 60 apart.
        const std::uint32_t first = view->text.length * i / count;
        // A mark covers a third of the spacing, 20 bytes in that example, which leaves gaps
        // between neighbours. The lower bound of 1 matters for short texts, where the division
        // gives 0 and the end would fall before the start.
        const auto length = std::max<std::uint32_t>(view->text.length / count / 3, 1);
        // The end is inclusive, so 20 bytes from 30,000 end at 30,019. Marks are added in
        // ascending order of their start.
        marks.push_back(
            {{static_cast<std::uint16_t>(first), static_cast<std::uint16_t>(first + length - 1)},
             HighlightColours[i % 4],
             i % 4 == 0});
    }
    // The view gets a bare pointer into the vector, so `marks` must not grow or go away while the
    // view paints.
    view->marks = marks.data();
    view->markCount = count;
    // Derived from the same marks, so it has to be worked out again whenever they change.
    view->markReach = LongestMarkReach(marks.data(), count);
    for (auto _ : state) {
        surface.calls.clear();
        benchmark::DoNotOptimize(DrawView(view, true));
    }
    state.counters["rows"] = view->rowsDrawn;
    DestroyTextView(view, true);
}
BENCHMARK(PaintOneScreenHighlighted)->Arg(0)->Arg(1000)->Unit(benchmark::kMicrosecond);

void HitTestBottomLine(benchmark::State& state) {
    TestSurface surface;
    TextView* view = ScreenView(surface);
    ArticleText text = MakeRawArticle(Article());
    LayoutArticle(view, &text, true);
    view->topRow = static_cast<std::uint16_t>(view->maxTopRow / 2);
    // Paints once at the new top row, so the hit tests run on a view already drawn at that
    // position.
    DrawView(view, true);
    for (auto _ : state) {
        // The point is x 390, the middle of the view, and y 560, ten above its bottom edge at 570,
        // so it falls near the last line shown.
        benchmark::DoNotOptimize(HitTestView(view, 10 + ScreenWidth / 2, ScreenHeight));
    }
    DestroyTextView(view, true);
}
BENCHMARK(HitTestBottomLine)->Unit(benchmark::kMicrosecond);

}  // namespace

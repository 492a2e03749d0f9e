// The chooser on the test surface (fixed character widths): laying out the
// sample book's whole table of contents with every section open, next to one
// plain measuring pass over the same titles.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "base/app_state.h"
#include "bench/toc_all_open.h"
#include "tests/native/support/test_surface.h"

namespace {

ArticleText SampleToc() {
    std::ifstream in(std::string(SAMPLE_BOOK_DIR) + "/32767.txt", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    ArticleText text;
    auto* block = static_cast<std::uint8_t*>(std::calloc(bytes.size() + 2, 1));
    std::memcpy(block, bytes.data(), bytes.size());
    text.bytes.reset(block);
    text.length = static_cast<std::uint16_t>(bytes.size());
    OpenEveryEntry(text);
    return text;
}

struct Chooser {
    TestSurface surface;
    ChooserView* view = nullptr;
    Chooser() {
        ResetAppState();
        appState.settings.fontSettings.letterBase = LetterBaseUnicode;
        FontSettings font{};
        font.pointSize = 16;
        view = CreateChooserView(&surface, SurfaceRect{0, 0, 560, 420}, font, ChooserRowCapacity);
        ArticleText text = SampleToc();
        LayoutToc(view, &text, true);
    }
    ~Chooser() { DestroyChooserView(view, true); }
};

void LayoutWholeToc(benchmark::State& state) {
    Chooser chooser;
    for (auto _ : state) {
        benchmark::DoNotOptimize(LayoutToc(chooser.view, &chooser.view->text, false));
    }
    state.counters["rows"] = chooser.view->tableRows;
    state.counters["visible"] = chooser.view->visibleRows;
}
BENCHMARK(LayoutWholeToc);

void MeasureTocTitlesOnce(benchmark::State& state) {
    Chooser chooser;
    for (auto _ : state) {
        MeasureTitlesOnce(chooser.view);
    }
}
BENCHMARK(MeasureTocTitlesOnce);

}  // namespace

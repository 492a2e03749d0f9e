// The chooser on the test surface (fixed character widths): laying out a
// book's whole table of contents with every section open, next to one plain
// measuring pass over the same titles; the sample book's (argument 0, 302
// entries) and the scale book's (argument 1, 16,510 entries in 9 resources).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "base/app_state.h"
#include "bench/toc_all_open.h"
#include "chooser/toc_parts.h"
#include "content/toc_parts.h"
#include "tests/native/support/test_surface.h"

namespace {

// The whole table of contents, joined from its resources as the reader joins
// them, every entry shown and open.
ArticleText BookToc(std::int64_t which) {
    const std::string dir = which == 0 ? SAMPLE_BOOK_DIR : SCALE_BOOK_DIR;
    MemoryResourceSource source;
    for (int part = 1; part <= MaxTocParts; ++part) {
        std::ifstream in(dir + "/" + std::to_string(TocPartResourceId(part)) + ".bin",
                         std::ios::binary);
        if (!in) {
            break;
        }
        const std::string bytes((std::istreambuf_iterator<char>(in)), {});
        source.Put(TocPartResourceId(part), std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    }
    std::int32_t error = 0;
    ArticleText text = LoadTableOfContents(source, &error);
    OpenEveryEntry(text);
    return text;
}

struct Chooser {
    TestSurface surface;
    ChooserView* view = nullptr;
    explicit Chooser(std::int64_t which) {
        ResetAppState();
        appState.settings.fontSettings.letterBase = LetterBaseUnicode;
        FontSettings font{};
        font.pointSize = 16;
        view = CreateChooserView(&surface, SurfaceRect{0, 0, 560, 420}, font, ChooserRowCapacity);
        ArticleText text = BookToc(which);
        LayoutToc(view, &text, true);
    }
    ~Chooser() { DestroyChooserView(view, true); }
};

void LayoutWholeToc(benchmark::State& state) {
    Chooser chooser(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(LayoutToc(chooser.view, &chooser.view->text, false));
    }
    state.counters["rows"] = chooser.view->tableRows;
    state.counters["visible"] = chooser.view->visibleRows;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            chooser.view->text.length);
}
BENCHMARK(LayoutWholeToc)->Arg(0)->Arg(1);

void MeasureTocTitlesOnce(benchmark::State& state) {
    Chooser chooser(state.range(0));
    for (auto _ : state) {
        MeasureTitlesOnce(chooser.view);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            chooser.view->text.length);
}
BENCHMARK(MeasureTocTitlesOnce)->Arg(0)->Arg(1);

}  // namespace

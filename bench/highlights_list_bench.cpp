// The "Highlights and Notes" list with 10,000 highlights spread over the
// sample book: the time to make the rows the list view asks for (each of
// its five cells, as LVN_GETDISPINFO asks), the first screen of 40 rows and
// every row, as a reader scrolling through all of them would ask; and the
// peak heap while every row is made, above what was in use before (the
// store itself not counted). Every allocation goes through the counting
// malloc below.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <string>

#include "app/highlights_list.h"
#include "base/book_identity.h"
#include "bench/book_search_fixture.h"
#include "content/load_article.h"
#include "notes/highlight_store.h"
#include "prefs/memory_settings_store.h"

extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* block, std::size_t size);
void __libc_free(void* block);
}

namespace {

long long heapInUse = 0;
long long heapPeak = 0;

void Count(void* block) {
    if (block != nullptr) {
        heapInUse += static_cast<long long>(malloc_usable_size(block));
        heapPeak = std::max(heapPeak, heapInUse);
    }
}

void Uncount(void* block) {
    if (block != nullptr) {
        heapInUse -= static_cast<long long>(malloc_usable_size(block));
    }
}

}  // namespace

extern "C" void* malloc(std::size_t size) {
    void* block = __libc_malloc(size);
    Count(block);
    return block;
}

extern "C" void* calloc(std::size_t count, std::size_t size) {
    void* block = __libc_calloc(count, size);
    Count(block);
    return block;
}

extern "C" void* realloc(void* block, std::size_t size) {
    Uncount(block);
    void* moved = __libc_realloc(block, size);
    Count(moved != nullptr ? moved : (size == 0 ? nullptr : block));
    return moved;
}

extern "C" void free(void* block) {
    Uncount(block);
    __libc_free(block);
}

namespace {

constexpr std::uint32_t Count10000 = MaxHighlights;
constexpr char16_t Key[] = u"Software\\Bench\\Highlights";

// 10,000 highlights, about 34 in each article, each some 40 bytes long,
// every fourth with a two-line note; stored and loaded as the reader does.
class TenThousand {
  public:
    TenThousand() {
        const int articles = LastArticle();
        std::vector<std::uint16_t> lengths(static_cast<std::size_t>(articles) + 1);
        for (int article = 1; article <= articles; ++article) {
            lengths[static_cast<std::size_t>(article)] =
                static_cast<std::uint16_t>(LoadArticle(article, nullptr).length);
        }
        for (std::uint32_t slot = 1; slot <= Count10000; ++slot) {
            Highlight h;
            h.article = static_cast<std::uint16_t>(1 + (slot - 1) * articles / Count10000);
            const std::uint32_t nth = (slot - 1) % (Count10000 / articles);
            const std::uint32_t length = lengths[h.article];
            h.start = static_cast<std::uint16_t>(length * nth / (Count10000 / articles + 1));
            h.end = static_cast<std::uint16_t>(std::min<std::uint32_t>(h.start + 40, length));
            h.colour = static_cast<std::uint8_t>(slot % 4);
            h.time = 1766000000 + slot;
            if (slot % 4 == 0) {
                h.note = u"A note on the passage\r\nand its second line";
            }
            h.quote = {'a', 'b', 'c'};
            const std::vector<std::uint8_t> bytes = EncodeHighlight(h);
            memory_.Put(Key, HighlightValueName(slot), ValueTypeBinary, bytes);
        }
        store_.Load(&memory_, Key);
    }
    const HighlightStore& Store() const { return store_; }

  private:
    MemorySettingsStore memory_;
    HighlightStore store_;
};

// Makes the five cells of rows [0, rows) as the list view asks for them.
std::size_t FillRows(const HighlightStore& store, std::size_t rows) {
    HighlightRows made;
    std::size_t units = 0;
    const auto& items = store.Items();
    for (std::size_t i = 0; i < std::min(rows, items.size()); ++i) {
        for (int cell = 0; cell < 5; ++cell) {
            units += made.Row(items[i]).passage.size();
        }
    }
    return units;
}

void ListRows(benchmark::State& state) {
    BookSearchFixture book;
    const TenThousand highlights;
    const HighlightStore& store = highlights.Store();
    if (store.Items().size() != Count10000) {
        state.SkipWithError("the 10,000 highlights did not load");
        return;
    }
    const auto rows = static_cast<std::size_t>(state.range(0));
    long long peak = 0;
    for (auto _ : state) {
        const long long before = heapInUse;
        heapPeak = before;
        benchmark::DoNotOptimize(FillRows(store, rows));
        peak = std::max(peak, heapPeak - before);
    }
    state.counters["rows"] = static_cast<double>(std::min(rows, store.Items().size()));
    state.counters["peak_heap_bytes"] = static_cast<double>(peak);
}
BENCHMARK(ListRows)->Arg(40)->Arg(Count10000)->Unit(benchmark::kMillisecond);

}  // namespace

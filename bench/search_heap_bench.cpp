// Peak heap during a whole-book search step for a string found nowhere:
// every allocation of this program goes through the counting malloc below,
// and the figure is the highest heap in use during the step, above what was
// in use before it, next to the longest article text of the book. The
// search keeps at most two article texts at a time: the view's own and the
// one it is looking at. The same for Find All's list of a single letter
// (10,000 hits), next to the heap that the finished list holds.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>

#include "bench/book_search_fixture.h"
#include "search/find_all.h"
#include "search/search_next.h"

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

void BM_SearchNextPeakHeap(benchmark::State& state) {
    BookSearchFixture book;
    if (!book.Ready()) {
        state.SkipWithError("the sample book is missing or holds the string");
        return;
    }
    std::size_t longest = 0;
    for (const BookResource& resource : SampleBookResources()) {
        longest = std::max(longest, resource.text.size());
    }
    long long peak = 0;
    for (auto _ : state) {
        const long long before = heapInUse;
        heapPeak = heapInUse;
        benchmark::DoNotOptimize(SearchNext(nullptr));
        peak = std::max(peak, heapPeak - before);
    }
    state.counters["peak_heap_bytes"] = static_cast<double>(peak);
    state.counters["longest_text_bytes"] = static_cast<double>(longest);
    state.counters["peak_in_longest_texts"] =
        static_cast<double>(peak) / static_cast<double>(longest);
}
BENCHMARK(BM_SearchNextPeakHeap)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_FindAllPeakHeap(benchmark::State& state) {
    BookSearchFixture book;
    std::size_t longest = 0;
    for (const BookResource& resource : SampleBookResources()) {
        longest = std::max(longest, resource.text.size());
    }
    long long peak = 0;
    long long list = 0;
    for (auto _ : state) {
        const long long before = heapInUse;
        heapPeak = heapInUse;
        {
            const FoundHits found = FindAllInBook(reinterpret_cast<const std::uint8_t*>("e"));
            list = heapInUse - before;
            benchmark::DoNotOptimize(found.hits.size());
        }
        peak = std::max(peak, heapPeak - before);
    }
    state.counters["peak_heap_bytes"] = static_cast<double>(peak);
    state.counters["list_bytes"] = static_cast<double>(list);
    state.counters["peak_beyond_list_bytes"] = static_cast<double>(peak - list);
    state.counters["longest_text_bytes"] = static_cast<double>(longest);
}
BENCHMARK(BM_FindAllPeakHeap)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

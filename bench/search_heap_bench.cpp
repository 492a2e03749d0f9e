// Peak heap during a whole-book search step for a string found nowhere:
// every allocation of this program goes through the counting malloc below,
// and the figure is the highest heap in use during the step, above what was
// in use before it, next to the longest article text of the book. The
// walk's workers (counted from every thread) hold at most two article texts
// each; besides them the view keeps its own. The same for Find All's list of
// a single letter (10,000 hits), next to the heap that the finished list
// holds. The workers are made before the figures are taken.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdlib>

#include "bench/book_search_fixture.h"
#include "search/book_walk.h"
#include "search/find_all.h"
#include "search/search_next.h"

extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* block, std::size_t size);
void __libc_free(void* block);
}

namespace {

// Workers allocate too: the counts are atomic, the peak raised with a
// compare-and-swap.
std::atomic<long long> heapInUse{0};
std::atomic<long long> heapPeak{0};

void Count(void* block) {
    if (block != nullptr) {
        const long long now =
            heapInUse.fetch_add(static_cast<long long>(malloc_usable_size(block))) +
            static_cast<long long>(malloc_usable_size(block));
        long long peak = heapPeak.load();
        while (now > peak && !heapPeak.compare_exchange_weak(peak, now)) {
        }
    }
}

void Uncount(void* block) {
    if (block != nullptr) {
        heapInUse.fetch_sub(static_cast<long long>(malloc_usable_size(block)));
    }
}

void SetWorkerCounters(benchmark::State& state, long long peak, std::size_t longest) {
    state.counters["workers"] = static_cast<double>(WalkWorkers());
    state.counters["longest_text_bytes"] = static_cast<double>(longest);
    state.counters["peak_per_worker_in_longest_texts"] = static_cast<double>(peak) /
                                                         static_cast<double>(longest) /
                                                         static_cast<double>(WalkWorkers());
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
    SearchNext(nullptr);  // the workers are made
    long long peak = 0;
    for (auto _ : state) {
        const long long before = heapInUse.load();
        heapPeak.store(before);
        benchmark::DoNotOptimize(SearchNext(nullptr));
        peak = std::max(peak, heapPeak.load() - before);
    }
    state.counters["peak_heap_bytes"] = static_cast<double>(peak);
    state.counters["peak_in_longest_texts"] =
        static_cast<double>(peak) / static_cast<double>(longest);
    SetWorkerCounters(state, peak, longest);
}
BENCHMARK(BM_SearchNextPeakHeap)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_FindAllPeakHeap(benchmark::State& state) {
    BookSearchFixture book;
    std::size_t longest = 0;
    for (const BookResource& resource : SampleBookResources()) {
        longest = std::max(longest, resource.text.size());
    }
    SearchNext(nullptr);  // the workers are made
    long long peak = 0;
    long long list = 0;
    for (auto _ : state) {
        const long long before = heapInUse.load();
        heapPeak.store(before);
        {
            const FoundHits found = FindAllInBook(reinterpret_cast<const std::uint8_t*>("e"));
            list = heapInUse.load() - before;
            benchmark::DoNotOptimize(found.hits.size());
        }
        peak = std::max(peak, heapPeak.load() - before);
    }
    state.counters["peak_heap_bytes"] = static_cast<double>(peak);
    state.counters["list_bytes"] = static_cast<double>(list);
    state.counters["peak_beyond_list_bytes"] = static_cast<double>(peak - list);
    SetWorkerCounters(state, peak - list, longest);
}
BENCHMARK(BM_FindAllPeakHeap)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

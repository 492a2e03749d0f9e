// A whole-book search step for a string found nowhere, as SearchNext does
// it (load, decompress and match every article), next to the wall time of
// `grep -F -a -c` over the same stored texts, written to files beforehand;
// for the sample book (292 articles, argument 0) and the scale book (16,383
// articles, argument 1), with the bytes per second of stored text; and Find
// All's list for a common word over the whole book, next to that step (the
// goal: at most twice its time).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/book_search_fixture.h"
#include "search/find_all.h"
#include "search/search_next.h"

extern char** environ;

namespace {

const std::vector<BookResource>& BookOfArgument(std::int64_t which) {
    static const std::vector<BookResource> scale = ReadCompiledBook(SCALE_BOOK_DIR);
    return which == 0 ? SampleBookResources() : scale;
}

std::size_t StoredBytes(const std::vector<BookResource>& book) {
    std::size_t bytes = 0;
    for (const BookResource& resource : book) {
        bytes += resource.text.size();
    }
    return bytes;
}

void SetBookCounters(benchmark::State& state, const std::vector<BookResource>& book) {
    const std::size_t bytes = StoredBytes(book);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
    state.counters["articles"] = static_cast<double>(book.size() - 1);
    state.counters["MB"] = static_cast<double>(bytes) / 1e6;
}

void BM_SearchNextWholeBook(benchmark::State& state) {
    const std::vector<BookResource>& resources = BookOfArgument(state.range(0));
    BookSearchFixture book(resources);
    if (!book.Ready()) {
        state.SkipWithError("the book is missing or holds the string");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(SearchNext(nullptr));
    }
    SetBookCounters(state, resources);
}
BENCHMARK(BM_SearchNextWholeBook)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// " של " (of), stored in visual order: one of the book's commonest words.
constexpr char CommonStoredWord[] = " mz ";

void BM_FindAllCommonWord(benchmark::State& state) {
    BookSearchFixture book;
    if (!book.Ready()) {
        state.SkipWithError("the sample book is missing");
        return;
    }
    std::size_t hits = 0;
    std::size_t articles = 0;
    for (auto _ : state) {
        const FoundHits found =
            FindAllInBook(reinterpret_cast<const std::uint8_t*>(CommonStoredWord));
        hits = found.hits.size();
        articles = found.articles.size();
        if (found.stopped) {
            state.SkipWithError("the word fills the whole list");
            break;
        }
    }
    state.counters["hits"] = static_cast<double>(hits);
    state.counters["articles"] = static_cast<double>(articles);
}
BENCHMARK(BM_FindAllCommonWord)->Unit(benchmark::kMillisecond)->UseRealTime();

// grep's exit status (1: nothing found), its counts sent to /dev/null.
int RunGrep(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    if (spawned != 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) {
        return -1;
    }
    return WEXITSTATUS(status);
}

void BM_GrepWholeBook(benchmark::State& state) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "belvane-grep-bench";
    std::filesystem::create_directories(dir);
    std::vector<std::string> args = {"grep", "-F", "-a", "-c", MissingStoredString};
    const std::vector<BookResource>& book = BookOfArgument(state.range(0));
    for (const BookResource& resource : book) {
        const std::string file = (dir / (std::to_string(resource.id) + ".txt")).string();
        std::ofstream(file, std::ios::binary) << resource.text;
        args.push_back(file);
    }
    for (auto _ : state) {
        if (RunGrep(args) != 1) {
            state.SkipWithError("grep failed or found the string");
            break;
        }
    }
    std::filesystem::remove_all(dir);
    SetBookCounters(state, book);
}
BENCHMARK(BM_GrepWholeBook)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

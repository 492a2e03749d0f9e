// A whole-book search step for a string found nowhere, as SearchNext does
// it (load, decompress and match every article), next to the wall time of
// `grep -F -a -c` over the same stored texts, written to files beforehand;
// for the sample book (292 articles, argument 0), the scale book (16,383
// articles, argument 1) and a pointed book of the sample book's size made
// from the pointed test book's verses (argument 2, every paragraph in the
// logical form), with the bytes per second of stored text; and Find All's
// list for a common word over the whole book, next to that step.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench/book_search_fixture.h"
#include "search/find_all.h"
#include "search/search_next.h"
#include "tools/book_compiler.h"

extern char** environ;

namespace {

// The pointed test book's identity and Genesis verses, the verses repeated
// into 292 articles of about 10 KB each (the sample book's count and mean
// size), each under a pointed heading of its own (the titles without marks).
std::vector<BookResource> PointedBook() {
    std::istringstream source(ReadWholeFile(POINTED_BOOK_SOURCE));
    std::string identity;
    std::vector<std::string> verses;
    for (std::string line; std::getline(source, line);) {
        if (line.rfind("@title", 0) == 0 || line.rfind("@short-title", 0) == 0 ||
            line.rfind("@publisher", 0) == 0 || line.rfind("@version", 0) == 0 ||
            line.rfind("@copyright", 0) == 0) {
            identity += line + "\n";
        } else if (line.rfind("@numbered ", 0) == 0 && line.find("\u05BC") != std::string::npos) {
            verses.push_back(line.substr(line.find(' ', 10) + 1));
        }
    }
    std::string book = identity + "\n@section \u05D1\u05E8\u05D0\u05E9\u05D9\u05EA\n";
    for (int article = 1; article <= 292 && !verses.empty(); ++article) {
        const std::string number = std::to_string(article);
        book += "@article \u05E4\u05E8\u05E7 " + number + "\n";
        book += "@heading \u05E4\u05BC\u05B6\u05E8\u05B6\u05E7 " + number + "\n";
        std::size_t bytes = 0;
        for (std::size_t verse = 0; bytes < 10000; ++verse) {
            const std::string& text = verses[(verse + article) % verses.size()];
            book += text + "\n\n";
            bytes += text.size();
        }
    }
    CompiledBook compiled = CompileBook(book, AnyArticleCount);
    if (compiled.status != CompiledBook::Status::Compiled) {
        for (const Diagnostic& error : compiled.errors) {
            std::fprintf(stderr, "pointed book:%d: %s\n", error.line, error.message.c_str());
        }
        return {};
    }
    return compiled.resources;
}

const std::vector<BookResource>& BookOfArgument(std::int64_t which) {
    if (which == 0) {
        return SampleBookResources();
    }
    if (which == 1) {
        static const std::vector<BookResource> scale = ReadCompiledBook(SCALE_BOOK_DIR);
        return scale;
    }
    static const std::vector<BookResource> pointed = PointedBook();
    return pointed;
}

std::size_t StoredBytes(const std::vector<BookResource>& book) {
    std::size_t bytes = 0;
    for (const BookResource& resource : book) {
        bytes += resource.text.size();
    }
    return bytes;
}

// The processor time of every thread of the process, in milliseconds: the
// walk's whole work, whatever the machine's load does to its wall time.
double ProcessMilliseconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

void SetProcessorCounter(benchmark::State& state, double startMilliseconds) {
    if (state.iterations() > 0) {
        state.counters["cpu_ms"] =
            (ProcessMilliseconds() - startMilliseconds) / static_cast<double>(state.iterations());
    }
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
    const double start = ProcessMilliseconds();
    for (auto _ : state) {
        if (SearchNext(nullptr) != 0) {
            state.SkipWithError("the string is in the book");
            break;
        }
    }
    SetProcessorCounter(state, start);
    SetBookCounters(state, resources);
}
BENCHMARK(BM_SearchNextWholeBook)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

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
    const double start = ProcessMilliseconds();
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
    SetProcessorCounter(state, start);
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

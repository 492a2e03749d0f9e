// bookc on the whole sample book: compression ratio and speed of its optimal
// parse, next to Debian's txt2pdbdoc on the same text; and the reader's
// decoding speed over the sample book's resources.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "content/uncompress.h"
#include "tests/native/support/run_program.h"
#include "tools/book_compiler.h"
#include "tools/book_resource.h"
#include "tools/palmdoc_compress.h"

namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

const std::string& Source() {
    static const std::string source = ReadFile(SAMPLE_BOOK_SOURCE);
    return source;
}

const CompiledBook& Book() {
    static const CompiledBook book = CompileBook(Source(), AnyArticleCount);
    return book;
}

std::size_t TextBytes() {
    std::size_t total = 0;
    for (const BookResource& r : Book().resources)
        total += r.text.size();
    return total;
}

const std::string& AllText() {
    static const std::string text = [] {
        std::string all;
        for (const BookResource& r : Book().resources)
            all += r.text;
        return all;
    }();
    return text;
}

void Report(benchmark::State& state, std::size_t text, std::size_t compressed) {
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text));
    state.counters["ratio"] = static_cast<double>(compressed) / static_cast<double>(text);
}

// The whole of `bookc compile` except writing files: parse, convert, check,
// compress every resource and verify it with UnCompress.
void BM_BookcCompileSampleBook(benchmark::State& state) {
    std::size_t compressed = 0;
    for (auto _ : state) {
        const CompiledBook book = CompileBook(Source(), AnyArticleCount);
        compressed = 0;
        for (const BookResource& r : book.resources)
            compressed += r.record.size() - 14;
        benchmark::DoNotOptimize(book.resources.data());
    }
    Report(state, TextBytes(), compressed);
}
BENCHMARK(BM_BookcCompileSampleBook)->Unit(benchmark::kMillisecond);

// The compressor alone, one stream per resource as in the exe.
void BM_BookcCompressResources(benchmark::State& state) {
    std::size_t compressed = 0;
    for (auto _ : state) {
        compressed = 0;
        for (const BookResource& r : Book().resources)
            compressed += CompressPalmDoc(r.text).size();
    }
    Report(state, TextBytes(), compressed);
}
BENCHMARK(BM_BookcCompressResources)->Unit(benchmark::kMillisecond);

// The compressor on 4,096-byte records, as a Doc file holds the text.
void BM_BookcCompressDocRecords(benchmark::State& state) {
    const std::string& text = AllText();
    std::size_t compressed = 0;
    for (auto _ : state) {
        compressed = 0;
        for (std::size_t at = 0; at < text.size(); at += 4096) {
            compressed += CompressPalmDoc(std::string_view(text).substr(at, 4096)).size();
        }
    }
    Report(state, text.size(), compressed);
}
BENCHMARK(BM_BookcCompressDocRecords)->Unit(benchmark::kMillisecond);

// txt2pdbdoc -b on the same text (one run of the program per iteration).
void BM_Txt2pdbdocSampleBook(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path();
    const std::string in = (dir / "bookc-bench-book.txt").string();
    const std::string out = (dir / "bookc-bench-book.pdb").string();
    std::ofstream(in, std::ios::binary) << AllText();
    std::size_t compressed = 0;
    for (auto _ : state) {
        if (RunProgram({"txt2pdbdoc", "-b", "Sample book", in, out}) != 0) {
            state.SkipWithError("txt2pdbdoc failed (is the Debian package installed?)");
            break;
        }
        // The records after record 0: file size less the headers.
        const std::string pdb = ReadFile(out);
        const std::size_t records =
            (static_cast<unsigned char>(pdb[76]) << 8) | static_cast<unsigned char>(pdb[77]);
        compressed = pdb.size() - 78 - 8 * records - 16;
    }
    std::filesystem::remove(in);
    std::filesystem::remove(out);
    Report(state, AllText().size(), compressed);
}
BENCHMARK(BM_Txt2pdbdocSampleBook)->Unit(benchmark::kMillisecond)->UseRealTime();

// The reader's decoder over every resource of the sample book.
void BM_UnCompressSampleBook(benchmark::State& state) {
    std::vector<CompressedSource> sources;
    for (const BookResource& r : Book().resources) {
        const auto& b = r.record;
        sources.push_back({b.data() + 10, static_cast<std::uint16_t>((b[6] << 8) | b[7]),
                           static_cast<std::uint16_t>((b[8] << 8) | b[9])});
    }
    for (auto _ : state) {
        for (const CompressedSource& source : sources) {
            ArticleText text = UnCompress(source, nullptr);
            benchmark::DoNotOptimize(text.data());
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * TextBytes()));
}
BENCHMARK(BM_UnCompressSampleBook)->Unit(benchmark::kMillisecond);

}  // namespace

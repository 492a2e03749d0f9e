// UnCompress over every stream of the sample book, next to calibre's C
// PalmDoc decoder (Debian's calibre-bin, imported into python3 as cPalmdoc)
// on the same streams and to memcpy of the decoded bytes, in one run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "content/uncompress.h"
#include "tests/native/support/sample_book.h"

namespace {

// The source only points into a record held by SampleBookResources, so those records must stay in
// place while the streams are used.
struct Stream {
    CompressedSource source;
    std::size_t textLength;
};

const std::vector<Stream>& Streams() {
    // Built on the first call and shared by the benchmarks after that.
    static const std::vector<Stream> streams = [] {
        std::vector<Stream> all;
        for (const BookResource& r : SampleBookResources()) {
            const auto& b = r.record;
            // The record keeps its lengths high byte first: the stream's in bytes 6 and 7, the
            // text's in bytes 8 and 9, with the stream itself from byte 10. Bytes 0x12 0x34 give
            // 0x1234, or 4660.
            all.push_back({{b.data() + 10, static_cast<std::uint16_t>((b[6] << 8) | b[7]),
                            static_cast<std::uint16_t>((b[8] << 8) | b[9])},
                           r.text.size()});
        }
        return all;
    }();
    return streams;
}

// All three benchmarks here report their rate over this one total of decoded bytes, which makes
// their figures comparable.
std::int64_t TextBytes() {
    std::int64_t total = 0;
    for (const Stream& s : Streams()) {
        total += static_cast<std::int64_t>(s.textLength);
    }
    return total;
}

void BM_UnCompressEveryStream(benchmark::State& state) {
    for (auto _ : state) {
        for (const Stream& s : Streams()) {
            ArticleText text = UnCompress(s.source, nullptr);
            benchmark::DoNotOptimize(text.data());
        }
    }
    state.SetBytesProcessed(state.iterations() * TextBytes());
}
BENCHMARK(BM_UnCompressEveryStream)->Unit(benchmark::kMillisecond);

void BM_MemcpyEveryText(benchmark::State& state) {
    // The texts are copied out before the loop, so only the memcpy calls and the walk over the
    // list are timed.
    std::vector<std::string> texts;
    for (const BookResource& r : SampleBookResources()) {
        texts.push_back(r.text);
    }
    // One buffer serves every text in turn. It is larger than 65,535, the most that a 16-bit text
    // length can state.
    std::vector<char> out(70000);
    for (auto _ : state) {
        for (const std::string& text : texts) {
            std::memcpy(out.data(), text.data(), text.size());
            benchmark::ClobberMemory();
        }
    }
    state.SetBytesProcessed(state.iterations() * TextBytes());
}
BENCHMARK(BM_MemcpyEveryText)->Unit(benchmark::kMillisecond);

// Decodes the streams in python3 with cPalmdoc, `rounds` times, checks every
// length and prints the seconds of decoding per round.
constexpr char CalibreScript[] = R"(
import struct, sys, time
sys.path.insert(0, "/usr/lib/calibre/calibre/plugins")
import cPalmdoc
data = open(sys.argv[1], "rb").read()
streams, at = [], 0
while at < len(data):
    size, length = struct.unpack_from("<II", data, at)
    streams.append((data[at + 8:at + 8 + size], length))
    at += 8 + size
rounds = int(sys.argv[2])
start = time.perf_counter()
for _ in range(rounds):
    for stream, length in streams:
        cPalmdoc.decompress(stream)
seconds = (time.perf_counter() - start) / rounds
if any(len(cPalmdoc.decompress(s)) != n for s, n in streams):
    sys.exit("cPalmdoc decodes other lengths")
print(seconds)
)";

// The script takes the time itself, around the decoding loop alone, so starting python3, importing
// the module and reading the file are left out. Python's own loop and call costs remain in the
// figure.
void BM_CalibreCPalmdocEveryStream(benchmark::State& state) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path();
    const std::string streams = (dir / "belvane-palmdoc-streams.bin").string();
    const std::string script = (dir / "belvane-palmdoc-bench.py").string();
    {
        // The inner block closes the file before python3 opens it; otherwise its last bytes could
        // still sit in the stream's buffer.
        std::ofstream out(streams, std::ios::binary);
        for (const Stream& s : Streams()) {
            // The script unpacks this header as two little-endian 32-bit numbers, while it is
            // written in the machine's own order, so the two agree on a little-endian machine.
            // Change the layout here and in the script together.
            const std::uint32_t header[2] = {s.source.compressedLength,
                                             static_cast<std::uint32_t>(s.textLength)};
            out.write(reinterpret_cast<const char*>(header), sizeof header);
            out.write(reinterpret_cast<const char*>(s.source.data), s.source.compressedLength);
        }
        std::ofstream(script) << CalibreScript;
    }
    constexpr int Rounds = 20;
    const std::string command = "python3 " + script + " " + streams + " " + std::to_string(Rounds);
    for (auto _ : state) {
        FILE* pipe = popen(command.c_str(), "r");
        double seconds = 0;
        // The script prints the seconds only after every length has matched. If one differs, it
        // exits with a message and a failing status, and no number arrives here.
        const bool read = pipe != nullptr && std::fscanf(pipe, "%lf", &seconds) == 1;
        // The pipe is closed even when nothing was read, so the child is waited for; -1 stands for
        // a pipe that never opened.
        const int status = pipe != nullptr ? pclose(pipe) : -1;
        if (!read || status != 0) {
            state.SkipWithError("cPalmdoc failed (is Debian's calibre-bin installed?)");
            // Leaving the loop rather than the function lets the two temporary files be removed
            // below.
            break;
        }
        // This is the mean of one round out of 20, so an iteration stands for one pass over the
        // streams and matches the single TextBytes() counted for it below.
        state.SetIterationTime(seconds);
    }
    std::filesystem::remove(streams);
    std::filesystem::remove(script);
    state.SetBytesProcessed(state.iterations() * TextBytes());
}
// Manual time makes the reported figure the script's own seconds. Three iterations start three
// processes, 60 timed rounds in all.
BENCHMARK(BM_CalibreCPalmdocEveryStream)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);

}  // namespace

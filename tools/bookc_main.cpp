// bookc: compiles a book source into the reader's data resources, and dumps
// compiled resources in reading order. Usage and exit codes: docs/bookc.md.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "tools/book_compiler.h"
#include "tools/book_dump.h"
#include "tools/book_resource.h"

namespace {

// These values are the process exit codes and are spelled out again in Usage, so a changed or
// added one has to be changed there too. ExitFiles also covers a dump whose output cannot be
// flushed.
enum Exit {
    ExitDone = 0,
    ExitSourceFaults = 1,
    ExitUsage = 2,
    ExitFiles = 3,
    ExitCompressorFault = 4,
    ExitBadResource = 5,
};

// The article limit of 16383, the file names and the exit codes are written out by hand here, so
// they do not follow a change to MaxBookArticles, Exit or the naming functions.
constexpr char Usage[] =
    "usage: bookc compile [--articles N] [--texts] SOURCE OUTDIR\n"
    "       bookc dump [--records] FILE.bin\n"
    "       bookc dump [--records] (--article N | --all | --toc) OUTDIR\n"
    "\n"
    "compile  reads the UTF-8 book SOURCE and writes into OUTDIR one data resource\n"
    "         per article (1001.bin ...), the table of contents (32767.bin, and\n"
    "         32766.bin ... when it needs more than one resource) and\n"
    "         book.rc, the resource script lines that embed them, and\n"
    "         book_identity_generated.h, the book's identity and article count.\n"
    "         --articles N  the number of articles the book must have (default:\n"
    "                       any from 1 to 16383)\n"
    "         --texts       also write each decompressed text (1001.txt ...)\n"
    "dump     prints a compiled article or the table of contents in reading order\n"
    "         (UTF-8): one line per text record, or per entry of the table.\n"
    "         --records     also style and layout bytes (ids, styles and levels of\n"
    "                       entries), and rules\n"
    "         --all         every article of OUTDIR in turn (1001.bin on, up to\n"
    "                       the first missing)\n"
    "\n"
    "exit codes: 0 done, 1 faults in the book source (file:line: message),\n"
    "            2 wrong usage, 3 a file cannot be read or written,\n"
    "            4 a compressed stream failed its check (a bookc fault),\n"
    "            5 a resource that cannot be decoded\n";

// Hands back ExitUsage so that a caller can return the call itself. The message goes through %s,
// so a percent sign in an argument quoted from the command line is printed as it stands.
int UsageError(const char* message) {
    std::fprintf(stderr, "bookc: %s\n%s", message, Usage);
    return ExitUsage;
}

// Binary mode hands over the bytes unchanged, which compiled records need. An empty file gives an
// empty string and not nullopt, so callers test the optional, not the text.
std::optional<std::string> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    if (in.bad())
        return std::nullopt;
    return bytes;
}

// A failed open needs no test of its own: the stream stays failed through write and close, and the
// final conversion reports it.
bool WriteFile(const std::filesystem::path& path, const void* data, std::size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    // Closing before the test flushes the buffer, so a disk that fills up at this point still
    // counts as a failed write. Left to the destructor, that failure would be lost.
    out.close();
    return static_cast<bool>(out);
}

// Both bounds are included. Signs, spaces and an empty text give nullopt, while leading zeros
// pass: 007 gives 7.
std::optional<int> ParseCount(const std::string& text, int low, int high) {
    // Six digits at most keep the value at or below 999999, so stoi below can neither overflow nor
    // meet a character it cannot read.
    if (text.empty() || text.size() > 6 ||
        text.find_first_not_of("0123456789") != std::string::npos) {
        return std::nullopt;
    }
    const int value = std::stoi(text);
    if (value < low || value > high)
        return std::nullopt;
    return value;
}

// Stops at the first failure and leaves the files already written in place. A run that fails
// before its last step does not touch an older book.rc.
bool WriteBook(const CompiledBook& book, const std::filesystem::path& dir,
               const std::string& sourceName, bool texts) {
    std::error_code fault;
    // A folder that already exists is no fault, and missing parents are created. The error_code
    // form reports a failure here instead of throwing.
    std::filesystem::create_directories(dir, fault);
    if (fault) {
        std::fprintf(stderr, "bookc: cannot create %s: %s\n", dir.string().c_str(),
                     fault.message().c_str());
        return false;
    }
    for (const BookResource& resource : book.resources) {
        const auto path = dir / ResourceFileName(resource.id);
        bool written = WriteFile(path, resource.record.data(), resource.record.size());
        // The text is tried only after its record was written, so the one flag carries both
        // results to the test below.
        if (written && texts) {
            written = WriteFile(dir / TextFileName(resource.id), resource.text.data(),
                                resource.text.size());
        }
        if (!written) {
            std::fprintf(stderr, "bookc: cannot write into %s\n", dir.string().c_str());
            return false;
        }
    }
    const std::string header = IdentityHeaderFile(book, sourceName);
    if (!WriteFile(dir / IdentityHeaderName, header.data(), header.size())) {
        std::fprintf(stderr, "bookc: cannot write into %s\n", dir.string().c_str());
        return false;
    }
    // Written last: the build takes a new book.rc as the sign of a new book.
    const std::string script = ResourceScriptFragment(book, sourceName);
    if (!WriteFile(dir / "book.rc", script.data(), script.size())) {
        std::fprintf(stderr, "bookc: cannot write %s\n", (dir / "book.rc").string().c_str());
        return false;
    }
    return true;
}

// Options may stand before, between or after the two paths, and a repeated --articles takes the
// last value.
int Compile(const std::vector<std::string>& args) {
    int articles = AnyArticleCount;
    bool texts = false;
    std::vector<std::string> paths;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--texts") {
            texts = true;
        } else if (args[i] == "--articles" && i + 1 < args.size()) {
            // The increment steps over the value, which would otherwise be taken as a path on the
            // next turn. The lower bound of 1 keeps out 0, which is AnyArticleCount and would
            // accept any count.
            const auto count = ParseCount(args[++i], 1, MaxBookArticles);
            if (!count)
                return UsageError("--articles takes a number from 1 to 16383");
            articles = *count;
        } else if (args[i].starts_with("--")) {
            return UsageError(("unknown option " + args[i]).c_str());
        } else {
            paths.push_back(args[i]);
        }
    }
    if (paths.size() != 2)
        return UsageError("compile takes SOURCE and OUTDIR");
    const auto source = ReadFile(paths[0]);
    if (!source) {
        std::fprintf(stderr, "bookc: cannot read %s\n", paths[0].c_str());
        return ExitFiles;
    }
    const CompiledBook book = CompileBook(*source, articles);
    // Printed before the status is looked at, so the messages appear whichever way the function
    // ends. The status alone decides whether the book is written.
    for (const Diagnostic& error : book.errors) {
        std::fprintf(stderr, "%s:%d: %s\n", paths[0].c_str(), error.line, error.message.c_str());
    }
    if (book.status == CompiledBook::Status::SourceFaults)
        return ExitSourceFaults;
    if (book.status == CompiledBook::Status::CompressorFault)
        return ExitCompressorFault;
    // Only the file name goes into the generated files, so they do not vary with the folder the
    // source was given in.
    const std::string name = std::filesystem::path(paths[0]).filename().string();
    return WriteBook(book, paths[1], name, texts) ? ExitDone : ExitFiles;
}

// The explicit flush brings out an output error while it can still become ExitFiles; at process
// exit it would go unnoticed.
int PrintDump(const std::string& out) {
    std::fwrite(out.data(), 1, out.size(), stdout);
    return std::fflush(stdout) == 0 ? ExitDone : ExitFiles;
}

// The table of contents of a compiled folder: 32767.bin and its parts.
int DumpWholeTableOfContents(const std::filesystem::path& folder, bool records) {
    const auto first = folder / ResourceFileName(TableOfContentsResourceId);
    // Tried ahead of the decoder so that a missing first file ends as ExitFiles with its path, not
    // as a resource that cannot be decoded.
    if (!ReadFile(first)) {
        std::fprintf(stderr, "bookc: cannot read %s\n", first.string().c_str());
        return ExitFiles;
    }
    std::int32_t error = 0;
    // The decoder asks for records by resource id, and the lambda turns each id into a file of the
    // folder. A file that cannot be read is passed on as nullopt.
    const ArticleText text = DecodeTableOfContents(
        [&](std::uint16_t id) -> std::optional<std::vector<std::uint8_t>> {
            const auto file = ReadFile(folder / ResourceFileName(id));
            if (!file)
                return std::nullopt;
            return std::vector<std::uint8_t>(file->begin(), file->end());
        },
        error);
    if (!text) {
        std::fprintf(stderr, "bookc: %s: not a table of contents the reader can load (error %d)\n",
                     first.string().c_str(), static_cast<int>(error));
        return ExitBadResource;
    }
    return PrintDump(DumpTableOfContents(text.data(), text.length, records));
}

// Every article of a compiled folder, from 1001.bin up to the first missing.
int DumpEveryArticle(const std::filesystem::path& folder, bool records) {
    // Collects every article and prints at the end, so a resource that cannot be decoded gives an
    // error message and no partial dump.
    std::string out;
    for (int article = 1; article <= MaxBookArticles; ++article) {
        const auto path = folder / ResourceFileName(ArticleResourceId(article));
        const auto file = ReadFile(path);
        if (!file) {
            // Without the first article there is nothing to dump, which is an error; from the
            // second on, a missing file is the normal end. With 1001.bin and 1003.bin but no
            // 1002.bin, only article 1 is printed.
            if (article == 1) {
                std::fprintf(stderr, "bookc: cannot read %s\n", path.string().c_str());
                return ExitFiles;
            }
            break;
        }
        std::int32_t error = 0;
        const ArticleText text =
            DecodeResourceFile(std::vector<std::uint8_t>(file->begin(), file->end()), error);
        if (!text) {
            std::fprintf(stderr, "bookc: %s: not a resource the reader can load (error %d)\n",
                         path.string().c_str(), static_cast<int>(error));
            return ExitBadResource;
        }
        out += DumpArticle(text.data(), text.length, records);
    }
    return PrintDump(out);
}

int Dump(const std::vector<std::string>& args) {
    bool records = false;
    std::optional<int> article;
    bool toc = false;
    bool all = false;
    std::vector<std::string> paths;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--records") {
            records = true;
        } else if (args[i] == "--toc") {
            toc = true;
        } else if (args[i] == "--all") {
            all = true;
        } else if (args[i] == "--article" && i + 1 < args.size()) {
            article = ParseCount(args[++i], 1, 31767);
            if (!article)
                return UsageError("--article takes a number from 1 to 31767");
        } else if (args[i].starts_with("--")) {
            return UsageError(("unknown option " + args[i]).c_str());
        } else {
            paths.push_back(args[i]);
        }
    }
    if (paths.size() != 1)
        return UsageError("dump takes one FILE.bin or OUTDIR");
    // Each choice counts as 0 or 1, so --toc with --all makes 2 and is refused. A sum of 0 means
    // that the path names a resource file itself.
    if (int{toc} + int{all} + int{article.has_value()} > 1)
        return UsageError("--article, --all and --toc exclude each other");
    std::filesystem::path path = paths[0];
    if (all)
        return DumpEveryArticle(path, records);
    if (toc)
        return DumpWholeTableOfContents(path, records);
    // The path is a folder only in this case; it becomes the article's file, and both cases share
    // the reading below.
    if (article)
        path /= ResourceFileName(ArticleResourceId(*article));
    const auto file = ReadFile(path);
    if (!file) {
        std::fprintf(stderr, "bookc: cannot read %s\n", path.string().c_str());
        return ExitFiles;
    }
    const std::vector<std::uint8_t> bytes(file->begin(), file->end());
    std::int32_t error = 0;
    const ArticleText text = DecodeResourceFile(bytes, error);
    if (!text) {
        std::fprintf(stderr, "bookc: %s: not a resource the reader can load (error %d)\n",
                     path.string().c_str(), static_cast<int>(error));
        return ExitBadResource;
    }
    // The kind is told from the undecoded record, not from the file name. One file is decoded
    // alone here, so a table split into parts is shown whole only by --toc.
    return PrintDump(IsTableOfContentsRecord(bytes)
                         ? DumpTableOfContents(text.data(), text.length, records)
                         : DumpArticle(text.data(), text.length, records));
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty())
        return UsageError("no command");
    if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        std::fputs(Usage, stdout);
        return ExitDone;
    }
    // Drops the command word, so Compile and Dump see only their own options and paths.
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    if (args[0] == "compile")
        return Compile(rest);
    if (args[0] == "dump")
        return Dump(rest);
    return UsageError(("unknown command " + args[0]).c_str());
}

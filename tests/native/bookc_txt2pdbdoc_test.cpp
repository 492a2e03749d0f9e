// A real peer for the compressor: Debian's txt2pdbdoc decodes what bookc's
// compressor writes, and the reader's UnCompress decodes what txt2pdbdoc
// writes, on the sample book's text. Doc files hold the text in separately
// compressed records of 4,096 bytes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "content/uncompress.h"
#include "tests/native/support/run_program.h"
#include "tests/native/support/sample_book.h"
#include "tools/palmdoc_compress.h"

namespace {

constexpr std::size_t DocRecordSize = 4096;
constexpr std::size_t PdbHeaderSize = 78;

class TempDir {
  public:
    TempDir() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "bookc-peer-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr)
            path_ = pattern;
    }
    ~TempDir() {
        std::error_code ignored;
        if (!path_.empty())
            std::filesystem::remove_all(path_, ignored);
    }
    std::string operator/(const char* name) const { return (path_ / name).string(); }
    bool ok() const { return !path_.empty(); }

  private:
    std::filesystem::path path_;
};

void Put16(std::string& out, unsigned value) {
    out.push_back(static_cast<char>(value >> 8));
    out.push_back(static_cast<char>(value & 0xFF));
}
void Put32(std::string& out, unsigned value) {
    Put16(out, value >> 16);
    Put16(out, value & 0xFFFF);
}
unsigned Get16(const std::string& in, std::size_t at) {
    return (static_cast<unsigned char>(in[at]) << 8) | static_cast<unsigned char>(in[at + 1]);
}
unsigned Get32(const std::string& in, std::size_t at) {
    return (Get16(in, at) << 16) | Get16(in, at + 2);
}

// A Doc file (type TEXt, creator REAd): the database header, the record
// list, record 0 (version 2 = compressed, text size, record count and
// size) and the compressed records.
std::string DocFile(const std::string& text) {
    std::vector<std::string> records;
    for (std::size_t at = 0; at < text.size(); at += DocRecordSize) {
        const auto stream = CompressPalmDoc(std::string_view(text).substr(at, DocRecordSize));
        records.emplace_back(stream.begin(), stream.end());
    }
    std::string zeroth;
    Put16(zeroth, 2);
    Put16(zeroth, 0);
    Put32(zeroth, static_cast<unsigned>(text.size()));
    Put16(zeroth, static_cast<unsigned>(records.size()));
    Put16(zeroth, DocRecordSize);
    Put32(zeroth, 0);
    records.insert(records.begin(), zeroth);

    std::string file = "bookc peer test";
    file.resize(32, '\0');
    file.append(4, '\0');   // attributes, version
    file.append(24, '\0');  // dates, modification number, app and sort info
    file += "TEXtREAd";
    file.append(8, '\0');  // unique id seed, next record list
    Put16(file, static_cast<unsigned>(records.size()));
    std::size_t offset = PdbHeaderSize + 8 * records.size();
    for (std::size_t i = 0; i < records.size(); ++i) {
        Put32(file, static_cast<unsigned>(offset));
        Put32(file, static_cast<unsigned>(i));  // attributes 0, unique id i
        offset += records[i].size();
    }
    for (const std::string& record : records)
        file += record;
    return file;
}

// The text of a compressed Doc file, each record decoded by UnCompress.
std::string DecodeDocFile(const std::string& file) {
    const unsigned count = Get16(file, PdbHeaderSize - 2);
    std::vector<std::size_t> offsets;
    for (unsigned i = 0; i < count; ++i)
        offsets.push_back(Get32(file, PdbHeaderSize + 8 * i));
    offsets.push_back(file.size());
    const std::size_t zeroth = offsets[0];
    EXPECT_EQ(Get16(file, zeroth), 2u) << "a compressed Doc file";
    std::size_t remaining = Get32(file, zeroth + 4);
    std::string text;
    for (unsigned i = 1; i < count; ++i) {
        const std::size_t length = std::min(remaining, DocRecordSize);
        const CompressedSource source{
            reinterpret_cast<const std::uint8_t*>(file.data()) + offsets[i],
            static_cast<std::uint16_t>(offsets[i + 1] - offsets[i]),
            static_cast<std::uint16_t>(length)};
        const ArticleText decoded = UnCompress(source, nullptr);
        EXPECT_TRUE(decoded) << "record " << i;
        if (!decoded)
            return text;
        text.append(reinterpret_cast<const char*>(decoded.data()), decoded.length);
        remaining -= length;
    }
    return text;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Every decompressed text of the sample book, one after another.
std::string SampleBookText() {
    std::string text;
    for (const BookResource& resource : SampleBookResources())
        text += resource.text;
    return text;
}

TEST(BookcTxt2pdbdoc, DecodesWhatBookcCompresses) {
    const std::string text = SampleBookText();
    ASSERT_GT(text.size(), 2000000u);
    TempDir dir;
    ASSERT_TRUE(dir.ok());
    WriteFile(dir / "bookc.pdb", DocFile(text));
    ASSERT_EQ(RunProgram({"txt2pdbdoc", "-d", dir / "bookc.pdb", dir / "decoded.txt"}), 0)
        << "txt2pdbdoc (Debian package txt2pdbdoc) must be installed";
    EXPECT_TRUE(ReadFile(dir / "decoded.txt") == text) << "txt2pdbdoc's decoding differs";
}

TEST(BookcTxt2pdbdoc, UnCompressDecodesWhatTxt2pdbdocCompresses) {
    const std::string text = SampleBookText();
    TempDir dir;
    ASSERT_TRUE(dir.ok());
    WriteFile(dir / "book.txt", text);
    // -b keeps every byte as it is (no newline or control character changes).
    ASSERT_EQ(RunProgram({"txt2pdbdoc", "-b", "Sample book", dir / "book.txt", dir / "peer.pdb"}),
              0);
    const std::string file = ReadFile(dir / "peer.pdb");
    ASSERT_GT(file.size(), PdbHeaderSize);
    EXPECT_EQ(file.substr(60, 8), "TEXtREAd");
    EXPECT_TRUE(DecodeDocFile(file) == text) << "UnCompress's decoding differs";
}

}  // namespace

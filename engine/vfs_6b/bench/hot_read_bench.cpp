// Reading one large file to its end, 64 KiB at a time, from an O6 folder
// file and from a 6B volume on disk, each beside read(2) on a plain file
// with the same bytes; and a compressed file read the default way
// (decompressed into memory at open) beside zlib's uncompress of the same
// bytes. Sizes of 1, 16 and 64 MiB, so that a cost above linear shows.
//
// Every file is written whole in one write, as the plain file is: how a file
// was written (in small pieces, or read back between them) changes how the
// kernel caches its pages and so the speed of reading it again, which is not
// what these lines compare. The containers are therefore made under another
// name, then their bytes written anew in one piece.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "peer_timing.h"
#include "testing/scratch_folder.h"
#include "vfs/bench/bench_support.h"
#include "vfs/disk/disk_fs.h"
#include "vfs/ofile_adaptor_for_ifile.h"
#include "vfs/open_flags.h"
#include "vfs/streams/compression.h"
#include "vfs/streams/stream_openers.h"
#include "vfs/streams/streams.h"
#include "vfs/vfs.h"
#include "vfs_6b/folder_6b.h"
#include "vfs_o6/enumerator6.h"

namespace {

constexpr int CHUNK = 64 << 10;
constexpr char STORED_NAME[] = "large.bin";

std::string PlainName(int size) {
    return "plain" + std::to_string(size) + ".bin";
}
std::string O6Name(int size) {
    return "large" + std::to_string(size) + ".o6";
}
std::string VolumeName(int size) {
    return "large" + std::to_string(size) + ".o7";
}

// Writes the bytes into file, 1 MiB at a time.
void WriteAll(VFS::OFILE& file, const std::string& bytes) {
    for (std::size_t at = 0; at < bytes.size(); at += 1 << 20) {
        const std::size_t piece = std::min<std::size_t>(1 << 20, bytes.size() - at);
        file.Write(bytes.data() + at, static_cast<int>(piece));
    }
}

GCPTR<VFS::ENUMERATOR> Disk(const TESTING::SCRATCH_FOLDER& scratch) {
    return VFS::OpenDiskFolder(scratch.Path().c_str(), 0);
}

constexpr char MADE_NAME[] = "made.bin";

// The container just made (MADE_NAME) written anew under name in one write.
void RewriteWhole(const TESTING::SCRATCH_FOLDER& scratch, const std::string& name) {
    const std::string made = scratch.Path() + "/" + MADE_NAME;
    std::ifstream in(made, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    scratch.Put(name, bytes);
    std::filesystem::remove(made);
}

// The scratch folder, holding for every size asked so far the plain file,
// the O6 folder file and the 6B volume with the same bytes; removed at exit.
const TESTING::SCRATCH_FOLDER& Files(int size) {
    static const TESTING::SCRATCH_FOLDER scratch;
    static std::map<int, bool> made;
    if (!made[size]) {
        VFS_BENCH::StartEngine();
        const std::string bytes = VFS_BENCH::RandomBytes(size, static_cast<unsigned>(size));
        scratch.Put(PlainName(size), bytes);
        GCPTR<VFS::ENUMERATOR> disk = Disk(scratch);
        {
            GCPTR<VFS::ENUMERATOR> o6(new VFS::ENUMERATOR6(
                disk->CreateFile(MADE_NAME, VFS::CREATE | VFS::TRUNCATE), VFS::TRUNCATE, 0));
            WriteAll(*o6->CreateFile(STORED_NAME, VFS::CREATE | VFS::TRUNCATE), bytes);
        }
        disk->FlushCache();
        RewriteWhole(scratch, O6Name(size));
        {
            GCPTR<VFS::ENUMERATOR> volume(
                new VFS::FOLDER_6B(disk->CreateFile(MADE_NAME, VFS::CREATE | VFS::TRUNCATE), true, false));
            WriteAll(*volume->CreateFile(STORED_NAME, VFS::CREATE | VFS::TRUNCATE), bytes);
        }
        disk->FlushCache();
        RewriteWhole(scratch, VolumeName(size));
        made[size] = true;
    }
    return scratch;
}

// The container opened read-only, as the file system opens them.
GCPTR<VFS::OFILE> ReadOnly(const TESTING::SCRATCH_FOLDER& scratch, const std::string& name) {
    return new VFS::OFILE_ADAPTOR_FOR_IFILE(Disk(scratch)->OpenFile(name.c_str(), 0));
}

std::int64_t ReadToEnd(VFS::IFILE& file, std::vector<char>& buffer) {
    std::int64_t total = 0;
    while (const int got = file.Read(buffer.data(), CHUNK)) total += got;
    return total;
}

std::int64_t ReadPlain(const std::string& path, std::vector<char>& buffer) {
    const int fd = ::open(path.c_str(), O_RDONLY);
    std::int64_t total = 0;
    while (const ssize_t got = ::read(fd, buffer.data(), CHUNK)) {
        if (got < 0)
            break;
        total += got;
    }
    ::close(fd);
    return total;
}

template <class OPEN_FOLDER>
void ReadFromContainer(benchmark::State& state, OPEN_FOLDER openFolder) {
    const int size = static_cast<int>(state.range(0)) << 20;
    const TESTING::SCRATCH_FOLDER& scratch = Files(size);
    GCPTR<VFS::ENUMERATOR> folder = openFolder(scratch, size);
    const std::string plain = scratch.Path() + "/" + PlainName(size);
    std::vector<char> buffer(CHUNK);
    VFS_BENCH::PEER_TIMING timing;
    for (auto _ : state) {
        timing.Run(
            state, [&] { benchmark::DoNotOptimize(ReadToEnd(*folder->OpenFile(STORED_NAME, 0), buffer)); },
            [&] { benchmark::DoNotOptimize(ReadPlain(plain, buffer)); });
    }
    timing.Report(state);
    VFS_BENCH::ReportBytes(state, size);
}

// Against read(2) on the plain file.
void BM_O6ReadFile(benchmark::State& state) {
    ReadFromContainer(state, [](const TESTING::SCRATCH_FOLDER& scratch, int size) -> GCPTR<VFS::ENUMERATOR> {
        return new VFS::ENUMERATOR6(ReadOnly(scratch, O6Name(size)), 0, 0);
    });
}
BENCHMARK(BM_O6ReadFile)->Arg(1)->Arg(16)->Arg(64)->UseManualTime()->Unit(benchmark::kMillisecond);

// Against read(2) on the plain file.
void BM_6BReadFile(benchmark::State& state) {
    ReadFromContainer(state, [](const TESTING::SCRATCH_FOLDER& scratch, int size) -> GCPTR<VFS::ENUMERATOR> {
        return new VFS::FOLDER_6B(ReadOnly(scratch, VolumeName(size)), false, false);
    });
}
BENCHMARK(BM_6BReadFile)->Arg(1)->Arg(16)->Arg(64)->UseManualTime()->Unit(benchmark::kMillisecond);

// Text-like bytes (words from a small vocabulary), a few times smaller packed.
std::string TextBytes(int size) {
    static const char* const words[] = {"terrain ", "mesh ", "texture ", "plane ", "0.125 ",     "\r\n",
                                        "OBJECT ",  "{ ",    "} ",       "42 ",    "wing_left ", "engine "};
    std::string text;
    text.reserve(static_cast<std::size_t>(size) + 16);
    std::uint32_t state = 7;
    while (text.size() < static_cast<std::size_t>(size)) {
        state = state * 1664525u + 1013904223u;
        text += words[(state >> 16) % (sizeof words / sizeof *words)];
    }
    text.resize(static_cast<std::size_t>(size));
    return text;
}

// The default open of a compressed file in memory (decompressed whole at
// open, then read out), against uncompress of the very zlib stream the file
// holds after its header.
void BM_CompressedReadPreloaded(benchmark::State& state) {
    VFS_BENCH::StartEngine();
    const int size = static_cast<int>(state.range(0)) << 20;
    const std::string text = TextBytes(size);
    const CORE::STRING name(("!MEM\\bench\\preloaded" + std::to_string(size) + ".bin").c_str());
    {
        GCPTR<VFS::OSTREAM> out = VFS::OpenOutputStream(name, VFS::CREATE_PATH | VFS::COMPRESSED);
        out->Write(text.data(), size);
        out->Close();
    }
    std::string packed;
    {
        GCPTR<VFS::IFILE> raw = VFS::GetRoot()->OpenFile(name, 0);
        packed.resize(static_cast<std::size_t>(raw->GetSize() - VFS::COMPRESSED_HEADER_SIZE));
        raw->Seek(VFS::COMPRESSED_HEADER_SIZE);
        raw->ReadExactly(packed.data(), static_cast<int>(packed.size()));
    }
    std::vector<char> buffer(static_cast<std::size_t>(size));
    VFS_BENCH::PEER_TIMING timing;
    for (auto _ : state) {
        timing.Run(
            state,
            [&] {
                GCPTR<VFS::ISTREAM> in = VFS::OpenInputStream(name);
                benchmark::DoNotOptimize(in->Read(buffer.data(), size));
            },
            [&] {
                benchmark::DoNotOptimize(
                    ZLIB::Decompress(buffer.data(), size, packed.data(), static_cast<int>(packed.size())));
            });
    }
    timing.Report(state);
    VFS_BENCH::ReportBytes(state, size);
}
BENCHMARK(BM_CompressedReadPreloaded)
    ->Arg(1)
    ->Arg(16)
    ->Arg(64)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

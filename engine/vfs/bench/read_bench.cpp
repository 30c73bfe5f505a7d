// Reading a large file: through the tree (a disk folder's stream, and its
// file object directly) beside plain read() calls on the same file.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "core/wakeup.h"
#include "platform/tests/scratch_folder.h"
#include "vfs/disk_fs.h"
#include "vfs/streams.h"

namespace {

constexpr int FILE_SIZE = 64 << 20;
constexpr char FILE_NAME[] = "large.bin";

// A scratch folder with one large file of random bytes; removed at exit.
const platform_test::SCRATCH_FOLDER& Scratch() {
    static const platform_test::SCRATCH_FOLDER scratch;
    static const bool filled = [] {
        std::string bytes(FILE_SIZE, '\0');
        std::mt19937 random(99);
        for (char& byte : bytes) byte = static_cast<char>(random());
        scratch.Put(FILE_NAME, bytes);
        return true;
    }();
    (void)filled;
    return scratch;
}

std::string LargeFilePath() {
    return Scratch().Path() + "/" + FILE_NAME;
}

// The engine (and with it the file system) started once.
GCPTR<VFS::ENUMERATOR> Folder() {
    static const bool started = [] {
        CORE::Startup();
        std::atexit(CORE::Shutdown);
        return true;
    }();
    (void)started;
    return VFS::OpenDiskFolder(Scratch().Path().c_str(), 0);
}

void ReportBytes(benchmark::State& state) {
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * FILE_SIZE);
}

// Reads the reader that open gives to its end, chunk bytes at a time, once per iteration.
template <class OPEN>
void ReadThroughTree(benchmark::State& state, OPEN open) {
    const int chunk = static_cast<int>(state.range(0));
    GCPTR<VFS::ENUMERATOR> folder = Folder();
    std::vector<char> buffer(chunk);
    for (auto _ : state) {
        auto reader = open(folder);
        int total = 0;
        while (const int got = reader->Read(buffer.data(), chunk)) total += got;
        benchmark::DoNotOptimize(total);
    }
    ReportBytes(state);
}

void BM_ReadThroughStream(benchmark::State& state) {
    ReadThroughTree(
        state, [](const GCPTR<VFS::ENUMERATOR>& folder) { return folder->OpenInputStream(FILE_NAME, 0); });
}
BENCHMARK(BM_ReadThroughStream)->Arg(4 << 10)->Arg(64 << 10)->Unit(benchmark::kMillisecond);

void BM_ReadThroughFileObject(benchmark::State& state) {
    ReadThroughTree(state,
                    [](const GCPTR<VFS::ENUMERATOR>& folder) { return folder->OpenFile(FILE_NAME, 0); });
}
BENCHMARK(BM_ReadThroughFileObject)->Arg(4 << 10)->Arg(64 << 10)->Unit(benchmark::kMillisecond);

void BM_ReadDirect(benchmark::State& state) {
    const size_t chunk = static_cast<size_t>(state.range(0));
    const std::string path = LargeFilePath();
    std::vector<char> buffer(chunk);
    for (auto _ : state) {
        const int fd = ::open(path.c_str(), O_RDONLY);
        int64_t total = 0;
        while (const ssize_t got = ::read(fd, buffer.data(), chunk)) {
            if (got < 0)
                break;
            total += got;
        }
        ::close(fd);
        benchmark::DoNotOptimize(total);
    }
    ReportBytes(state);
}
BENCHMARK(BM_ReadDirect)->Arg(4 << 10)->Arg(64 << 10)->Unit(benchmark::kMillisecond);

}  // namespace

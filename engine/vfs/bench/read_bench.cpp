// Reading a large file: through the tree (a disk folder's stream, and its
// file object directly) beside plain read() calls on the same file.

#include <benchmark/benchmark.h>

#include <string>

#include "bench_support.h"
#include "testing/scratch_folder.h"
#include "vfs/disk/disk_fs.h"
#include "vfs/streams/streams.h"

namespace {

constexpr int FILE_SIZE = 64 << 20;
constexpr char FILE_NAME[] = "large.bin";

// A scratch folder with one large file of random bytes; removed at exit.
const TESTING::SCRATCH_FOLDER& Scratch() {
    static const TESTING::SCRATCH_FOLDER scratch;
    static const bool filled = [] {
        scratch.Put(FILE_NAME, VFS_BENCH::RandomBytes(FILE_SIZE, 99));
        return true;
    }();
    (void)filled;
    return scratch;
}

GCPTR<VFS::ENUMERATOR> Folder() {
    VFS_BENCH::StartEngine();
    return VFS::OpenDiskFolder(Scratch().Path().c_str(), 0);
}

void BM_ReadThroughStream(benchmark::State& state) {
    GCPTR<VFS::ENUMERATOR> folder = Folder();
    VFS_BENCH::ReadThrough(state, FILE_SIZE, [&] { return folder->OpenInputStream(FILE_NAME, 0); });
}
BENCHMARK(BM_ReadThroughStream)->Arg(4 << 10)->Arg(64 << 10)->Unit(benchmark::kMillisecond);

void BM_ReadThroughFileObject(benchmark::State& state) {
    GCPTR<VFS::ENUMERATOR> folder = Folder();
    VFS_BENCH::ReadThrough(state, FILE_SIZE, [&] { return folder->OpenFile(FILE_NAME, 0); });
}
BENCHMARK(BM_ReadThroughFileObject)->Arg(4 << 10)->Arg(64 << 10)->Unit(benchmark::kMillisecond);

void BM_ReadDirect(benchmark::State& state) {
    VFS_BENCH::ReadDirect(state, Scratch().Path() + "/" + FILE_NAME, FILE_SIZE);
}
BENCHMARK(BM_ReadDirect)->Arg(4 << 10)->Arg(64 << 10)->Unit(benchmark::kMillisecond);

}  // namespace

// Sequential reading of a large file stored in a 6B volume on disk, beside
// plain read() calls on a disk file holding the same bytes.

#include <benchmark/benchmark.h>

#include <string>

#include "testing/scratch_folder.h"
#include "vfs/bench/bench_support.h"
#include "vfs/disk/disk_fs.h"
#include "vfs/ofile_adaptor_for_ifile.h"
#include "vfs_6b/folder_6b.h"

namespace {

constexpr int FILE_SIZE = 32 << 20;
constexpr char PLAIN_NAME[] = "plain.bin";
constexpr char VOLUME_NAME[] = "large.o6";
constexpr char STORED_NAME[] = "data\\large.bin";

// Writes the bytes into a new volume in folder, 1 MiB at a time.
void WriteVolume(const GCPTR<VFS::ENUMERATOR>& folder, const std::string& bytes) {
    GCPTR<VFS::ENUMERATOR> root(
        new VFS::FOLDER_6B(folder->CreateFile(VOLUME_NAME, VFS::CREATE | VFS::TRUNCATE), true, false));
    GCPTR<VFS::OFILE> file = root->CreateFile(STORED_NAME, VFS::CREATE | VFS::TRUNCATE);
    for (std::size_t at = 0; at < bytes.size(); at += 1 << 20) file->Write(bytes.data() + at, 1 << 20);
}

// A scratch folder with the plain file and the volume; removed at exit.
const TESTING::SCRATCH_FOLDER& Scratch() {
    static const TESTING::SCRATCH_FOLDER scratch;
    static const bool filled = [] {
        VFS_BENCH::StartEngine();
        const std::string bytes = VFS_BENCH::RandomBytes(FILE_SIZE, 1234);
        scratch.Put(PLAIN_NAME, bytes);
        WriteVolume(VFS::OpenDiskFolder(scratch.Path().c_str(), 0), bytes);
        return true;
    }();
    (void)filled;
    return scratch;
}

// The volume's root, opened read-only as the file system opens volumes.
GCPTR<VFS::ENUMERATOR> Volume() {
    GCPTR<VFS::ENUMERATOR> folder = VFS::OpenDiskFolder(Scratch().Path().c_str(), 0);
    GCPTR<VFS::OFILE> file(new VFS::OFILE_ADAPTOR_FOR_IFILE(folder->OpenFile(VOLUME_NAME, 0)));
    return GCPTR<VFS::ENUMERATOR>(new VFS::FOLDER_6B(file, false, false));
}

void BM_ReadFromVolume(benchmark::State& state) {
    GCPTR<VFS::ENUMERATOR> volume = Volume();
    VFS_BENCH::ReadThrough(state, FILE_SIZE, [&] { return volume->OpenFile(STORED_NAME, 0); });
}
BENCHMARK(BM_ReadFromVolume)->Arg(4 << 10)->Arg(64 << 10)->Unit(benchmark::kMillisecond);

void BM_ReadPlainFileDirect(benchmark::State& state) {
    VFS_BENCH::ReadDirect(state, Scratch().Path() + "/" + PLAIN_NAME, FILE_SIZE);
}
BENCHMARK(BM_ReadPlainFileDirect)->Arg(4 << 10)->Arg(64 << 10)->Unit(benchmark::kMillisecond);

}  // namespace

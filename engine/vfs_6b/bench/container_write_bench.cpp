// Writing many small files into a container on disk and closing it (its
// commit syncs the data and table, then the header), beside the same bytes
// written as plain files, each synced (write, fdatasync, close). Each line
// shows the container's time, the plain files' time ("plain_ms") and the
// ratio of the two; the file count sweeps so that a cost growing faster
// than the count shows.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "testing/scratch_folder.h"
#include "vfs/bench/bench_support.h"
#include "vfs/disk/disk_fs.h"
#include "vfs_6b/folder_6b.h"
#include "vfs_o6/enumerator6.h"

namespace {

constexpr int FILE_SIZE = 200;

using CLOCK = std::chrono::steady_clock;

std::string Content(int i) {
    return VFS_BENCH::RandomBytes(FILE_SIZE, static_cast<unsigned>(i));
}

std::string FileName(int i) {
    return "f" + std::to_string(i) + ".bin";
}

double Seconds(CLOCK::time_point since) {
    return std::chrono::duration<double>(CLOCK::now() - since).count();
}

// The same files as plain files in folder, each written and synced.
double WritePlainFiles(const std::string& folder, int count) {
    std::filesystem::create_directories(folder);
    const CLOCK::time_point start = CLOCK::now();
    for (int i = 0; i < count; ++i) {
        const std::string bytes = Content(i);
        const int fd = ::open((folder + "/" + FileName(i)).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
            std::abort();
        ::fdatasync(fd);
        ::close(fd);
    }
    return Seconds(start);
}

// A new container in folder made by make, the files written into its
// sub-folder "files", then closed.
template <class MAKE>
double WriteContainer(const std::string& folder, const char* name, int count, MAKE make) {
    const CLOCK::time_point start = CLOCK::now();
    GCPTR<VFS::ENUMERATOR> disk = VFS::OpenDiskFolder(folder.c_str(), 0);
    {
        GCPTR<VFS::ENUMERATOR> container = make(disk->CreateFile(name, VFS::CREATE | VFS::TRUNCATE));
        for (int i = 0; i < count; ++i) {
            const std::string bytes = Content(i);
            GCPTR<VFS::OFILE> file = container->CreateFile(("files\\" + FileName(i)).c_str(),
                                                           VFS::CREATE | VFS::TRUNCATE | VFS::CREATE_PATH);
            file->Write(bytes.data(), static_cast<int>(bytes.size()));
        }
        container->FlushCache();
    }
    disk->FlushCache();
    return Seconds(start);
}

template <class MAKE>
void WriteSmallFiles(benchmark::State& state, const char* name, MAKE make) {
    VFS_BENCH::StartEngine();
    const int count = static_cast<int>(state.range(0));
    double container = 0;
    double plain = 0;
    for (auto _ : state) {
        const TESTING::SCRATCH_FOLDER scratch;
        const double seconds = WriteContainer(scratch.Path(), name, count, make);
        state.SetIterationTime(seconds);
        container += seconds;
        plain += WritePlainFiles(scratch.Path() + "/plain", count);
    }
    state.counters["plain_ms"] = plain * 1000 / static_cast<double>(state.iterations());
    state.counters["ratio"] = plain > 0 ? container / plain : 0;  // container time / plain files' time
    state.SetItemsProcessed(state.iterations() * count);
}

void BM_SmallFilesIntoO6(benchmark::State& state) {
    WriteSmallFiles(state, "pack.o6", [](const GCPTR<VFS::OFILE>& file) -> GCPTR<VFS::ENUMERATOR> {
        return new VFS::ENUMERATOR6(file, VFS::TRUNCATE, 0);
    });
}
BENCHMARK(BM_SmallFilesIntoO6)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(4000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_SmallFilesInto6B(benchmark::State& state) {
    WriteSmallFiles(state, "volume.o7", [](const GCPTR<VFS::OFILE>& file) -> GCPTR<VFS::ENUMERATOR> {
        return new VFS::FOLDER_6B(file, true, false);
    });
}
BENCHMARK(BM_SmallFilesInto6B)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(4000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

// Folders of many entries: opening files by name (1,000 names spread over
// the folder per iteration) and creating all the entries of a new folder,
// in a disk folder, an O6 folder file and a 6B volume, at 1k, 10k and 100k
// entries so that a cost above linear shows. Peers: the 6B volume for the
// O6 folder file, plain open(2) / write(2) / close(2) for the other two.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>

#include "peer_timing.h"
#include "testing/scratch_folder.h"
#include "vfs/bench/bench_support.h"
#include "vfs/disk/disk_fs.h"
#include "vfs/ofile_adaptor_for_ifile.h"
#include "vfs/open_flags.h"
#include "vfs_6b/folder_6b.h"
#include "vfs_o6/enumerator6.h"

namespace {

constexpr int OPENS = 1000;
constexpr char CONTENT[] = "sixteen bytes...";
constexpr int CONTENT_SIZE = sizeof CONTENT - 1;

std::string EntryName(int i) {
    return "entry_" + std::to_string(i) + ".dat";
}

// The names one iteration opens: spread over the folder, in a scattered order.
std::vector<CORE::STRING> OpenedNames(int count) {
    std::vector<CORE::STRING> names;
    for (int k = 0; k < OPENS; ++k)
        names.emplace_back(
            EntryName(static_cast<int>((static_cast<std::int64_t>(k) * 7919) % count)).c_str());
    return names;
}

const TESTING::SCRATCH_FOLDER& Scratch() {
    static const TESTING::SCRATCH_FOLDER scratch;
    return scratch;
}

GCPTR<VFS::ENUMERATOR> Disk(const std::string& path) {
    return VFS::OpenDiskFolder(path.c_str(), 0);
}

// The entries of a new folder, made through the file system.
void FillFolder(VFS::ENUMERATOR& folder, int count) {
    for (int i = 0; i < count; ++i)
        folder.CreateFile(EntryName(i).c_str(), VFS::CREATE | VFS::TRUNCATE)->Write(CONTENT, CONTENT_SIZE);
}

// New containers of count entries in the disk folder at path, under name;
// each is closed (its table or structures committed) before answering.
void CreateO6(const std::string& path, const std::string& name, int count) {
    GCPTR<VFS::ENUMERATOR> disk = Disk(path);
    {
        GCPTR<VFS::ENUMERATOR> o6(new VFS::ENUMERATOR6(
            disk->CreateFile(name.c_str(), VFS::CREATE | VFS::TRUNCATE), VFS::TRUNCATE, 0));
        FillFolder(*o6, count);
    }
    disk->FlushCache();
}

void Create6B(const std::string& path, const std::string& name, int count) {
    GCPTR<VFS::ENUMERATOR> disk = Disk(path);
    {
        GCPTR<VFS::ENUMERATOR> volume(
            new VFS::FOLDER_6B(disk->CreateFile(name.c_str(), VFS::CREATE | VFS::TRUNCATE), true, false));
        FillFolder(*volume, count);
    }
    disk->FlushCache();
}

void CreatePlainFiles(const std::string& path, int count) {
    std::filesystem::create_directories(path);
    for (int i = 0; i < count; ++i) {
        const int fd = ::open((path + "/" + EntryName(i)).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0 || ::write(fd, CONTENT, CONTENT_SIZE) != CONTENT_SIZE)
            std::abort();
        ::close(fd);
    }
}

void CreateDiskFiles(const std::string& path, int count) {
    std::filesystem::create_directories(path);
    GCPTR<VFS::ENUMERATOR> disk = Disk(path);
    FillFolder(*disk, count);
    disk->FlushCache();
}

std::string Under(const std::string& name) {
    return Scratch().Path() + "/" + name;
}

// Fixtures of the open lines, made once per count: "plain<n>" (a folder of
// plain files), "names<n>.o6" and "names<n>.o7". The O6 one may come from
// the creation line (it takes long before the name index).
std::string PlainFolder(int count) {
    static std::map<int, bool> made;
    const std::string path = Under("plain" + std::to_string(count));
    if (!made[count])
        CreatePlainFiles(path, count);
    made[count] = true;
    return path;
}

std::string FixtureName(int count, const char* extension) {
    return "names" + std::to_string(count) + extension;
}

void MakeFixture(int count, const char* extension,
                 void (*create)(const std::string&, const std::string&, int)) {
    if (!std::filesystem::exists(Under(FixtureName(count, extension))))
        create(Scratch().Path(), FixtureName(count, extension), count);
}

GCPTR<VFS::ENUMERATOR> OpenO6(int count) {
    MakeFixture(count, ".o6", CreateO6);
    GCPTR<VFS::OFILE> file(new VFS::OFILE_ADAPTOR_FOR_IFILE(
        Disk(Scratch().Path())->OpenFile(FixtureName(count, ".o6").c_str(), 0)));
    return new VFS::ENUMERATOR6(file, 0, 0);
}

GCPTR<VFS::ENUMERATOR> Open6B(int count) {
    MakeFixture(count, ".o7", Create6B);
    GCPTR<VFS::OFILE> file(new VFS::OFILE_ADAPTOR_FOR_IFILE(
        Disk(Scratch().Path())->OpenFile(FixtureName(count, ".o7").c_str(), 0)));
    return new VFS::FOLDER_6B(file, false, false);
}

void OpenAll(VFS::ENUMERATOR& folder, const std::vector<CORE::STRING>& names) {
    for (const CORE::STRING& name : names) benchmark::DoNotOptimize(folder.OpenFile(name, 0));
}

void OpenAllPlain(const std::string& path, const std::vector<CORE::STRING>& names) {
    for (const CORE::STRING& name : names) {
        const int fd = ::open((path + "/" + name.c_str()).c_str(), O_RDONLY);
        if (fd < 0)
            std::abort();
        ::close(fd);
    }
}

template <class PEER>
void OpenByName(benchmark::State& state, const GCPTR<VFS::ENUMERATOR>& folder, PEER peer) {
    const std::vector<CORE::STRING> names = OpenedNames(static_cast<int>(state.range(0)));
    VFS_BENCH::PEER_TIMING timing;
    for (auto _ : state)
        timing.Run(
            state, [&] { OpenAll(*folder, names); }, [&] { peer(names); });
    timing.Report(state);
    state.SetItemsProcessed(state.iterations() * OPENS);
}

// Lines timed by hand (the project's part of each iteration), in milliseconds.
void ByHand(benchmark::internal::Benchmark* line) {
    line->UseManualTime()->Unit(benchmark::kMillisecond);
}

// The folder sizes of a line: 1k, 10k and 100k entries.
void FolderSizes(benchmark::internal::Benchmark* line) {
    ByHand(line->Arg(1000)->Arg(10000)->Arg(100000));
}

// ---- creating ----

// Each iteration makes a new folder of n entries with create (timed) and
// one with peer, in a scratch folder of its own.
template <class CREATE, class PEER>
void CreateEntries(benchmark::State& state, CREATE create, PEER peer) {
    VFS_BENCH::StartEngine();
    const int count = static_cast<int>(state.range(0));
    VFS_BENCH::PEER_TIMING timing;
    for (auto _ : state) {
        const TESTING::SCRATCH_FOLDER scratch;
        timing.Run(
            state, [&] { create(scratch.Path(), count); }, [&] { peer(scratch.Path(), count); });
    }
    timing.Report(state);
    state.SetItemsProcessed(state.iterations() * count);
}

void BM_O6CreateEntries(benchmark::State& state) {
    CreateEntries(
        state,
        [](const std::string& path, int count) {
            CreateO6(path, "created.o6", count);
            // Kept as the fixture of the open line.
            if (!std::filesystem::exists(Under(FixtureName(count, ".o6"))))
                std::filesystem::copy_file(path + "/created.o6", Under(FixtureName(count, ".o6")));
        },
        [](const std::string& path, int count) { Create6B(path, "created.o7", count); });
}
BENCHMARK(BM_O6CreateEntries)->Arg(1000)->Arg(10000)->Iterations(3)->Apply(ByHand);
BENCHMARK(BM_O6CreateEntries)->Arg(100000)->Iterations(1)->Apply(ByHand);

void BM_6BCreateEntries(benchmark::State& state) {
    CreateEntries(
        state, [](const std::string& path, int count) { Create6B(path, "created.o7", count); },
        [](const std::string& path, int count) { CreatePlainFiles(path + "/plain", count); });
}
BENCHMARK(BM_6BCreateEntries)->Apply(FolderSizes)->Iterations(3);

void BM_DiskCreateEntries(benchmark::State& state) {
    CreateEntries(
        state, [](const std::string& path, int count) { CreateDiskFiles(path + "/engine", count); },
        [](const std::string& path, int count) { CreatePlainFiles(path + "/plain", count); });
}
// Each new name is looked up without case in the folder's cached listing
// first, so the cost should stay about linear up to 100k.
BENCHMARK(BM_DiskCreateEntries)->Apply(FolderSizes)->Iterations(1);

// ---- opening ----

// Against the 6B volume holding the same entries.
void BM_O6OpenByName(benchmark::State& state) {
    VFS_BENCH::StartEngine();
    const int count = static_cast<int>(state.range(0));
    GCPTR<VFS::ENUMERATOR> volume = Open6B(count);
    OpenByName(state, OpenO6(count),
               [&](const std::vector<CORE::STRING>& names) { OpenAll(*volume, names); });
}
BENCHMARK(BM_O6OpenByName)->Apply(FolderSizes);

// Against open(2) and close(2) of plain files.
void BM_6BOpenByName(benchmark::State& state) {
    VFS_BENCH::StartEngine();
    const int count = static_cast<int>(state.range(0));
    const std::string plain = PlainFolder(count);
    OpenByName(state, Open6B(count),
               [&](const std::vector<CORE::STRING>& names) { OpenAllPlain(plain, names); });
}
BENCHMARK(BM_6BOpenByName)->Apply(FolderSizes);

// Against open(2) and close(2) of the same files.
void BM_DiskOpenByName(benchmark::State& state) {
    VFS_BENCH::StartEngine();
    const std::string plain = PlainFolder(static_cast<int>(state.range(0)));
    OpenByName(state, Disk(plain),
               [&](const std::vector<CORE::STRING>& names) { OpenAllPlain(plain, names); });
}
BENCHMARK(BM_DiskOpenByName)->Apply(FolderSizes);

}  // namespace

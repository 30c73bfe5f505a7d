// The game data services beside plain peers: mounting 20 archives read whole
// against mapped (time and resident memory), path lookups against
// std::unordered_map, the name checksum against zlib's crc32, time-event
// dispatch against std::multimap, and the frame clock pacing 50 frames a
// second.

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/checksums.h"
#include "base/events/game_clock.h"
#include "base/events/time_events.h"
#include "core/bench/bench_compare.h"
#include "files/read_file_system.h"
#include "gamedata/archive_writer.h"
#include "testing/engine_start.h"
#include "testing/scratch_folder.h"

namespace {

using GAME::RFILE_SYSTEM;

// The archive and file numbers are both in the name, so no two files share a path: archive 3, file
// 17 gives "Folder1\Sub2\file_3_17.dat".
std::string PathOf(int archive, int file) {
    return "Folder" + std::to_string(file % 16) + "\\Sub" + std::to_string(file % 5) + "\\file_" +
           std::to_string(archive) + "_" + std::to_string(file) + ".dat";
}

// 20 archives of files files each, of 4 KB each, in a scratch folder.
const std::string& ArchiveFolder(int files) {
    static TESTING::SCRATCH_FOLDER folder("game-data-bench");
    // Archives already made, by files per archive, so benchmarks with the same count share one
    // set. A std::map keeps its elements in place when others are added, which keeps the returned
    // references valid.
    static std::map<int, std::string> made;
    auto found = made.find(files);
    if (found != made.end())
        return found->second;
    const std::string sub = folder.Path() + "/" + std::to_string(files);
    std::filesystem::create_directories(sub);
    for (int a = 0; a < 20; ++a) {
        GAMEDATA::ARCHIVE_WRITER writer;
        for (int f = 0; f < files; ++f)
            writer.AddFile(PathOf(a, f), std::string(4096, static_cast<char>('a' + f % 26)));
        char name[32];
        // Gives Data00 to Data19, the names the mount pattern "/Data%02i.all" asks for.
        std::snprintf(name, sizeof name, "/Data%02d.all", a);
        // The temporary stream closes at the end of this statement, so the archive is on disk
        // before the folder is handed out.
        std::ofstream(sub + name, std::ios::binary) << writer.Write(1000 + static_cast<std::uint32_t>(a));
    }
    return made[files] = sub;
}

// The second number in statm is the resident page count; the factor 4 takes pages as 4 KB. If the
// file can't be read the result is 0.
long ResidentKilobytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * 4;
}

void BM_MountArchives(benchmark::State& state) {
    TESTING::StartEngineOnce();  // the archives are read through the file system
    const std::string pattern = ArchiveFolder(static_cast<int>(state.range(0))) + "/Data%02i.all";
    long readKb = 0, mapKb = 0;
    // Mounts and unmounts once. Mapping is switched off again at the end so that the setting
    // doesn't leak into the next run.
    const auto mountAll = [&](bool map, long& residentKb) {
        RFILE_SYSTEM::SetMapping(map);
        const long before = ResidentKilobytes();
        benchmark::DoNotOptimize(RFILE_SYSTEM::MountAll(pattern.c_str(), 20));
        // Sampled while the archives are still mounted, as the growth could no longer be seen
        // after unmounting. The largest growth over all runs is kept, and never less than 0.
        residentKb = std::max(residentKb, ResidentKilobytes() - before);
        RFILE_SYSTEM::UnmountAll();
        RFILE_SYSTEM::SetMapping(false);
    };
    state.SetLabel("peer: the archives mapped");
    BENCH::Compare(
        state, [&] { mountAll(false, readKb); }, [&] { mountAll(true, mapKb); });
    state.counters["resident_kb"] = static_cast<double>(readKb);
    state.counters["peer_resident_kb"] = static_cast<double>(mapKb);
}
// The argument is files per archive: 400 means 20 * 400 files of 4 KB, about 31 MB of data.
BENCHMARK(BM_MountArchives)->Arg(10)->Arg(100)->Arg(400)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_PathLookups(benchmark::State& state) {
    TESTING::StartEngineOnce();
    const int files = static_cast<int>(state.range(0));
    // Mounted once for all lookups and unmounted at the end, so that only the searching falls
    // inside the compared steps.
    RFILE_SYSTEM::MountAll((ArchiveFolder(files) + "/Data%02i.all").c_str(), 20);
    std::unordered_map<std::string, int> peer;
    std::vector<std::string> probes;
    for (int a = 0; a < 20; ++a)
        for (int f = 0; f < files; ++f) {
            peer.emplace(PathOf(a, f), f);
            // Numbers the files across all archives and takes every seventh, which spreads the
            // probes over the archives. With 10 files each there are 200 paths and 29 probes (0,
            // 7, ... 196).
            if ((a * files + f) % 7 == 0)
                probes.push_back(PathOf(a, f));
        }
    state.SetLabel("peer: std::unordered_map<std::string>");
    BENCH::Compare(
        state,
        [&] {
            for (const std::string& p : probes) benchmark::DoNotOptimize(RFILE_SYSTEM::FindFile(p.c_str()));
        },
        [&] {
            for (const std::string& p : probes) benchmark::DoNotOptimize(peer.find(p));
        });
    // One iteration looks up every probe once, so the rate reported is per lookup.
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(probes.size()));
    RFILE_SYSTEM::UnmountAll();
}
BENCHMARK(BM_PathLookups)->Arg(10)->Arg(100)->Arg(1000)->UseManualTime();

void BM_Crc(benchmark::State& state) {
    const std::string data(static_cast<std::size_t>(state.range(0)), 'x');
    state.SetLabel("peer: zlib crc32");
    BENCH::Compare(
        state, [&] { benchmark::DoNotOptimize(GAME::Crc32Bytes(data.data(), data.size())); },
        [&] {
            benchmark::DoNotOptimize(
                crc32(0, reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(data.size())));
        });
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Crc)->RangeMultiplier(16)->Range(64, 1 << 20)->UseManualTime();

// The time of the current dispatch. The callback receives only its argument, so it reads the time
// here; it has to be advanced before Dispatch.
std::uint32_t g_now = 0;
// The next due time, 100 to 149 after now: argument 70 at time 200 gives 320. The peer below
// computes its new keys by the same formula, so both sides carry the same load.
std::uint32_t Every100(int argument) {
    return g_now + 100 + static_cast<std::uint32_t>(argument % 50);
}

void BM_TimeEventDispatch(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    // The event list is shared by the whole process; it is emptied here and again at the end so
    // that no run inherits events.
    GAME::TIME_EVENTS::Reset();
    std::multimap<std::uint32_t, int> peer;
    for (int i = 0; i < count; ++i) {
        GAME::TIME_EVENTS::AddStatic(&Every100, i, static_cast<std::uint32_t>(i % 150));
        peer.emplace(static_cast<std::uint32_t>(i % 150), i);
    }
    std::uint32_t peerNow = 0;
    state.SetLabel("peer: std::multimap");
    BENCH::Compare(
        state,
        [&] {
            g_now += 20;
            GAME::TIME_EVENTS::Dispatch(g_now);
        },
        [&] {
            peerNow += 20;
            std::vector<std::pair<std::uint32_t, int>> due;
            // The map is ordered by time, so the walk stops at the first event not yet due. Taken
            // events go back in only after the walk: event 20, due at 20, returns with key 20 +
            // 100 + 20 = 140.
            for (auto it = peer.begin(); it != peer.end() && it->first <= peerNow;) {
                due.emplace_back(peerNow + 100 + static_cast<std::uint32_t>(it->second % 50), it->second);
                it = peer.erase(it);
            }
            peer.insert(due.begin(), due.end());
        });
    GAME::TIME_EVENTS::Reset();
}
BENCHMARK(BM_TimeEventDispatch)->Arg(100)->Arg(1000)->Arg(10000)->UseManualTime();

// 50 frames of 20 ms: how late each frame starts against its boundary, and
// the processor time the waiting costs per second.
void BM_FramePacing(benchmark::State& state) {
    using CLOCK = std::chrono::steady_clock;
    double worstLateMs = 0, totalLateMs = 0, cpuMs = 0;
    int frames = 0;
    for (auto _ : state) {
        GAME::GAME_TIME::Reset();
        rusage before{}, after{};
        getrusage(RUSAGE_SELF, &before);
        GAME::GAME_TIME::Start(20);
        // Taken after the clock is started; frame f is then expected 20 * f ms later.
        const CLOCK::time_point start = CLOCK::now();
        for (int f = 1; f <= 50; ++f) {
            GAME::GAME_TIME::WaitNextFrame();
            // Negative when the wait returns early, which lowers the mean, while the worst value
            // stays at 0 or above.
            const double late =
                std::chrono::duration<double, std::milli>(CLOCK::now() - start).count() - 20.0 * f;
            worstLateMs = std::max(worstLateMs, late);
            totalLateMs += late;
            ++frames;
        }
        getrusage(RUSAGE_SELF, &after);
        // User plus system time. The microsecond difference may be negative across a full second,
        // but the sum holds: from 1.9 s to 2.1 s is 1000 - 800 = 200 ms.
        cpuMs += (after.ru_utime.tv_sec - before.ru_utime.tv_sec + after.ru_stime.tv_sec -
                  before.ru_stime.tv_sec) *
                     1000.0 +
                 (after.ru_utime.tv_usec - before.ru_utime.tv_usec + after.ru_stime.tv_usec -
                  before.ru_stime.tv_usec) /
                     1000.0;
    }
    state.counters["mean_late_ms"] = totalLateMs / frames;
    state.counters["worst_late_ms"] = worstLateMs;
    // One iteration is 50 frames of 20 ms, that is one second, so the time per iteration is
    // already the time per second.
    state.counters["cpu_ms_per_s"] = cpuMs / static_cast<double>(state.iterations());
    GAME::GAME_TIME::Reset();
}
BENCHMARK(BM_FramePacing)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

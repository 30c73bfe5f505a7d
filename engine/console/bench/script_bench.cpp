// saveall followed by exec of the file it wrote, with one saved variable
// holding a long value: the whole round trip must stay linear in the value's
// length. Beside it ("peer_ms") the same bytes written and read back with
// std::ofstream and std::ifstream, and the ratio of the two times.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "console/language/command_language.h"
#include "console/language/console_registry.h"
#include "console/language/engine_variables.h"
#include "console/language/wrappers.h"
#include "testing/engine_start.h"
#include "testing/scratch_folder.h"
#include "vfs/vfs.h"

namespace {

using CLOCK = std::chrono::steady_clock;

double Seconds(CLOCK::duration duration) {
    return std::chrono::duration<double>(duration).count();
}

// Starts the engine once, in a scratch folder as the current directory.
const TESTING::SCRATCH_FOLDER& StartEngine() {
    static const TESTING::SCRATCH_FOLDER scratch;
    static const bool started = [] {
        if (::chdir(scratch.Path().c_str()) != 0)
            std::abort();
        TESTING::StartEngineOnce();
        *CONSOLE::EchoModeFlag() = 0;
        return true;
    }();
    (void)started;
    return scratch;
}

void BM_SaveAllThenExec(benchmark::State& state) {
    const TESTING::SCRATCH_FOLDER& scratch = StartEngine();
    const int length = static_cast<int>(state.range(0));
    std::string value(static_cast<std::size_t>(length), 'v');
    for (int i = 0; i < length; i += 7) value[static_cast<std::size_t>(i)] = "\"\\;\n "[i % 5];
    CONSOLE::RegisterVariable("bench_long", "", CONSOLE::AUTOSTRING_WRAPPER(value.c_str()), 1, 0);

    double oursSeconds = 0;
    double peerSeconds = 0;
    for (auto _ : state) {
        const CLOCK::time_point start = CLOCK::now();
        CONSOLE::Execute("saveall bench.cfg; exec bench.cfg", 1);
        const CLOCK::time_point middle = CLOCK::now();
        const std::string path = scratch.Path() + "/peer.cfg";
        std::ofstream(path, std::ios::binary) << value;
        std::ifstream in(path, std::ios::binary);
        const std::string back((std::istreambuf_iterator<char>(in)), {});
        benchmark::DoNotOptimize(back.size());
        const CLOCK::time_point end = CLOCK::now();
        state.SetIterationTime(Seconds(middle - start));
        oursSeconds += Seconds(middle - start);
        peerSeconds += Seconds(end - middle);
    }
    if (CONSOLE::FindVariable("bench_long")->GetValue() != value.c_str())
        state.SkipWithError("the value did not come back");
    CONSOLE::UnregisterVariables("bench_long");
    const double iterations = static_cast<double>(state.iterations());
    state.counters["peer_ms"] = 1e3 * peerSeconds / iterations;
    state.counters["ratio"] = peerSeconds > 0 ? oursSeconds / peerSeconds : 0;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * length);
}

}  // namespace

BENCHMARK(BM_SaveAllThenExec)
    ->RangeMultiplier(4)
    ->Range(1 << 12, 4000000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

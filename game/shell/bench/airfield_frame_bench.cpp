// The frame rate of terrain 1's airfield with the four plane types parked:
// the program headless on OpenGL (llvmpipe here) at 800 x 600, every frame
// drawn, on fixed frame times so that no frame waits for the clock. The
// fighter is the player's, seen from the external camera behind it, the
// bomber, the torpedo bomber and the transport parked on the spots beside
// it. The figure is frames a second of the frames past the start: the
// difference between a run of the frames given and a run of the start's
// frames alone, so that the start-up's loading is not counted. The peer is
// the same airfield with the player's fighter alone on it (plain_ms, a
// frame's milliseconds), so the ratio is what the three parked types cost a
// frame. Each side is the best of three runs. Swept over 200 and 400
// frames.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "platform/d8/gl_device.h"
#include "shell/tests/built_run_folder.h"
#include "shell/tests/program_run.h"
#include "testing/scratch_folder.h"

namespace {

constexpr int kStartFrames = 100;
constexpr int kRuns = 3;

// The wall seconds of a run of the frames with the console script (a
// negative figure when it failed).
double RunSeconds(const std::string& folder, const std::string& script, int frames) {
    const auto start = std::chrono::steady_clock::now();
    const APP_TEST::RUN run = APP_TEST::RunProgram(
        VEXGAME_PATH, folder,
        {"-fixedframe=20", "-framelimit=" + std::to_string(frames), "-exec=" + script, "/AI:TeamCombat"});
    const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
    return run.exitCode == 0 ? seconds.count() : -1.0;
}

// The wall seconds of the frames past the start (a negative figure when a
// run failed).
double FramesSeconds(const std::string& folder, const std::string& script, int frames) {
    const double start = RunSeconds(folder, script, kStartFrames);
    const double whole = RunSeconds(folder, script, kStartFrames + frames);
    return start < 0.0 || whole <= start ? -1.0 : whole - start;
}

void BM_AirfieldFourTypesFramesPerSecond(benchmark::State& state) {
    std::string why;
    if (!D8::CreateGlDirect3D(&why)) {
        state.SkipWithError(("no headless OpenGL 3.3 context: " + why).c_str());
        return;
    }
    const int frames = static_cast<int>(state.range(0));
    TESTING::SCRATCH_FOLDER folder("airfield-frame-bench");
    APP_TEST::CopyBuiltRunFiles(folder.Path());
    const std::string fighter = "mission_plane \"Fighter_One ground player\"\r\n";
    folder.Put("airfield.cfg",
               fighter +
                   "mission_plane \"Bomber_One ground\"\r\nmission_plane \"Torpedo_One ground\"\r\n"
                   "mission_plane \"Transport_One ground\"\r\n");
    folder.Put("fighter.cfg", fighter);
    // The external camera (F7) behind the fighter.
    folder.Put("input.txt", "# frame event\n10 key 64\n11 keyup 64\n");
    setenv("VEXGAME_INPUT_SCRIPT", (folder.Path() + "/input.txt").c_str(), 1);
    setenv("ALSOFT_DRIVERS", "null", 0);
    double rate = 0.0, alone = 0.0;
    for (auto _ : state) {
        // The best of three runs of each, taken in turn, so that a burst of
        // load on the machine weighs on neither side alone.
        double four = 1e30, one = 1e30;
        for (int run = 0; run < kRuns && four > 0.0 && one > 0.0; ++run) {
            four = std::min(four, FramesSeconds(folder.Path(), "airfield.cfg", frames));
            one = std::min(one, FramesSeconds(folder.Path(), "fighter.cfg", frames));
        }
        if (four < 0.0 || one < 0.0) {
            state.SkipWithError("a run failed");
            break;
        }
        state.SetIterationTime(four / frames);
        rate = frames / four;
        alone = one / frames;
    }
    unsetenv("VEXGAME_INPUT_SCRIPT");
    state.counters["frames_per_s"] = rate;
    state.counters["plain_ms"] = alone * 1e3;
    state.SetLabel("peer: the fighter alone");
}
BENCHMARK(BM_AirfieldFourTypesFramesPerSecond)
    ->Arg(200)
    ->Arg(400)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

// The frame rate of terrain 1's airfield with the four plane types parked:
// the program headless on OpenGL (llvmpipe here) at 800 x 600, every frame
// drawn, on fixed frame times so that no frame waits for the clock. The
// fighter is the player's, seen from the external camera behind it, the
// bomber, the torpedo bomber and the transport parked on the spots beside
// it. The figure is frames a second of the frames past the start: the
// difference between a run of the frames given and a run of the start's
// frames alone, so that the start-up's loading is not counted. Swept over
// 200 and 400 frames.

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "platform/d8/gl_device.h"
#include "shell/tests/built_run_folder.h"
#include "shell/tests/program_run.h"
#include "testing/scratch_folder.h"

namespace {

constexpr int kStartFrames = 100;

// The wall seconds of a run of the frames (a negative figure when it failed).
double RunSeconds(const std::string& folder, int frames) {
    const auto start = std::chrono::steady_clock::now();
    const APP_TEST::RUN run = APP_TEST::RunProgram(
        VEXGAME_PATH, folder,
        {"-fixedframe=20", "-framelimit=" + std::to_string(frames), "-exec=airfield.cfg", "/AI:TeamCombat"});
    const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
    return run.exitCode == 0 ? seconds.count() : -1.0;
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
    folder.Put("airfield.cfg",
               "mission_plane \"Fighter_One ground player\"\r\nmission_plane \"Bomber_One ground\"\r\n"
               "mission_plane \"Torpedo_One ground\"\r\nmission_plane \"Transport_One ground\"\r\n");
    // The external camera (F7) behind the fighter.
    folder.Put("input.txt", "# frame event\n10 key 64\n11 keyup 64\n");
    setenv("VEXGAME_INPUT_SCRIPT", (folder.Path() + "/input.txt").c_str(), 1);
    setenv("ALSOFT_DRIVERS", "null", 0);
    double rate = 0.0;
    for (auto _ : state) {
        const double start = RunSeconds(folder.Path(), kStartFrames);
        const double whole = RunSeconds(folder.Path(), kStartFrames + frames);
        if (start < 0.0 || whole <= start) {
            state.SkipWithError("a run failed");
            break;
        }
        state.SetIterationTime((whole - start) / frames);
        rate = frames / (whole - start);
    }
    unsetenv("VEXGAME_INPUT_SCRIPT");
    state.counters["frames_per_s"] = rate;
}
BENCHMARK(BM_AirfieldFourTypesFramesPerSecond)
    ->Arg(200)
    ->Arg(400)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

// The idle program's processor time: the program headless on its paced
// frames (50 a second) with nothing to do but wait, against a peer that
// waits the same frames with a plain sleep loop. The figure is the CPU
// milliseconds a second of waiting costs: the program's is the difference
// between a run of the frames given and a run of 50 frames, so that the
// start-up's loading is not counted; "peer_ms" is the sleep loop's for the
// same frames, "ratio" ours over the peer's. Swept over 5 and 10 seconds.

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "testing/scratch_folder.h"

extern char** environ;

namespace {

constexpr int kFrameMs = 20;
constexpr int kStartFrames = 50;

double CpuSeconds(const rusage& usage) {
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// The processor seconds of the program, headless and paced, for the frames.
double ProgramCpu(const std::string& folder, int frames) {
    const std::string program = folder + "/vexgame";
    std::vector<std::string> texts{program, "-framelimit=" + std::to_string(frames)};
    std::vector<char*> argv;
    for (std::string& text : texts) argv.push_back(text.data());
    argv.push_back(nullptr);
    std::vector<std::string> environment{"VEXGAME_HEADLESS=1", "ALSOFT_DRIVERS=null",
                                         "XDG_CONFIG_HOME=" + folder + "/config"};
    for (char** entry = environ; *entry != nullptr; ++entry) environment.push_back(*entry);
    std::vector<char*> envp;
    for (std::string& text : environment) envp.push_back(text.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return -1.0;
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1.0;
    return CpuSeconds(usage);
}

// The processor seconds of a child that sleeps the frames one by one.
double SleepLoopCpu(int frames) {
    const pid_t child = fork();
    if (child == 0) {
        const timespec frame{0, kFrameMs * 1000000L};
        for (int i = 0; i < frames; ++i) nanosleep(&frame, nullptr);
        _exit(0);
    }
    int status = 0;
    rusage usage{};
    if (child < 0 || wait4(child, &status, 0, &usage) != child)
        return -1.0;
    return CpuSeconds(usage);
}

void BM_IdleProgramCpuPerSecond(benchmark::State& state) {
    const int frames = static_cast<int>(state.range(0));
    TESTING::SCRATCH_FOLDER folder("idle-cpu-bench");
    std::error_code error;
    for (const char* name : {"Data.o6", "Data00.all", "libqlnknet.so"})
        std::filesystem::copy_file(std::string(OXLIN_RUN_FOLDER) + "/" + name, folder.Path() + "/" + name,
                                   error);
    std::filesystem::copy_file(VEXGAME_FAKE_PATH, folder.Path() + "/vexgame", error);
    const double seconds = frames * kFrameMs / 1000.0;
    double ours = 0.0, peer = 0.0;
    for (auto _ : state) {
        const double start = ProgramCpu(folder.Path(), kStartFrames);
        const double whole = ProgramCpu(folder.Path(), kStartFrames + frames);
        const double plain = SleepLoopCpu(frames);
        if (start < 0.0 || whole < 0.0 || plain < 0.0) {
            state.SkipWithError("a run failed");
            return;
        }
        ours = (whole - start) / seconds;
        peer = plain / seconds;
        state.SetIterationTime(ours);
    }
    state.counters["cpu_ms_per_s"] = ours * 1000.0;
    state.counters["peer_ms"] = peer * 1000.0;
    state.counters["ratio"] = peer > 0.0 ? ours / peer : 0.0;
}
BENCHMARK(BM_IdleProgramCpuPerSecond)
    ->Arg(250)
    ->Arg(500)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

#pragma once

// Runs the program in a child process from a given folder: the program is
// placed there as "vexgame" (a hard link, or a copy across file systems, with
// the network library beside it), since the program takes the folder of its
// real executable for its own; standard output and error go to "output.txt"
// there, and VEXGAME_HEADLESS=1 is set; the run is on fixed frame times
// (-fixedframe=20, one game frame a frame) unless it names its own.

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace APP_TEST {

struct RUN {
    int exitCode = -1;
    std::string output;
};

// Links (or copies) one file into the folder under the name; false when
// neither works.
inline bool PlaceFile(const std::string& from, const std::string& folder, const std::string& name) {
    const std::string to = folder + "/" + name;
    if (::access(to.c_str(), F_OK) == 0)
        return true;
    if (::link(from.c_str(), to.c_str()) == 0)
        return true;
    std::error_code error;
    return std::filesystem::copy_file(from, to, error);
}

// The program as folder/vexgame, and the network library it loads from its
// own folder (taken from beside the program, else from the run folder).
inline std::string PlaceProgram(const std::string& program, const std::string& folder) {
    if (!PlaceFile(program, folder, "vexgame"))
        return {};
    const std::string library = "libqlnknet.so";
    const std::string beside = std::filesystem::path(program).parent_path().string() + "/" + library;
#ifdef OXLIN_RUN_FOLDER
    const std::string fallback = std::string(OXLIN_RUN_FOLDER) + "/" + library;
#else
    const std::string fallback = beside;
#endif
    PlaceFile(::access(beside.c_str(), F_OK) == 0 ? beside : fallback, folder, library);
    return folder + "/vexgame";
}

// Starts path with argument 0 as given and the arguments, output into
// folder/output.txt; answers the child's id (0 when it could not start).
inline pid_t StartProgram(const std::string& path, const std::string& argument0, const std::string& folder,
                          const std::vector<std::string>& arguments) {
    const std::string outputPath = folder + "/output.txt";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    std::vector<std::string> texts{argument0};
    texts.insert(texts.end(), arguments.begin(), arguments.end());
    // On fixed frame times of one game frame each (unless the run names its
    // own): the same run on every machine, and no frame waits for the clock.
    bool fixed = false;
    for (const std::string& argument : arguments) fixed = fixed || argument.rfind("-fixedframe", 0) == 0;
    if (!fixed)
        texts.push_back("-fixedframe=20");
    std::vector<char*> argv;
    for (std::string& text : texts) argv.push_back(text.data());
    argv.push_back(nullptr);
    std::vector<std::string> environment{"VEXGAME_HEADLESS=1"};
    // Under the address sanitizer the leak check's own tracer sometimes
    // crashes while it stops the program's GL driver threads at exit, which
    // fails a run that did nothing wrong: the program's runs go without the
    // leak check (the in-process tests keep it), unless the caller asks.
    if (std::getenv("ASAN_OPTIONS") == nullptr)
        environment.push_back("ASAN_OPTIONS=detect_leaks=0");
    for (char** entry = environ; *entry != nullptr; ++entry)
        if (std::string(*entry).rfind("VEXGAME_HEADLESS=", 0) != 0)
            environment.push_back(*entry);
    std::vector<char*> envp;
    for (std::string& text : environment) envp.push_back(text.data());
    envp.push_back(nullptr);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, path.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return spawned == 0 ? child : 0;
}

// Waits for the child and reads what it wrote.
inline RUN WaitProgram(pid_t child, const std::string& folder) {
    RUN run;
    if (child == 0)
        return run;
    int status = 0;
    waitpid(child, &status, 0);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    std::ifstream file(folder + "/output.txt");
    std::stringstream text;
    text << file.rdbuf();
    run.output = text.str();
    return run;
}

inline RUN RunProgram(const std::string& program, const std::string& folder,
                      const std::vector<std::string>& arguments) {
    const std::string placed = PlaceProgram(program, folder);
    if (placed.empty())
        return RUN{};
    return WaitProgram(StartProgram(placed, placed, folder, arguments), folder);
}

// Runs the program on TeamCombat from the folder with the start script and
// the input script's lines (after its heading) written there, the debug log
// on, at the fixed frame time for the frames.
inline RUN RunScripted(const std::string& program, const std::string& folder, const std::string& script,
                       const std::string& input, int frameMs, int frames) {
    std::ofstream(folder + "/scenario.cfg", std::ios::binary) << script;
    std::ofstream(folder + "/input.txt", std::ios::binary) << "# frame event\n" << input;
    setenv("VEXGAME_INPUT_SCRIPT", (folder + "/input.txt").c_str(), 1);
    setenv("VEXGAME_DEBUG_LOG", "1", 1);
    RUN run = RunProgram(program, folder,
                         {"-fixedframe=" + std::to_string(frameMs), "-framelimit=" + std::to_string(frames),
                          "-exec=scenario.cfg", "/AI:TeamCombat"});
    unsetenv("VEXGAME_INPUT_SCRIPT");
    unsetenv("VEXGAME_DEBUG_LOG");
    return run;
}

}  // namespace APP_TEST

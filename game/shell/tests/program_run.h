#pragma once

// Runs the program in a child process: argument 0 names a program in the
// given folder (so that the program takes that folder for its own), standard
// output and error go to "output.txt" there, and VEXGAME_HEADLESS=1 is set.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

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

inline RUN RunProgram(const std::string& program, const std::string& folder,
                      const std::vector<std::string>& arguments) {
    const std::string outputPath = folder + "/output.txt";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    std::string argument0 = folder + "/vexgame";
    std::vector<std::string> texts{argument0};
    texts.insert(texts.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& text : texts) argv.push_back(text.data());
    argv.push_back(nullptr);
    std::vector<std::string> environment{"VEXGAME_HEADLESS=1"};
    for (char** entry = environ; *entry != nullptr; ++entry)
        if (std::string(*entry).rfind("VEXGAME_HEADLESS=", 0) != 0)
            environment.push_back(*entry);
    std::vector<char*> envp;
    for (std::string& text : environment) envp.push_back(text.data());
    envp.push_back(nullptr);
    RUN run;
    pid_t child = 0;
    const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return run;
    int status = 0;
    waitpid(child, &status, 0);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    std::ifstream file(outputPath);
    std::stringstream text;
    text << file.rdbuf();
    run.output = text.str();
    return run;
}

}  // namespace APP_TEST

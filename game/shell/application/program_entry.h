#pragma once

// The program's entry: the engine module comes up (build check, plug-in
// folders, the game's data, the levelled start-up), the application runs,
// and the module goes down again.
//
//     int main(int argc, char** argv) { return VexMain(argc, argv); }

#include <functional>
#include <string>

// The whole program; answers its exit code: the application's result, 3
// when it could not start, 13 when a standard exception escaped (and its
// report through the core's fatal error returned by raising).
int VexMain(int argc, char** argv);

// The guard of VexMain around its three stages: an escaping standard
// exception is reported as a fatal error "Unhandled exception: %s\n" (and an
// exception raised by that report is written to standard error), the module
// is then not stopped, and the result is 13.
int RunGuarded(const std::function<void()>& start, const std::function<int()>& run,
               const std::function<void()>& stop);

// The others than argument 0 form the command line; the program's folder is
// that of its real executable (argument 0 only when that cannot be read).
void StartEngineModule(int argc, char** argv);
void StopEngineModule();

// The program's module token (what window classes and resources are
// registered under); set by StartEngineModule.
const void* GetAppInstance();

// The command line without argument 0, arguments joined by spaces.
std::string JoinCommandLine(int argc, char** argv);

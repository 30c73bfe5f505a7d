#pragma once

// The build check of program start: the engine parts linked into the program
// must come from the engine build the program was compiled against. A small
// patch-level difference asks the user; anything else ends the program
// through the core's fatal error.

#include <string>

struct BUILD_STAMP {
    int version = 0;
    int release = 0;
    int patchLevel = 0;
    int buildType = 0;
};

// The stamp this program is compiled with, and that of the engine parts.
BUILD_STAMP ExpectedBuildStamp();
BUILD_STAMP PartBuildStamp(const char* partName);

// The outcome of one part's check: nothing to say, a question for the user,
// or a fatal text.
struct BUILD_VERDICT {
    enum KIND { Equal, Ask, Fatal } kind = Equal;
    std::string text;
};
BUILD_VERDICT JudgePartBuild(const char* moduleName, const char* partName, int tolerance,
                             const BUILD_STAMP& expected, const BUILD_STAMP& actual);

// Judges and acts: asks "Builds mismatch" (Yes goes on, anything else is the
// same text as a fatal error) or reports the fatal error.
void CheckPartBuild(const char* moduleName, const char* partName, int tolerance, const BUILD_STAMP& expected,
                    const BUILD_STAMP& actual);
// The parts "core" and "engine", in that order, with tolerance 5.
void CheckEngineBuilds(const char* moduleName);

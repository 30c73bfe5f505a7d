#pragma once

// CTest runs the cases of a test program's suites in batches, one process per
// suite, and then reports each case on its own (cmake/Oxlin.cmake). A case
// that needs a process of its own (a fresh engine, process-wide state it
// cannot reset) is named here and left out of the batches; CTest runs it
// alone:
//
//   OXLIN_FRESH_PROCESS("StartupTest.*");            // a whole suite
//   OXLIN_FRESH_PROCESS("StartupTest.RunsOnce");     // one case
//
// The pattern is a GoogleTest filter pattern ('*' and '?' as wildcards).

#include <string>
#include <vector>

namespace TESTING {

// Registers a pattern; returns true (for a static initialiser).
bool NameFreshProcessCases(const char* pattern);

// The patterns registered so far.
const std::vector<std::string>& FreshProcessCases();

}  // namespace TESTING

#define OXLIN_FRESH_PROCESS_JOIN2(a, b) a##b
#define OXLIN_FRESH_PROCESS_JOIN(a, b) OXLIN_FRESH_PROCESS_JOIN2(a, b)
#define OXLIN_FRESH_PROCESS(pattern)                                                               \
    [[maybe_unused]] static const bool OXLIN_FRESH_PROCESS_JOIN(oxlinFreshProcess_, __COUNTER__) = \
        ::TESTING::NameFreshProcessCases(pattern)

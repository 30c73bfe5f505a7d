#pragma once

// A batch run of a test program (--oxlin_case_results=<folder>, set by CTest
// through cmake/Oxlin.cmake) writes each case's verdict to
// <folder>/<parent process>/<Suite.Case>: "passed", "failed" or "skipped" on
// the first line, then what failed (file, line, message). CTest's test of
// that case, started by the same CTest process, reads it
// (cmake/test_case.sh) instead of starting the program again; a verdict of an
// earlier CTest run is never taken for this one's.

#include <string>

namespace TESTING {

// Removes the flag from the arguments and returns its folder ("" without it).
std::string TakeCaseResultsFlag(int& argc, char** argv);

// Adds the cases named by OXLIN_FRESH_PROCESS to the filter's exclusions.
void LeaveFreshProcessCasesOut();

// Writes the verdicts of the cases still to run under folder, leaves the
// cases named by OXLIN_FRESH_PROCESS out of the run and returns false when the
// folder cannot be made.
bool WriteCaseResultsTo(const std::string& folder);

}  // namespace TESTING

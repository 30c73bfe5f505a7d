#pragma once

// Starts the engine once in a program that is not a test program (a
// benchmark): the first call runs the start-up levels unless something has
// run them already, and the engine is shut down at exit. Header-only, so
// benchmark programs use it without the test library.
//
//     void BM_Something(benchmark::State& state) {
//         TESTING::StartEngineOnce();
//         ...

#include <climits>
#include <cstdlib>

#include "core/runtime/wakeup.h"

namespace TESTING {

inline void StartEngineOnce() {
    static const bool started = [] {
        if (WAKEUP_BASE::GetBaseline() == INT_MIN) {
            CORE::Startup();
            std::atexit(CORE::Shutdown);
        }
        return true;
    }();
    (void)started;
}

}  // namespace TESTING

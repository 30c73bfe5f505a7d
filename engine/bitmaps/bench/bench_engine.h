#pragma once

// Starting the engine for the codec benchmarks: the codec registries, the
// file system and the engine settings exist only in a started engine.

#include <cstdlib>

#include "core/runtime/wakeup.h"

namespace BITMAPS_BENCH {

// Starts the engine on the first call; it is shut down at exit.
inline void StartEngineOnce() {
    static const bool started = [] {
        CORE::Startup();
        std::atexit(CORE::Shutdown);
        return true;
    }();
    (void)started;
}

}  // namespace BITMAPS_BENCH

#pragma once

#include "testing/engine_start.h"

namespace SCENE_BENCH {

// Starts the engine once for the benchmark program (shut down at exit).
inline void StartEngine() {
    TESTING::StartEngineOnce();
}

}  // namespace SCENE_BENCH

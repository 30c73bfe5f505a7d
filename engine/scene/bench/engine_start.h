#pragma once

namespace SCENE_BENCH {

// Starts the engine once for the benchmark program (shut down at exit).
void StartEngine();

}  // namespace SCENE_BENCH

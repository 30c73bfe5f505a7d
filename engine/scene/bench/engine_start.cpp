/*
 * Starts the core on the first call if the wakeup baseline is still INT_MIN, and registers its
 * shutdown at exit.
 */
#include "engine_start.h"

#include <climits>
#include <cstdlib>

#include "core/runtime/wakeup.h"

namespace SCENE_BENCH {

void StartEngine() {
    static const bool started = [] {
        if (WAKEUP_BASE::GetBaseline() == INT_MIN) {
            CORE::Startup();
            std::atexit(CORE::Shutdown);
        }
        return true;
    }();
    (void)started;
}

}  // namespace SCENE_BENCH

// Linked into the test programs that run inside a started engine (see
// started_engine.h).

#include "testing/started_engine.h"

[[maybe_unused]] static ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new TESTING::STARTED_ENGINE_ENVIRONMENT());

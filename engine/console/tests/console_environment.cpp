// The console suites run inside one started engine: the binding list and the
// line queue live from start-up level 0.

#include "core/tests/engine_test_environment.h"

[[maybe_unused]] static ::testing::Environment* const environment = ENGINE_TEST::AddEngineEnvironment();

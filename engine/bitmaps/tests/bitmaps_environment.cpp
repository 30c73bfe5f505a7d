// The codec suites run inside one started engine: the codec registries and
// the file system live from their start-up levels on.

#include "core/tests/engine_test_environment.h"

[[maybe_unused]] static ::testing::Environment* const environment = ENGINE_TEST::AddEngineEnvironment();

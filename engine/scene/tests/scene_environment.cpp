// The whole suite runs inside one started engine: the start-up levels build
// the file system, the controller type list and the factories as the program does.

#include "core/tests/engine_test_environment.h"

[[maybe_unused]] static ::testing::Environment* const environment = ENGINE_TEST::AddEngineEnvironment();

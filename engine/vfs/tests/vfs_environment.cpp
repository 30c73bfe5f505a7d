// The whole suite runs inside one started engine: the start-up levels build
// the file system (root, "!NULL", "!MEM") as the program does.

#include "core/tests/engine_test_environment.h"

[[maybe_unused]] static ::testing::Environment* const environment = ENGINE_TEST::AddEngineEnvironment();

// The scene suites run inside one started engine, as the program does. The
// input devices see only virtual controllers, never the machine's own.

#include "core/tests/engine_test_environment.h"
#include "platform/input_devices.h"

[[maybe_unused]] static ::testing::Environment* const environment =
    ENGINE_TEST::AddEngineEnvironment([] { platform::UseOnlyVirtualJoysticks(true); });

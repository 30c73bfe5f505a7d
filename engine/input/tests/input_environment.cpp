// The input suites run inside one started engine (the force-feedback event
// subscribers wake at level 0) and see only SDL's virtual controllers, never
// the machine's own devices.

#include "core/tests/engine_test_environment.h"
#include "platform/input_devices.h"

[[maybe_unused]] static ::testing::Environment* const environment =
    ENGINE_TEST::AddEngineEnvironment([] { platform::UseOnlyVirtualJoysticks(true); });

/*
 * Restricts joysticks to virtual ones before the engine starts, so the setting already holds
 * during start-up.
 */
#include "testing/started_engine.h"

#include "core/runtime/wakeup.h"
#include "platform/devices/input_devices.h"

namespace TESTING {

void STARTED_ENGINE_ENVIRONMENT::SetUp() {
    platform::UseOnlyVirtualJoysticks(true);
    CORE::Startup();
}

void STARTED_ENGINE_ENVIRONMENT::TearDown() {
    CORE::Shutdown();
}

}  // namespace TESTING

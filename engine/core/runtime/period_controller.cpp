/*
 * Starts and restarts a period clock by copying the engine clock's current time.
 */
#include "core/runtime/period_controller.h"

#include "core/base/engine_clock.h"

PERIOD_CONTROLLER::PERIOD_CONTROLLER() {
    t0 = 0.0;
    t1 = -1.0;
    inverseLength = -1.0;
    startTime = g_EngineClock.time;
}

void PERIOD_CONTROLLER::RestartClock() {
    startTime = g_EngineClock.time;
}

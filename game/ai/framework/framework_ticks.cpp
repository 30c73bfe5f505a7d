/*
 * Fires due alarms before regulation, so regulators act on their effects.
 */
#include "ai/framework/framework_ticks.h"

#include "ai/framework/alarm.h"
#include "ai/framework/regulable.h"

namespace AI {

void StepFramework() {
    ALARMSYSTEM::Run();
    REGULABLE_BASE::RegulateAll();
}

}  // namespace AI

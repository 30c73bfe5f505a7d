/*
 * Advances the AI framework by one step, running the alarms before the regulables.
 */
#include "ai/framework_ticks.h"

#include "ai/alarm.h"
#include "ai/regulable.h"

namespace AI {

void StepFramework() {
    ALARMSYSTEM::Run();
    REGULABLE_BASE::RegulateAll();
}

}  // namespace AI

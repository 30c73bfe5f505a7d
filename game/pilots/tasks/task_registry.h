#pragma once

// The registration of the plane and group task factories: one explicit
// table for each kind list, in its search order (the newest-first lists
// are filled from each table's end), run by StartPlaneTasks in the
// program's start order and undone by StopPlaneTasks. Factories of orders
// still to come hold their places as stand-ins. The factories that tasks
// hand work to by name are kept by role; tests may set their own.

namespace AI {
class TASKFACTORYI;
}

namespace PILOTS {

struct TASK_FACTORY_ROLES {
    AI::TASKFACTORYI* takeOff = nullptr;        // PLNTASKTAKEOFFFACTORY
    AI::TASKFACTORYI* fly2Wingman = nullptr;    // PT_FLY2WINGMANFACTORY
    AI::TASKFACTORYI* pairWingman = nullptr;    // PT_PAIRWINGMANFACTORY
    AI::TASKFACTORYI* ret2Base = nullptr;       // PLNGROUPRET2BASEFACTORY
    AI::TASKFACTORYI* fighterAttack = nullptr;  // ATTACKPLANEBYFIGHTERTASKFACTORY
    AI::TASKFACTORYI* flyTo = nullptr;          // PLNFLYTOFACTORY
    AI::TASKFACTORYI* startInAir = nullptr;     // PLNTASKSTARTINAIRFACTORY
    AI::TASKFACTORYI* landing = nullptr;        // PLNTASKLANDINGFACTORY
    AI::TASKFACTORYI* playerWingman = nullptr;  // PT_PLAYERWINGMANFACTORY
};
TASK_FACTORY_ROLES& TaskFactoryRoles();

void StartPlaneTasks();
void StopPlaneTasks();
bool PlaneTasksStarted();
// The name of one of this module's registered factories, else null.
const char* PlaneTaskFactoryName(const AI::TASKFACTORYI* factory);
// The registered factory of that name, else null.
AI::TASKFACTORYI* FindPlaneTaskFactory(const char* name);

}  // namespace PILOTS

#pragma once

// The flight groups and wrecks in the program. Until the computer units'
// tasks exist the groups' tasks stand in (PROGRAM_GROUP_TASKS: a member's
// joining and leaving noted in the debug log, every task idle). The wrecks'
// world (PROGRAM_WRECK_WORLD): craters of the object-name table's crater
// entries, models loaded by name, effects noted in the debug log; the world
// data carries no wreck or body model lists yet, so those entries are none.

#include "planes/core/plane_group.h"
#include "planes/crew/wreck_world.h"

namespace PLANES {

class PROGRAM_GROUP_TASKS : public PLANES::PLANE_GROUP_TASKS {
public:
    void PostTaskMessage(AI::UNITI& unit, int value, PLANES::PLNGROUP& sender) override;
    void PushIdleTask(AI::UNITI&) override {}
    bool UpdateTopTask(PLANES::PLNGROUP&) override { return true; }
    PLANES::GROUP_ACTING_TASK ActingTask(const AI::UNITI&) override { return {}; }
};

class PROGRAM_WRECK_WORLD : public PLANES::WRECK_WORLD {
public:
    OBJECT* LoadListedModel(int list, int entry) override;
    OBJECT* LoadNamedModel(const char* name) override;
    void ObjectEffect(int effect, int kind, const VECTOR3& at) override;
    void PointEffect(int effect, int kind, const VECTOR3& at) override;
    void HitEffect(int kind, const VECTOR3& at) override;
};

// A computer flight group of count planes of the type, activated; noted in
// the debug log (nothing when the type makes no group).
void StartFlightGroup(const char* type, int count);
// Every active group's map record into the debug log.
void LogFlightGroups();

}  // namespace PLANES

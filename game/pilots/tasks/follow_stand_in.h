#pragma once

// The wingman's place in the meantime: until the wingman tasks are flown,
// a member given a follow order flies to a place beside and behind the
// plane it follows (the group's leader, or the member before it for a pair
// wingman), at its height, faster while behind it, straight at the plane
// from far off. Ends when the followed plane is gone.

#include "pilots/tasks/fly_to.h"

namespace PILOTS {

class FOLLOW_STAND_IN_TASK final : public PLNTASKFLYTO {
public:
    FOLLOW_STAND_IN_TASK(AI::TASKFACTORYI& factory, bool pair) : PLNTASKFLYTO(factory), pair_(pair) {}
    void Update(TASK_PLANE* plane) override;

private:
    bool pair_;
};

class FOLLOW_STAND_IN_FACTORY final : public PLANE_TASKFACTORY {
public:
    explicit FOLLOW_STAND_IN_FACTORY(bool pair) : pair_(pair) { SetKind(AI::kTaskKindGoto); }
    // Planes of a group that are not its leader.
    int Refuse(AI::UNITI* unit, void* param) override;
    AI::TASKI* CreateTask(AI::UNITI*, void*) override { return new FOLLOW_STAND_IN_TASK(*this, pair_); }
    void DeleteTask(AI::TASKI* task) override { delete task; }

private:
    bool pair_;
};

}  // namespace PILOTS

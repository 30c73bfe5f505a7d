#pragma once

// A flight of computer planes made together (PLNGROUP): an AI unit of its
// own standing for its members, the first of which leads. The group answers
// for its leader, gives each member its place in the formation, and lives in
// the list of active groups while active; an emptied active group goes at
// the next mission frame (DeleteEmptyGroups). What the group tells the
// members' AI (the task messages 1 left and 2 joined, the idle task) goes
// through PLANE_GROUP_TASKS, which the AI installs; tests install
// testing/fake_group_tasks.h.

#include <string>
#include <vector>

#include "ai/unit.h"
#include "core/maths/vector.h"

namespace AI {
class UNITFACTORYI;
}

namespace PLANES {

class PLANE;
class PLNGROUP;

struct PLANE_GROUP_TASKS {
    static constexpr const char* kInterfaceName = "PLANE_GROUP_TASKS";
    static constexpr int kInterfaceVersion = 1;
    virtual ~PLANE_GROUP_TASKS();
    // Task message 1: the plane left the group; 2: it joined.
    virtual void PostTaskMessage(AI::UNITI& unit, int value, PLNGROUP& sender) = 0;
    // The unit's task stack returns to its idle task (kind 0).
    virtual void PushIdleTask(AI::UNITI& unit) = 0;
};

class PLNGROUP : public AI::UNITI {
public:
    static constexpr int kMaxMembers = 10;
    static constexpr int kVee = 0;
    static constexpr int kGroupFormation = 7;

    // Up to ten planes of the factory's unit name, each 30 behind the one
    // before, all from the leader's airfield; fewer when the factory fails.
    PLNGROUP(int count, const VECTOR3& at, AI::UNITFACTORYI* factory, const char* unitName);
    ~PLNGROUP() override;
    PLNGROUP(const PLNGROUP&) = delete;
    PLNGROUP& operator=(const PLNGROUP&) = delete;

    const char* GetName() const override { return "PlnGroup"; }
    const char* GetClassName() const override { return "PLNGROUP"; }
    int GetSide() const override;
    VECTOR3 GetPosition() const override;
    void Activate() override;
    void Deactivate() override;

    void AddMember(PLANE& plane);
    void RemoveMember(PLANE& plane);
    int MemberCount() const { return static_cast<int>(members_.size()); }
    PLANE* Leader() const { return members_.empty() ? nullptr : members_.front(); }
    const std::vector<PLANE*>& Members() const { return members_; }
    bool Active() const;
    // True when inactive, empty, or the leader stands on the ground.
    bool IsOnGround() const;
    // A task's loadout for every member (PLANE::ArmForTask with the task's
    // arguments), released 48 bombs at a time 12 steps apart; only while
    // the group is on the ground. False when any member could carry nothing.
    bool SelectTaskLoadout(int kind, bool fullFuel, bool externalFirst, bool withDelayFuse);
    int formation = kVee;
    // The group's name in the mission (its members' debug labels show it).
    std::string name;
    // The member's place relative to the leader (x right, y ahead, z up);
    // kind 7 is the group's own formation.
    VECTOR3 GetFormationOffset(const PLANE& plane, int kind) const;

    // The group a plane flies in, null when none.
    static PLNGROUP* GroupOf(const PLANE& plane);

private:
    int IndexOf(const PLANE& plane) const;
    std::vector<PLANE*> members_;
    AI::UNITFACTORYI* factory_;
};

// The offset of member n in a formation kind for its length and span, the
// step-down f and the leader's climb (the vertical of its forward axis).
VECTOR3 FormationOffset(int kind, int n, float length, float span, float stepDown, float climb);
// The unit as a group, null when it is none.
PLNGROUP* AsPlnGroup(AI::UNITI* unit);
// The mission's frame deletes the emptied groups gathered at the active list's tail.
void DeleteEmptyGroups();
int ActiveGroupCount();
// The mission's end deletes every active group with its members.
void DeleteAllGroups();

}  // namespace PLANES

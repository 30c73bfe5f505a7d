#pragma once

// A flight of computer planes made together (PLNGROUP): an AI unit of its
// own standing for its members, the first of which leads. The group answers
// for its leader, gives each member its place in the formation, and lives in
// the list of active groups while active; an emptied active group goes at
// the next mission frame (DeleteEmptyGroups). While active it is regulated
// every step: its top task is updated (Step). It is a mission group too: its
// number comes from the mission's pool and its map record tells the leader's
// side, kind, task and place (GetGroupInfo). What the group asks of the AI
// (the task messages 1 left and 2 joined, the idle task, the top task's
// update, the leader's acting task) goes through PLANE_GROUP_TASKS, which
// the AI installs; tests install testing/fake_group_tasks.h.

#include <cstdint>
#include <string>
#include <vector>

#include "ai/framework/regulable.h"
#include "ai/framework/unit.h"
#include "core/maths/vector.h"
#include "mission/core/mission_groups.h"

namespace AI {
class UNITFACTORYI;
}

namespace PLANES {

class PLANE;
class PLNGROUP;

// A unit's acting task as the group's map record shows it.
struct GROUP_ACTING_TASK {
    enum KIND { kNone = 0, kGoTo = 2, kAttack = 3, kDefence = 4 };
    int kind = kNone;
    bool hasTarget = false;
    VECTOR3 targetPosition{0.0f, 0.0f, 0.0f};
    int targetAiKind = 0;
};

struct PLANE_GROUP_TASKS {
    static constexpr const char* kInterfaceName = "PLANE_GROUP_TASKS";
    static constexpr int kInterfaceVersion = 2;
    virtual ~PLANE_GROUP_TASKS();
    // Task message 1: the plane left the group; 2: it joined; 4: it is out
    // of action.
    virtual void PostTaskMessage(AI::UNITI& unit, int value, PLNGROUP& sender) = 0;
    // The unit's task stack returns to its idle task (kind 0).
    virtual void PushIdleTask(AI::UNITI& unit) = 0;
    // The group's top task updated by its task factory: true when the top
    // task is then the idle task.
    virtual bool UpdateTopTask(PLNGROUP& group) = 0;
    // The unit's acting task (kind none when it has none).
    virtual GROUP_ACTING_TASK ActingTask(const AI::UNITI& unit) = 0;
};

// The group's information for the mission's map (32-bit fields in order).
struct PLANE_GROUP_INFO {
    enum TASK { kNoTask = 0, kGoToTask = 1, kAttackTask = 2, kDefenceTask = 3 };
    std::int32_t side = -1;
    // 3 for a group led by a bomber or transport, else 2.
    std::int32_t kind = 0;
    std::int32_t task = kNoTask;
    std::int32_t targetAiKind = 0;
    std::int32_t unused = -1;
    // The leader's type's network code.
    std::int32_t typeCode = 0;
    std::int32_t members = 0;
    // The task's target; the leader's position when the task has none.
    VECTOR3 target{0.0f, 0.0f, 0.0f};
    VECTOR3 leader{0.0f, 0.0f, 0.0f};
    std::int32_t number = 0;
};

class PLNGROUP : public AI::UNITI, public MSNGROUP, public AI::REGULABLE<PLNGROUP> {
public:
    static constexpr int kMaxMembers = 10;
    static constexpr int kVee = 0;
    static constexpr int kGroupFormation = 7;

    // Up to ten planes of the factory's unit name, each 30 behind the one
    // before, all from the leader's airfield; fewer when the factory fails.
    // The creator asks MSNGROUP::CanAllocate first.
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

    // The computer units' view of the members; a push on an active group
    // puts it back among the regulated objects.
    AI::UNITI* GetFirstMember() const override;
    AI::UNITI* GetLastMember() const override;
    int GetUnitCount() const override { return MemberCount(); }
    void OnTaskStackChanged() override;
    // An active group's first member's; an inactive or empty group's yes.
    bool CanInterruptTask() const override;

    void AddMember(PLANE& plane);
    // Task message 4 about the member: it is out of action.
    void ReportOutOfAction(PLANE& plane);
    void RemoveMember(PLANE& plane);
    int MemberCount() const { return static_cast<int>(members_.size()); }
    PLANE* Leader() const { return members_.empty() ? nullptr : members_.front(); }
    const std::vector<PLANE*>& Members() const { return members_; }
    bool Active() const;
    // One step of an active group's top task: true when the group is idle
    // (inactive, or its top task is the idle task).
    bool Step();
    // The regulators, then the step; an idle group without regulators
    // leaves the regulated objects.
    void Regulate() override;
    // False for an inactive or empty group.
    bool GetGroupInfo(PLANE_GROUP_INFO& info) const;
    int FillMapRecord(MSNGROUP_MAP_RECORD& record) override;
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
// The active group at the index (0 .. ActiveGroupCount() - 1), in the list's order.
PLNGROUP* ActiveGroup(int index);
// The mission's end deletes every active group with its members.
void DeleteAllGroups();

}  // namespace PLANES

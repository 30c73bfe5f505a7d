#pragma once

// Soldiers act in legions: a LEGION is a group unit of up to 25 soldiers of
// one type, the first member its leader, laid out in columns behind him
// (FormationPlace). Its centre and radius (the root of the members' mean
// squared distance from the centre) are kept by the legion processor each
// frame, which also destroys the legions left empty. SendToPoints
// reinforces the nearest legion of a side within 850 m of each point or
// raises a new one that attacks the nearest scene.

#include <string>
#include <vector>

#include "ai/framework/unit.h"
#include "mission/core/mission_groups.h"

namespace AI {

class SOLDIER;
class SOLDIER_TYPE;

// Where member i of n stands around o for the facing d: member 0 at o, the
// others in 1 to 4 columns 3.2 m apart, rows 3.5 m back.
VECTOR3 FormationPlace(int i, int n, const VECTOR3& o, const VECTOR3& d);

// The centre and radius of the points: the mean, and the root of the mean
// squared distance from it, taken in a second pass in double (0 for none).
struct LEGION_SPREAD {
    VECTOR3 centre{0, 0, 0};
    float radius = 0;
};
LEGION_SPREAD SpreadOf(const VECTOR3* points, int count);

// A legion is a mission group too: its number comes from the groups' pool
// (its creator asks MSNGROUP::CanAllocate first), its members announce
// themselves through it and it fills the map status record (kind 5).
class LEGION final : public UNITI, public MSNGROUP {
public:
    static constexpr float kReinforceReach = 850.0f;

    // count soldiers of the type at their formation places around the
    // position facing +y (fewer when the type refuses one); not active.
    LEGION(int count, const VECTOR3& position, SOLDIER_TYPE& type, const char* name);
    ~LEGION() override;

    void AddSoldier(SOLDIER* s);
    void RemoveSoldier(SOLDIER* s);
    const std::vector<SOLDIER*>& Members() const { return members_; }
    SOLDIER* Leader() const { return members_.empty() ? nullptr : members_.front(); }
    SOLDIER_TYPE& Type() const { return type_; }
    const VECTOR3& Centre() const { return centre_; }
    float Radius() const { return radius_; }
    bool IsActive() const { return active_; }
    bool IsDead() const { return dead_; }
    // The frame's renumbering, centre and radius.
    void Process();

    // ---- the unit ----
    const char* GetName() const override { return "SoldierGroup"; }
    const char* GetClassName() const override { return "LEGION"; }
    int GetSide() const override;
    VECTOR3 GetPosition() const override { return centre_; }
    VECTOR3 GetDirection() const override;
    std::uint32_t GetEnemyMask() const override;
    float GetRadius() const override { return radius_; }
    UNITFACTORYI* GetInfo() const override;
    UNITI* GetFirstMember() const override;
    UNITI* GetLastMember() const override;
    UNITI* GetLeader() override;
    int GetUnitCount() const override { return static_cast<int>(members_.size()); }
    void Activate() override;
    void Deactivate() override;
    // Deactivated and put on the dead list; deleted at the next frame.
    void Destroy() override;

    // The member after / before s, null at the ends.
    SOLDIER* NextOf(const SOLDIER* s) const;
    SOLDIER* PrevOf(const SOLDIER* s) const;
    // The map status record: nothing for an empty or inactive legion;
    // otherwise kind 5, the type number, the count, the side, the leader's
    // place, the active task's kind (1 go-to, 2 attack) and its target's
    // place and kind as the goal.
    int FillMapRecord(MSNGROUP_MAP_RECORD& record) override;

    // Soldiers about to leave a legion are told to its watchers.
    class LEAVE_WATCHER {
    public:
        virtual void SoldierLeaving(LEGION& legion, SOLDIER& soldier) = 0;

    protected:
        ~LEAVE_WATCHER() = default;
    };
    void AddLeaveWatcher(LEAVE_WATCHER* watcher);
    void RemoveLeaveWatcher(LEAVE_WATCHER* watcher);

    // Reinforces or raises legions of the side at the points (taken from
    // the end); a side outside 0..4 or without its type changes nothing.
    static void SendToPoints(int side, int value1, int value2, std::vector<VECTOR3> points);

private:
    SOLDIER_TYPE& type_;
    std::vector<SOLDIER*> members_;
    std::vector<LEAVE_WATCHER*> watchers_;
    VECTOR3 centre_{0, 0, 0};
    float radius_ = 0;
    bool active_ = false;
    bool dead_ = false;
};

// The legion nearest to p in (x, y) whose leader's side bit is in the
// mask, other than except; null when none.
LEGION* FindNearestLegion(const VECTOR3& p, std::uint32_t sideMask, const LEGION* except = nullptr);

// The program's soldiers and legions.
std::vector<SOLDIER*>& ActiveSoldiers();
std::vector<LEGION*>& ActiveLegions();
std::vector<LEGION*>& DeadLegions();

// The legion processor's frame: the dead legions deleted, every active
// legion's numbering, centre and radius.
void ProcessLegions();
// The mission's end: every legion and local soldier destroyed, copies out of the game.
void EndSoldierMission();

// The nearest scene of any side to a point, for raised legions to attack
// (by default the loaded world's, through their units; none: raised legions go).
class SOLDIER_SCENES {
public:
    virtual UNITI* NearestScene(const VECTOR3& p) = 0;

protected:
    ~SOLDIER_SCENES() = default;
};
// Null: the world's again.
void SetSoldierScenes(SOLDIER_SCENES* scenes);

// "newsold side count x y": count (1..25) random points 5 to 355 m about
// (x, y) for side (0..4); the points it made, empty without a place.
std::vector<VECTOR3> NewSoldierPoints(const char* arguments, int* side, const VECTOR3* viewPosition);

}  // namespace AI

#pragma once

// A convoy: road cars of one type made in a column under one mission name,
// treated as one unit with one task stack, its position the centre of its
// cars and its radius their spread. Cars join in order (the first leads)
// and leave on their own; an active convoy that loses its last car waits for
// the next refresh to be deleted. No task moves a convoy. A convoy is a
// mission group: its cars join it as they settle, and its map record gives
// its side, task, type, size, goal and centre.

#include <cstdint>
#include <vector>

#include "ai/framework/unit.h"
#include "mission/core/mission_groups.h"

namespace AI {

class CARINFO;
class ROADCAR;

class CONVOY final : public UNITI, public MSNGROUP {
public:
    // The kind of group its map record names.
    static constexpr int kGroupKind = 7;
    // count cars (at most 25) along -y from (x, y, z), each behind the last
    // by the type's front and rear lengths; the loop stops at the first car
    // the type cannot make.
    CONVOY(int count, float x, float y, float z, CARINFO& type, const char* name);
    ~CONVOY() override;

    void AddCar(ROADCAR& car);
    void RemoveCar(ROADCAR& car);
    const std::vector<ROADCAR*>& Members() const { return members_; }
    bool IsActive() const { return active_; }
    VECTOR3 Centre() const { return centre_; }
    float Spread() const { return spread_; }
    // The centre and spread from the members (nothing without members).
    void Refresh();

    const char* GetName() const override { return "CarGroup"; }
    const char* GetClassName() const override { return "CONVOY"; }
    int GetSide() const override;
    VECTOR3 GetPosition() const override { return centre_; }
    VECTOR3 GetDirection() const override;
    void Activate() override;
    void Deactivate() override;
    std::uint32_t GetEnemyMask() const override;
    float GetRadius() const override { return spread_; }
    UNITFACTORYI* GetInfo() const override;
    UNITI* GetFirstMember() const override;
    UNITI* GetLastMember() const override;
    UNITI* GetLeader() override { return GetFirstMember(); }
    // Deactivates and waits for the next refresh to be deleted.
    void Destroy() override;
    int GetUnitCount() const override { return static_cast<int>(members_.size()); }
    int GetAIKind() const override { return kAiKindUnit; }
    // A road car of the convoy's side joins; null otherwise.
    UNITI* AddMember(UNITI* unit);
    // Nothing without members or while inactive.
    int FillMapRecord(MSNGROUP_MAP_RECORD& record) override;

private:
    CARINFO& type_;
    std::vector<ROADCAR*> members_;
    VECTOR3 centre_;
    float spread_ = 0.0f;
    bool active_ = false;
    bool waitingForDeletion_ = false;
};

// Once a mission tick: deletes the convoys waiting for it, then refreshes
// every active convoy.
void RefreshConvoys();
// The mission's end: every active convoy, then every waiting one, then every
// active road car is destroyed.
void EndConvoysAndCars();
const std::vector<CONVOY*>& ActiveConvoys();

}  // namespace AI

#pragma once

// A group of up to 15 tanks of one type that move and fight together: a
// unit with its own task stack whose first member leads. The group owns its
// members. It is made inactive; losing its last member while active queues
// it for deletion, and the once-a-frame pass (`DeleteQueuedTankGroups`)
// frees it, with that member, at a safe point.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "ai/framework/unit.h"

namespace AI {

class TANK;
class TANKSTRATEGYDEFENCE;

class TANKGROUP final : public UNITI {
public:
    static constexpr float kColumnSpacing = 30.0f;
    // Makes one tank at a place facing +y; null when it cannot.
    using MAKER = std::function<std::unique_ptr<TANK>(const VECTOR3& at)>;

    // count tanks in a column from (x, y, z) backwards along each new
    // tank's forward, 30 apart; making stops at the first that fails.
    TANKGROUP(int count, const VECTOR3& at, const MAKER& make);
    TANKGROUP() = default;
    ~TANKGROUP() override;

    // The tank leaves its former group and joins at the end; the only
    // member leads; its task stack goes back to idle.
    void AddTank(std::unique_ptr<TANK> tank);
    // The tank leaves (the next member leads), handed back to the caller;
    // the last member of an active group stays and the group is queued for
    // deletion (null answered).
    std::unique_ptr<TANK> RemoveTank(TANK& tank);
    const std::vector<std::unique_ptr<TANK>>& Members() const { return members_; }
    // The member after this one, null at the end.
    TANK* NextAfter(const TANK& tank) const;

    // Defence strategies told of each tank leaving, before it leaves.
    void AddDefenceListener(TANKSTRATEGYDEFENCE& listener);
    void RemoveDefenceListener(TANKSTRATEGYDEFENCE& listener);

    bool IsActive() const { return active_; }
    bool IsQueuedForDeletion() const { return queued_; }
    // Deactivates and queues the group for the next deletion pass.
    void DeleteLater();

    // ---- the unit ----
    const char* GetName() const override { return "TankGroup"; }
    const char* GetClassName() const override { return "TANKGROUP"; }
    int GetSide() const override;
    VECTOR3 GetPosition() const override;
    VECTOR3 GetDirection() const override;
    std::uint32_t GetEnemyMask() const override;
    UNITI* GetFirstMember() const override;
    UNITI* GetLastMember() const override;
    UNITI* GetLeader() override { return GetFirstMember(); }
    int GetUnitCount() const override { return static_cast<int>(members_.size()); }
    void Activate() override;
    void Deactivate() override;
    void Destroy() override { DeleteLater(); }

private:
    std::vector<std::unique_ptr<TANK>> members_;
    std::vector<TANKSTRATEGYDEFENCE*> defenceListeners_;
    bool active_ = false;
    bool queued_ = false;
};

// The groups queued for deletion are freed (once a frame); at mission end
// every group still made is first queued.
void DeleteQueuedTankGroups();
// The group owns itself from now on until the deletion pass frees it.
TANKGROUP& KeepTankGroup(std::unique_ptr<TANKGROUP> group);
void DeleteAllTankGroups();
// The top task of every kept group runs (once a frame).
void RunTankGroupTasks();
int KeptTankGroupCount();

// The group a unit is (its class name "TANKGROUP"), or null.
TANKGROUP* AsTankGroup(UNITI* unit);

}  // namespace AI

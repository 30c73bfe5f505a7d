#pragma once

// Ships sailing together. A SHIP_MEMBER is one ship as a game unit, alone
// or in a group: a game object of the world (object type 15, network kind
// 6) and a computer unit (its task stack, its place in a group, its
// formation index as an escort);
// a SHIPGROUP is a column of ships of one type with a leader (the first
// member, its leader flag set) and a task stack of its own on which the
// group's strategies run; it is a mission group with a status for the
// strategic map. The ship group manager numbers the escorts of
// every escorted group once a frame.

#include <memory>
#include <string>
#include <vector>

#include <cstdint>

#include "ai/framework/unit.h"
#include "base/events/receivers.h"
#include "mission/core/mission_groups.h"
#include "units/ships/ship_unit.h"
#include "units/unit_life.h"

namespace AI {

class SHIPGROUP;

class SHIP_MEMBER final : public GAME_UNIT {
public:
    static constexpr int kObjectType = GAME_OBJECT::kShipType;
    static constexpr int kNetworkKind = 6;
    static constexpr std::int32_t kSendCountdown = 15000;

    explicit SHIP_MEMBER(std::unique_ptr<SHIP> ship);
    ~SHIP_MEMBER() override;

    SHIP& Ship() const { return *ship_; }
    const char* GetName() const override { return ship_->name.c_str(); }
    const char* GetClassName() const override { return "SHIP"; }
    int GetSide() const override { return ship_->side; }
    VECTOR3 GetPosition() const override { return ship_->Motion().position; }
    VECTOR3 GetDirection() const override { return ship_->Motion().forward; }
    float GetRadius() const override { return ship_->GetRadius(); }
    UNITI* GetGroup() const override;
    UNITI* GetNextMember() const override;
    UNITI* GetPrevMember() const override;
    // A network copy takes no tasks; a local ship while it floats.
    bool IsAlive() const override { return !IsRemote() && !ship_->dead; }
    GUNTARGET* GetGunTarget() override { return &ship_->GetGunTarget(); }
    int GetObjectType() const override { return kObjectType; }

    // Into the world: a ground target and obstacle, in the game's lists and registered
    // with the session under its creation record; out: the loss reported
    // (destroyed once dead), out of the targets, obstacles and lists.
    void Activate() override;
    void Deactivate() override;
    bool IsActive() const { return active_; }

    // The top task's step, then the ship's (false once it has gone under);
    // a local registered ship sends its state when its budget runs out and
    // message 78 when its deck's state changed.
    bool StepTick(float dt);

    // ---- network ----
    bool ApplyNetState(const std::uint8_t* state, int length) override;
    void NetStep() override;
    // A copy's shown place eased toward its last state.
    void NetBlend() override;
    // Confirmed by the server: a local deck ship on the computer host sends message 53.
    void OnNetConfirmed() override;
    // The budget left before the next state goes (falls with the motion's changes).
    std::int32_t sendCountdown = 0;
    // The deck and group numbers a copy's creation record named (-1: none).
    int netAirfieldNumber = -1;
    int netGroupNumber = -1;

    SHIPGROUP* group = nullptr;
    bool leader = false;
    int formationIndex = -1;

private:
    void SpendBudget(float speedBefore);
    void SendDeckState(int state) const;
    // Moved across by the shift, its models, deck and radar following.
    void ShiftShip(const VECTOR3& shift);
    // A ship reaches two and a half times its radius.
    float NearReach() const override;

    std::unique_ptr<SHIP> ship_;
    bool active_ = false;
};

// Sent to a group's leave ring when a ship leaves it.
struct SUBSHIPFROMGROUP {
    SHIPGROUP* group = nullptr;
    SHIP_MEMBER* ship = nullptr;
};

class SHIPGROUP final : public UNITI, public MSNGROUP {
public:
    // count ships of the type in column along the direction, the first
    // 550 x count ahead of the point, each next 5 x its half length + 50
    // behind the one before.
    SHIPGROUP(int count, const VECTOR3& at, const VECTOR3& direction, SHIPINFO& type,
              const std::string& name);
    // A group of ships already made (in column order).
    SHIPGROUP(SHIPINFO& type, std::vector<std::unique_ptr<SHIP>> ships);
    ~SHIPGROUP() override;

    const char* GetName() const override { return "ShipGroup"; }
    const char* GetClassName() const override { return "SHIPGROUP"; }
    int GetSide() const override;
    VECTOR3 GetPosition() const override;
    VECTOR3 GetDirection() const override;
    std::uint32_t GetEnemyMask() const override;
    float GetRadius() const override;
    UNITI* GetFirstMember() const override { return First(); }
    UNITI* GetLastMember() const override { return members_.empty() ? nullptr : members_.back().get(); }
    UNITI* GetLeader() override { return First(); }
    int GetUnitCount() const override { return static_cast<int>(members_.size()); }
    int GetAIKind() const override { return kAiKindShipGroup; }
    void Activate() override;
    void Deactivate() override;
    // The strategic map's status: the side, kind 6 for submarines (else 4),
    // the acting task's mission code and target, the type's network code,
    // the member count; 0 without members or while inactive.
    int FillMapRecord(MSNGROUP_MAP_RECORD& record) override;

    SHIP_MEMBER* First() const { return members_.empty() ? nullptr : members_.front().get(); }
    SHIP_MEMBER* Next(const SHIP_MEMBER& member) const;
    SHIP_MEMBER* Prev(const SHIP_MEMBER& member) const;
    const std::vector<std::unique_ptr<SHIP_MEMBER>>& Members() const { return members_; }
    SHIPINFO& Type() const { return type_; }
    int EscortCount() const { return escortCount_; }
    bool IsActive() const { return active_; }

    void Join(std::unique_ptr<SHIP_MEMBER> member);
    // The leave ring hears it; the first member left leads. The last ship
    // of an active group leaving deactivates it (its owner deletes it).
    std::unique_ptr<SHIP_MEMBER> Leave(SHIP_MEMBER& member);
    GAME::DOUBLELINKED& LeaveRing() { return leaveRing_; }

    // One frame: the group's top task, then each member's task and step;
    // ships gone under leave the group and are handed back.
    std::vector<std::unique_ptr<SHIP_MEMBER>> StepTick(float dt);

    // The active groups in activation order.
    static const std::vector<SHIPGROUP*>& ActiveGroups();
    // The manager's frame: escorts numbered around the groups they defend.
    static void NumberEscorts();

private:
    SHIPINFO& type_;
    std::vector<std::unique_ptr<SHIP_MEMBER>> members_;
    int escortCount_ = -1;
    bool active_ = false;
    GAME::DOUBLELINKED leaveRing_;
};

// Ends every task on the unit's stack, a dead ship's too (a push of kind 0
// refuses a dead unit, whose tasks could then outlive their strategy).
void EmptyShipTasks(UNITI& unit);

// The unit as a ship group (by its class name), else null.
SHIPGROUP* AsShipGroup(UNITI* unit);

}  // namespace AI

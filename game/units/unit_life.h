#pragma once

// The layer every surface unit kind stands on: a GAME_UNIT is at once a game
// object of the world (lists, owner, network number) and a computer unit
// (task stack, unit tree). Entering the game joins the world's lists and
// tells the installed life watchers (films record the birth); leaving tells
// them of the death, reports a local unit's loss to the session, leaves the
// lists and lets the unit's network part go. A local unit's network part is
// registered with the running session from its creation record; a copy made
// from a received record is owned by its network part.

#include <array>
#include <cstdint>
#include <memory>

#include "ai/framework/unit.h"
#include "units/unit_attacker.h"
#include "world/objects/game_object.h"

namespace AI {

class GAME_UNIT;
class UNIT_NET_OBJECT;

// Told of every unit entering and leaving the game, newest watcher first.
class UNIT_LIFE_WATCHER {
public:
    virtual void UnitEntered(GAME_UNIT& unit) = 0;
    // reason: 5 destroyed, 16 removed alive.
    virtual void UnitLeft(GAME_UNIT& unit, int reason) = 0;

protected:
    ~UNIT_LIFE_WATCHER() = default;
};
void AddUnitLifeWatcher(UNIT_LIFE_WATCHER& watcher);
void RemoveUnitLifeWatcher(UNIT_LIFE_WATCHER& watcher);

class GAME_UNIT : public GAME_OBJECT, public UNITI {
public:
    static constexpr int kReasonDestroyed = 5;
    static constexpr int kReasonRemoved = 16;
    // The session's loss kind of a unit leaving the game.
    static constexpr int kLossKind = 1;

    GAME_UNIT(const char* modelName, int flags, int networkClass);
    ~GAME_UNIT() override;

    // ---- network ----
    // A received state of the kind's frame length; false when refused.
    virtual bool ApplyNetState(const std::uint8_t* /*state*/, int /*length*/) { return false; }
    // One step of a copy between states.
    virtual void NetStep() {}
    // The server confirmed the local unit's record (its number is set).
    virtual void OnNetConfirmed() {}
    // A unit event from the server (message 51): the damage of the value
    // dealt by the other object (null: none known) to the unit's part the
    // kind names (0 the unit itself, n its n-th trailer or car after it).
    virtual void OnUnitEvent(int /*value*/, GAME_OBJECT* /*other*/, int /*kind*/) {}
    // Registers the local unit with the running session under its creation
    // record (nothing without a session or while sending is stopped);
    // whether it is registered.
    bool RegisterNetwork(int kind, const std::uint8_t* record);
    bool IsNetRegistered() const { return net_ != nullptr; }
    UNIT_NET_OBJECT* NetObject() const { return net_.get(); }
    // The session record the unit's states go or come by: a local unit's
    // own, the one owning a copy; null without one.
    UNIT_NET_OBJECT* NetRecord() const { return net_ != nullptr ? net_.get() : owner_; }
    // The state into the session's frame packer (kind < 0) or as a record of the kind.
    void SendNetState(int kind, const std::uint8_t* state);
    // The unit is a copy its network part owns: the part lets the unit go
    // with it and the unit no longer frees the part.
    void SetOwnedByNetObject(UNIT_NET_OBJECT* object) { owner_ = object; }
    // A local unit's part that is no game object of its own (a train's car
    // at place 1 or more) left the game: its loss goes to the session with
    // the place (reason as for the unit).
    void ReportPartLoss(int place, int reason);
    // A local unit's loss sent to the server at once (a ship doomed on the
    // computer host); its leaving still reports it for its record's deletion.
    void SendLossNow(int reason);
    // The server deleted the local unit's record: the unit goes on without it.
    void ReleaseNetObject();
    // Who struck the last counted hit, for the loss report; false when no
    // attacker is known.
    virtual bool LossAttacker(UNIT_ATTACKER& /*attacker*/) const { return false; }
    // The same for the unit's part at the place (a train's car after the first).
    virtual bool PartLossAttacker(int /*place*/, UNIT_ATTACKER& /*attacker*/) const { return false; }
    // The number the server knows the unit's loss by: its network number
    // while its record is registered, else -1 (a trailer names its leader's).
    virtual int LossNumber() const;

    // ---- a copy's smoothing ----
    // Once a frame after the copy's steps: its shown place eases toward the
    // state it follows (nothing by default).
    virtual void NetBlend() {}
    // Whether the copy lies within the near distance of the player's object,
    // widened by the unit's own reach (true without a player's object).
    bool NetIsNear(float nearDistance) const;
    // A shift beyond this snaps to the state at once.
    static constexpr float kBlendSnapDistance = 2000.0f;

protected:
    // A state moved the copy from where it was shown to `placed` (`packed`:
    // the state's position, packed fine or coarse). The returned shift,
    // added at once, keeps it shown where it was; from there NetBlendShift
    // eases it onto the state as the blend factor grows with the state's age
    // by the packing's rule. A first state (`first`) or a jump beyond
    // kBlendSnapDistance shows the state at once.
    enum class PACKING { kCoarse, kFine };
    VECTOR3 StartNetBlend(const VECTOR3& shown, const VECTOR3& placed, const std::uint8_t* packed,
                          PACKING packing, bool first);
    // The shift to add to the copy's place this frame.
    VECTOR3 NetBlendShift();
    // How far beyond its position the unit reaches (a train's length).
    virtual float NearReach() const { return 0.0f; }

    // Into the world's lists; the watchers are told.
    void EnterGame();
    // The watchers told, a local unit's loss reported, out of the lists; a
    // local unit's network part goes with its loss record.
    void LeaveGame(int reason);

private:
    std::unique_ptr<UNIT_NET_OBJECT> net_;
    UNIT_NET_OBJECT* owner_ = nullptr;
    bool inGame_ = false;
    // The blend factor of the state's age, by its packing's rule.
    void UpdateBlend(std::uint32_t age);
    std::array<std::uint8_t, 9> blendPacked_{};
    PACKING blendPacking_ = PACKING::kCoarse;
    std::uint32_t blendTime_ = 0;
    VECTOR3 blendStart_{0.0f, 0.0f, 0.0f};
    VECTOR3 blendApplied_{0.0f, 0.0f, 0.0f};
};

}  // namespace AI

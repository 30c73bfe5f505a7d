#pragma once

// The session's record of one surface unit. A local unit's record sends its
// states and takes the server's number when confirmed; a copy's record
// owns the copy and hands it the states and steps the session routes here.

#include <cstdint>
#include <memory>

#include "net/session/net_objects.h"

class GAME_OBJECT;
namespace AI {

class GAME_UNIT;

class UNIT_NET_OBJECT final : public NET::OBJECT {
public:
    UNIT_NET_OBJECT(int kind, GAME_UNIT& unit);
    // A copy's record takes the copy with it.
    UNIT_NET_OBJECT(int kind, std::unique_ptr<GAME_UNIT> copy);
    ~UNIT_NET_OBJECT() override;

    GAME_UNIT* Unit() const { return unit_; }
    // The local unit goes first: its record forgets it.
    void Forget() { unit_ = nullptr; }

    void ApplyCoordinates(const std::uint8_t* state, int length) override;
    // Message 12 of a copy: its owner's hit marks (kind 0) and smoke points
    // (kind 1) for the copy's game object.
    void OnState(int kind, const std::uint8_t* data, int length) override;
    void OnConfirmed() override;
    void AdvanceTicks(int n) override;
    void StepTick() override;
    // The unit takes the event with the other object, when a game object has its number.
    void OnUnitEvent(int value, int other, int kind) override;
    // A copy's blend and nearness; a local unit's record is always near.
    void Blend() override;
    bool IsNear() override;

private:
    GAME_UNIT* unit_;
    std::unique_ptr<GAME_UNIT> copy_;
};

// The game object of a network number among the network classes' lists;
// null for none (or a number below 0).
GAME_OBJECT* GameObjectNumbered(int number);

}  // namespace AI

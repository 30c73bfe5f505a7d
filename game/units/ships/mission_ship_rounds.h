#pragma once

// The ship guns' rounds in the running mission: each round becomes a ground
// gun's shell of the mission (its record's charge, muzzle speed and sizes;
// a time-fused round lives as long as its fuse distance takes to fly), owned
// by the side's ship gunners, whose hits go to the debug log. It is
// installed only while a mission's ships sail, so the mission runtime is there.

#include <memory>

#include "units/ships/ship_guns.h"

class PROJTILE_OWNER;

namespace AI {

class MISSION_SHIP_ROUNDS final : public SHIP_ROUND_MAKER {
public:
    MISSION_SHIP_ROUNDS();
    ~MISSION_SHIP_ROUNDS();
    void MakeRound(const SHIP_ROUND& round, const VECTOR3& muzzle, const VECTOR3& velocity,
                   const VECTOR3& target, int side) override;
    int Made() const { return made_; }
    // The owner of the side's ship gunners' rounds (null: no side 0..4),
    // and whether a round's owner is it.
    PROJTILE_OWNER* Owner(int side) const;
    bool OwnsFor(const PROJTILE_OWNER* owner, int side) const;

private:
    struct OWNERS;
    std::unique_ptr<OWNERS> owners_;
    int made_ = 0;
};

}  // namespace AI

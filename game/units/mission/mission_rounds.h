#pragma once

// A ground gun's round (the 28-byte round record tank and car guns share
// with ship guns) fired as a ground shell of the running mission: its
// charge, muzzle speed and sizes, living as long as its fuse distance, or
// else the gun's range, takes to fly (at least a second). Nothing without a
// running mission, a round without muzzle speed or a direction of no length.

#include <cstdint>
#include <memory>

#include "core/maths/vector.h"

class PROJTILE_OWNER;

namespace AI {

// The owners of one kind of ground gunners' rounds, one for each side 0..4.
class SIDE_ROUND_OWNERS {
public:
    SIDE_ROUND_OWNERS();
    ~SIDE_ROUND_OWNERS();
    SIDE_ROUND_OWNERS(const SIDE_ROUND_OWNERS&) = delete;
    SIDE_ROUND_OWNERS& operator=(const SIDE_ROUND_OWNERS&) = delete;
    // The side's owner; null for a side outside 0..4.
    PROJTILE_OWNER* Of(int side) const;

private:
    struct OWNERS;
    std::unique_ptr<OWNERS> owners_;
};

// Whether the shell was fired.
bool FireMissionRound(PROJTILE_OWNER& owner, const std::uint8_t* round, float range, const VECTOR3& start,
                      const VECTOR3& direction, const VECTOR3& ownerVelocity);

}  // namespace AI

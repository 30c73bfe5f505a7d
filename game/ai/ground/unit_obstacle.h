#pragma once

// AI::UNIT_OBSTACLE: a moving unit's footprint as the ground registries
// see it (a box of half extents across and along its heading at its
// place). The unit files it when it enters the world, moves it as it moves
// and drops it when it leaves; before that it asks where its footprint
// stands clear of the filed obstacles.

#include "world/ground_units/ground_registries.h"

namespace AI {

class UNIT_OBSTACLE final : public GROUND_OBSTACLE {
public:
    UNIT_OBSTACLE(float halfAcross, float halfAlong) : half_{halfAcross, halfAlong, 0.0f} {}
    // Out of the registries.
    ~UNIT_OBSTACLE();
    UNIT_OBSTACLE(const UNIT_OBSTACLE&) = delete;
    UNIT_OBSTACLE& operator=(const UNIT_OBSTACLE&) = delete;

    // The footprint at the place, facing the direction (flattened; kept
    // when too short), refiled when filed. Its centre is the place moved by
    // the box's offset (world x and y, unturned).
    void Place(const VECTOR3& at, const VECTOR3& direction);
    // The box of the unit's model: its centre's offset from the unit's
    // place and its half extents; refiled when filed.
    void SetBox(const VECTOR3& offset, float halfAcross, float halfAlong);
    void File();
    // Taken out; nothing when not filed.
    void Drop();
    bool Filed() const { return filed_; }
    // Where the unit stands with its footprint clear of the filed
    // obstacles (its own place without registries).
    VECTOR3 FreePlace() const;

    VECTOR3 ObstacleDirection() const override { return direction_; }
    VECTOR3 ObstacleCentre() const override { return centre_; }
    VECTOR3 ObstacleHalfExtents() const override { return half_; }

private:
    VECTOR3 half_;
    VECTOR3 offset_{0.0f, 0.0f, 0.0f};
    VECTOR3 centre_{0.0f, 0.0f, 0.0f};
    VECTOR3 direction_{0.0f, 1.0f, 0.0f};
    bool filed_ = false;
};

}  // namespace AI

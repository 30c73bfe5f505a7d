#pragma once

// A plane as the computer units' ground registries (GROUND_REGISTRIES) see
// it while it stands on the ground: a ground target and an obstacle at its
// place, with the side and heading of its unit; and the plane's unit event,
// sent to the receivers of PLANE_UNIT_EVENT. The plane files itself (its
// state checks); as an air target it files its gun target.

#include <cstdint>

#include "base/events/receivers.h"
#include "world/ground_units/ground_registries.h"

namespace PLANES {

// A plane's unit event: the event type numbered program-wide, its value 4,
// the plane's and the addressee's handles.
struct PLANE_UNIT_EVENT {
    static constexpr std::intptr_t kValue = 4;
    GAME::EVENT_TYPE event;
    std::uint32_t from = 0, to = 0;
};

// Sends the unit event from a unit to another (its group, or itself).
void PostPlaneUnitEvent(std::uint32_t from, std::uint32_t to);

class PLANE_GROUND_FILING final : public GROUND_TARGET, public GROUND_OBSTACLE {
public:
    explicit PLANE_GROUND_FILING(std::uint32_t unit) : unit_(unit) {}
    // Out of both registries.
    ~PLANE_GROUND_FILING();
    PLANE_GROUND_FILING(const PLANE_GROUND_FILING&) = delete;
    PLANE_GROUND_FILING& operator=(const PLANE_GROUND_FILING&) = delete;

    // Filed (or moved) at the position; without registries only noted.
    void FileAsTarget(const VECTOR3& at);
    void FileAsObstacle(const VECTOR3& at);
    // Taken out; nothing when not filed.
    void DropTarget();
    void DropObstacle();
    bool TargetFiled() const { return target_; }
    bool ObstacleFiled() const { return obstacle_; }
    const VECTOR3& Position() const { return position_; }

    float TargetRadius() const override;
    float TargetArmour() const override { return 0.0f; }
    VECTOR3 AimPoint() const override { return position_; }
    unsigned SideBits() const override;
    int Priority() const override { return 0; }
    VECTOR3 ObstacleDirection() const override;
    VECTOR3 ObstacleCentre() const override { return position_; }
    VECTOR3 ObstacleHalfExtents() const override;

private:
    std::uint32_t unit_;
    VECTOR3 position_{0.0f, 0.0f, 0.0f};
    bool target_ = false, obstacle_ = false;
};

}  // namespace PLANES

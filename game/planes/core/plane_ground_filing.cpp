/*
 * Keeps a plane's entries in the ground registries in step with two flags of its own, and sends
 * the plane's unit event. Filing notes the position and sets the flag before it turns to the
 * registries; dropping acts only on a set flag, and the destructor drops both, so no entry
 * outlives the object. Target and obstacle share one position, so filing either moves both. Side
 * and heading are looked up by the unit's handle at each query.
 */
#include "planes/core/plane_ground_filing.h"

#include <cmath>

#include "ai/framework/unit.h"
#include "ai/framework/unit_tree.h"

namespace PLANES {

namespace {

constexpr float kTargetRadius = 8.0f;
constexpr float kHalfSpan = 6.0f;

std::int32_t& UnitEventNumber() {
    static std::int32_t number = -1;
    return number;
}

}  // namespace

void PostPlaneUnitEvent(std::uint32_t from, std::uint32_t to) {
    PLANE_UNIT_EVENT record;
    record.event.Register(&UnitEventNumber(), reinterpret_cast<void*>(PLANE_UNIT_EVENT::kValue));
    record.from = from;
    record.to = to;
    GAME::RECEIVER<PLANE_UNIT_EVENT>::Send(record);
}

PLANE_GROUND_FILING::~PLANE_GROUND_FILING() {
    DropTarget();
    DropObstacle();
}

void PLANE_GROUND_FILING::FileAsTarget(const VECTOR3& at) {
    position_ = at;
    target_ = true;
    if (GROUND_REGISTRIES* registries = GroundRegistries())
        registries->RegisterTarget(*this, at);
}

void PLANE_GROUND_FILING::FileAsObstacle(const VECTOR3& at) {
    position_ = at;
    obstacle_ = true;
    if (GROUND_REGISTRIES* registries = GroundRegistries())
        registries->InsertObstacle(*this);
}

void PLANE_GROUND_FILING::DropTarget() {
    if (!target_)
        return;
    // Cleared before the registry is called, so a second drop, such as the destructor's, returns
    // at once.
    target_ = false;
    if (GROUND_REGISTRIES* registries = GroundRegistries())
        registries->UnregisterTarget(*this);
}

void PLANE_GROUND_FILING::DropObstacle() {
    if (!obstacle_)
        return;
    obstacle_ = false;
    if (GROUND_REGISTRIES* registries = GroundRegistries())
        registries->RemoveObstacle(*this);
}

float PLANE_GROUND_FILING::TargetRadius() const {
    return kTargetRadius;
}

unsigned PLANE_GROUND_FILING::SideBits() const {
    const AI::UNITI* unit = AI::UNIT_TREE::Find(unit_);
    // Side 1 gives the bit 2. A unit that is gone or has a negative side gives 0, and a negative
    // shift is avoided.
    return unit != nullptr && unit->GetSide() >= 0 ? 1u << unit->GetSide() : 0u;
}

VECTOR3 PLANE_GROUND_FILING::ObstacleDirection() const {
    const AI::UNITI* unit = AI::UNIT_TREE::Find(unit_);
    const VECTOR3 d = unit != nullptr ? unit->GetDirection() : VECTOR3{0.0f, 1.0f, 0.0f};
    const float length = std::hypot(d.x, d.y);
    // The heading is flattened to unit length: (3, 4, 5) has the level length 5 and gives (0.6,
    // 0.8, 0). A nearly vertical one would divide by almost zero, so +y stands in.
    return length > 1e-6f ? VECTOR3{d.x / length, d.y / length, 0.0f} : VECTOR3{0.0f, 1.0f, 0.0f};
}

VECTOR3 PLANE_GROUND_FILING::ObstacleHalfExtents() const {
    return VECTOR3{kHalfSpan, kHalfSpan, 0.0f};
}

}  // namespace PLANES

// The mission's orders to planes and groups.

#include "pilots/tasks/plane_orders.h"

#include "ai/framework/ship_finder.h"
#include "ai/framework/task.h"
#include "ai/framework/unit_tree.h"
#include "ai/ground/marker_units.h"
#include "base/interfaces.h"
#include "pilots/tasks/task_units.h"
#include "planes/core/plane.h"
#include "world/terrain_world/trn_scene.h"
#include "world/terrain_world/world_tables.h"

namespace PILOTS {

// Each order here turns a mission's wish into one or more PushTaskOfKind calls and hands back a
// result code, so the caller learns at once whether the order was taken. Targets are found first
// and pushed as units; a bare map point is wrapped in a marker that lives only for the call. A
// route gives its first point to the unit itself. Only a group that took that point gets the rest,
// each pushed from a marker with the group as parameter, so a lone plane flies to the first point
// alone.
int OrderRoute(AI::UNITI& unit, std::span<const VECTOR3> points, float radius) {
    if (points.empty())
        return 1;
    AI::DUMMYUNIT first;
    first.position = points[0];
    first.radius = radius;
    const int result = unit.PushTaskOfKind(AI::kTaskKindGoto, &first);
    if (result != 0 || !IsGroupUnit(&unit))
        return result;
    for (std::size_t i = 1; i < points.size(); ++i) {
        AI::DUMMYUNIT marker;
        marker.position = points[i];
        marker.radius = radius;
        marker.PushTaskOfKind(AI::kTaskKindGoto, &unit);
    }
    return result;
}

// A group is measured from its first member but receives the order itself. The codes match those
// of a push: 1 for a group without members, 2 when no hostile plane is found.
int OrderAttackNearest(AI::UNITI& unit) {
    AI::UNITI* self = IsGroupUnit(&unit) ? unit.GetFirstMember() : &unit;
    if (self == nullptr)
        return 1;
    AI::UNITI* target =
        PLANES::FindNearestPlane(self->GetPosition(), static_cast<int>(unit.GetEnemyMask()), self);
    if (target == nullptr)
        return 2;
    return unit.PushTaskOfKind(AI::kTaskKindAttack, target);
}

namespace {

// The unit of the scene nearest the map point, or null.
AI::UNITI* SceneNear(float x, float y) {
    AI::UNITI* best = nullptr;
    float bestSq = 0.0f;
    for (const auto& scene : TERRAIN_WORLD::WorldTables().scenes) {
        // Scenes without a unit, or whose handle no longer finds one, are passed over.
        AI::UNITI* unit = scene->unitHandle != 0 ? AI::UNIT_TREE::Find(scene->unitHandle) : nullptr;
        if (unit == nullptr)
            continue;
        const VECTOR3 p = unit->GetPosition();
        const float dSq = (p.x - x) * (p.x - x) + (p.y - y) * (p.y - y);
        // Squared map distances are enough for comparing, and on a tie the earlier scene stays.
        if (best == nullptr || dSq < bestSq) {
            best = unit;
            bestSq = dSq;
        }
    }
    return best;
}

// The nearest enemy ship of the unit within the distance of the map point, or null.
AI::UNITI* EnemyShipNear(AI::UNITI& unit, float x, float y, float distance) {
    AI::SHIP_FINDER* ships = GAME::Installed<AI::SHIP_FINDER>();
    if (ships == nullptr)
        return nullptr;
    AI::UNITI* ship = ships->FindNearestShipUnit(VECTOR3{x, y, 0.0f}, unit.GetEnemyMask(), &unit);
    if (ship == nullptr)
        return nullptr;
    const VECTOR3 p = ship->GetPosition();
    // Height is left out and the edge counts: a ship 600 east and 800 north gives 360000 + 640000,
    // just within a distance of 1000.
    return (p.x - x) * (p.x - x) + (p.y - y) * (p.y - y) <= distance * distance ? ship : nullptr;
}

}  // namespace

int OrderAttackPlace(AI::UNITI& unit, float x, float y) {
    if (AI::UNITI* ship = EnemyShipNear(unit, x, y, kShipAttackReach))
        return unit.PushTaskOfKind(AI::kTaskKindAttack, ship);
    // No distance limit applies here, so the bare point below is reached only when no scene has a
    // living unit.
    if (AI::UNITI* scene = SceneNear(x, y))
        return unit.PushTaskOfKind(AI::kTaskKindAttack, scene);
    AI::DUMMYUNIT point;
    point.position = VECTOR3{x, y, 0.0f};
    point.radius = 250.0f;
    return unit.PushTaskOfKind(AI::kTaskKindAttack, &point);
}

int OrderPatrol(AI::UNITI& unit, float x, float y) {
    AI::DUMMYUNIT marker;
    marker.position = VECTOR3{x, y, 0.0f};
    marker.radius = 0.0f;
    return unit.PushTaskOfKind(AI::kTaskKindDefence, &marker);
}

}  // namespace PILOTS

// The mission's orders to planes and groups.

#include "pilots/tasks/plane_orders.h"

#include "ai/framework/task.h"
#include "ai/ground/marker_units.h"
#include "pilots/tasks/task_units.h"
#include "planes/core/plane.h"

namespace PILOTS {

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

}  // namespace PILOTS

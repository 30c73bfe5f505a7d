// The follow order's stand-in.

#include "pilots/tasks/follow_stand_in.h"

#include <cmath>

#include "pilots/pilot_numerics.h"
#include "pilots/pilot_plane.h"

namespace PILOTS {

namespace {

// The followed plane: the leader, or for a pair wingman the member before.
AI::UNITI* Followed(AI::UNITI& unit, bool pair, int& index) {
    TASK_GROUP_REF group(unit.GetGroup());
    if (group.get() == nullptr)
        return nullptr;
    // Counts up to the unit's own place. The leader, at 0, and a unit not found in the group
    // follow nobody.
    index = 0;
    while (group.get()->Member(index) != nullptr && group.get()->Member(index) != &unit) ++index;
    if (index == 0 || group.get()->Member(index) == nullptr)
        return nullptr;
    // A pair wingman at index 3 follows member 2; an ordinary one follows member 0.
    return group.get()->Member(pair ? index - 1 : 0);
}

}  // namespace

int FOLLOW_STAND_IN_FACTORY::Refuse(AI::UNITI* unit, void*) {
    if (!IsPlaneUnit(unit))
        return 2;
    int index = 0;
    return Followed(*unit, pair_, index) != nullptr ? 0 : 1;
}

void FOLLOW_STAND_IN_TASK::Update(TASK_PLANE* plane) {
    int index = 0;
    AI::UNITI* followed = Followed(plane->Unit(), pair_, index);
    TASK_PLANE_REF lead(followed);
    if (lead.get() == nullptr) {
        plane->Unit().PopTask();
        return;
    }
    const PILOT_PLANE_STATE& ls = lead.get()->Pilot().State();
    const VECTOR3 forward = SwapUpNorth(ls.nose);
    const float flat = std::hypot(forward.x, forward.y);
    // A nose pointing straight up or down has no horizontal direction; north stands in and avoids
    // a division by zero.
    const VECTOR3 ahead = flat > 0.0f ? VECTOR3{forward.x / flat, forward.y / flat, 0.0f} : VECTOR3{0, 1, 0};
    // Members fan out by twos, odd ones to the right and even ones to the left. Index 3 has rank
    // 2: 80 to the right and 120 behind; index 4 mirrors it on the left.
    const float rank = static_cast<float>(pair_ ? 1 : (index + 1) / 2);
    const float side = (pair_ || index % 2 == 1 ? 1.0f : -1.0f) * 40.0f * rank;
    const float back = 60.0f * rank;
    const VECTOR3 at{static_cast<float>(ls.position[0]) - back * ahead.x + side * ahead.y,
                     static_cast<float>(ls.position[2]) - back * ahead.y - side * ahead.x,
                     static_cast<float>(ls.position[1])};
    PILOT_PLANE& pilot = plane->Pilot();
    // A running manoeuvre keeps the controls.
    if (pilot.CurrentManeuver() != nullptr)
        return;
    const PILOT_PLANE_STATE& s = pilot.State();
    // Toward a point 3 s ahead of the place, faster while behind it; from
    // far off straight at the followed plane, cutting its turns.
    const VECTOR3 leadVelocity = SwapUpNorth(ls.velocity);
    const float px = static_cast<float>(s.position[0]), py = static_cast<float>(s.position[2]);
    const bool far = std::hypot(at.x - px, at.y - py) > 600.0f;
    const float dx = far ? static_cast<float>(ls.position[0]) - px : at.x + 3.0f * leadVelocity.x - px;
    const float dy = far ? static_cast<float>(ls.position[2]) - py : at.y + 3.0f * leadVelocity.y - py;
    // Distance still to go along the followed plane's heading, negative once ahead of the place.
    // It drives the throttle below: 50 behind adds 0.2 to the followed plane's setting.
    const float along = (at.x - px) * ahead.x + (at.y - py) * ahead.y;
    const float error = WrapAngle(std::atan2(dx, dy) - s.heading);
    const float maxBank = far ? 1.0f : 0.7f;
    pilot.AutoRoll(Clamp(1.5f * error, -maxBank, maxBank) - 0.25f * s.rollRate);
    pilot.AutoSteer(s.heading + error, 0.0f);
    // Level flight's pitch law toward the leader's height.
    const float climb = Clamp(0.005f * (at.z - static_cast<float>(s.position[1])), -0.05f, 0.05f);
    // The height correction reaches its limit of 0.05 at a difference of 10, so a large gap is
    // closed gently; the speed and rate terms damp the approach.
    pilot.AutoPitchAngle(Clamp(
        pilot.GetLevelFlightPitch() + climb - 0.01f * s.verticalSpeed - 2.0f * s.pitchRate, -0.3f, 0.5f));
    pilot.SetThrottle(Clamp(lead.get()->Pilot().Throttle() + 0.004f * along, 0.3f, 0.92f));
    // The inherited steering states are not used here.
    state = kChoose;
}

}  // namespace PILOTS

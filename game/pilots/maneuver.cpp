// The manoeuvre base, the factories' common parts and the start protocol.

#include "pilots/maneuver.h"

#include <cstdio>
#include <ostream>

#include "pilots/plane_pilot_adapter.h"
#include "planes/crew/plane_pilot.h"

namespace PILOTS {

// Connects the planes' pilot slots to the manoeuvres and starts them: each slot wraps the plane in
// an adapter for the one call and passes it to Begin, ApplyInputs, Tick or End. StartManeuver
// checks, creates and installs, in that order, and a manoeuvre finishes by deleting itself in End.
// The target readers return null unless the flag and the stored type agree.
AI::UNITI* MNVR_PARAMS::GunTarget() const {
    if (!Has(kTargetGun))
        return nullptr;
    const auto* unit = std::get_if<AI::UNITI*>(&target);
    return unit != nullptr ? *unit : nullptr;
}

// The pointer leads into this record and is valid only while the record lives and its target is
// unchanged.
const VECTOR3* MNVR_PARAMS::TargetPoint() const {
    if (!Has(kTargetPoint))
        return nullptr;
    return std::get_if<VECTOR3>(&target);
}

void PLNMNVR::Start(PLANES::PLANE& plane) {
    PLANE_PILOT_ADAPTER adapter(plane);
    Begin(adapter);
}

void PLNMNVR::ApplyControls(PLANES::PLANE& plane, const PLANES::PLN_CONTROLS& controls) {
    PLANE_PILOT_ADAPTER adapter(plane);
    ApplyInputs(adapter, controls);
}

void PLNMNVR::Update(PLANES::PLANE& plane) {
    PLANE_PILOT_ADAPTER adapter(plane);
    Tick(adapter);
}

void PLNMNVR::Finish(PLANES::PLANE& plane) {
    PLANE_PILOT_ADAPTER adapter(plane);
    End(adapter);
}

void PLNMNVR::HandBackPlayerInputs(PILOT_PLANE& plane) {
    PLANES::PLAYER_CONTROL_VALUES* player = plane.PlayerInputs();
    if (player == nullptr)
        return;
    const PILOT_PLANE_STATE& s = plane.State();
    player->throttle = plane.Throttle();
    player->yaw = s.yawInput;
    player->pitch = s.pitchInput;
    player->roll = s.rollInput;
    player->throttleLock = false;
}

// The delete must stay last, as no member may be used after it. The object therefore has to come
// from new, and an override has to see to the delete itself.
void PLNMNVR::End(PILOT_PLANE& plane) {
    HandBackPlayerInputs(plane);
    delete this;
}

// One buffer serves all titles, so a title must be used or copied before the next is asked for.
char* PLNMNVR::TitleBuffer() {
    static char buffer[kTitleSize];
    return buffer;
}

const char* PLNMNVR::GetManeuverTitle() const {
    char* buffer = TitleBuffer();
    std::snprintf(buffer, kTitleSize, "%s (%i) ", GetManeuverName(), phase);
    return buffer;
}

void MNVRFACTORY::PrintName(std::ostream& out) const {
    out << "  " << GetShortName() << HelpText() << '\n';
}

bool Airborne(const PILOT_PLANE& plane) {
    return plane.State().flightState == 1;
}

std::int32_t CheckInFlight(const PILOT_PLANE& plane) {
    if (!Airborne(plane))
        return kMnvrWrongState;
    if (plane.State().outOfAction)
        return kMnvrOutOfAction;
    return kMnvrStarted;
}

std::int32_t StartManeuver(const MNVRFACTORY& factory, PILOT_PLANE& plane, const MNVR_PARAMS& params) {
    // A refusal comes before Create, so no manoeuvre has been allocated that would need freeing.
    const std::int32_t refusal = factory.Check(plane, params);
    if (refusal != kMnvrStarted)
        return refusal;
    PLNMNVR* maneuver = factory.Create(params);
    if (maneuver == nullptr)
        return kMnvrMissingParameter;
    plane.InstallManeuver(*maneuver);
    // Only the address is compared: Begin may have deleted the manoeuvre.
    return plane.CurrentManeuver() == maneuver ? kMnvrStarted : kMnvrEndedAtOnce;
}

std::int32_t StartManeuver(const MNVRFACTORY& factory, PLANES::PLANE& plane, const MNVR_PARAMS& params) {
    PLANE_PILOT_ADAPTER adapter(plane);
    return StartManeuver(factory, adapter, params);
}

}  // namespace PILOTS

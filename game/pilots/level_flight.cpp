// Level flight: height capture and hold, heading hold, the player's inputs
// moving the targets.

#include "pilots/level_flight.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "pilots/pilot_numerics.h"
#include "pilots/plane_pilot_adapter.h"

namespace PILOTS {

namespace {
// Holds a plane on a target height H and heading Eta, where the sign of H selects the mode:
// negative means the height is still being captured, anything else is a height to hold. Begin
// fills or limits the targets, Tick turns the heading error into a roll demand and picks Capture
// or Hold, and Capture ends by storing the present altitude in H. On the player's plane
// ApplyInputs then shifts both targets, so Hold follows the stick without reading it.
constexpr float kLowAboveGround = 70.0f;

class LEVEL_FLIGHT_FACTORY final : public MNVRFACTORY {
public:
    const char* GetShortName() const override { return "levelf"; }
    const char* HelpText() const override { return " - level flight - params [H,eta]"; }
    std::int32_t Check(const PILOT_PLANE& plane, const MNVR_PARAMS&) const override {
        return CheckInFlight(plane);
    }
    PLNMNVR* Create(const MNVR_PARAMS& p) const override {
        // The heading is the record's second value (tet, flag bit 16).
        return new PM_LEVEL_FLIGHT(p.H, p.tet, p.Has(MNVR_PARAMS::kTetGiven));
    }
};

float DeadZone(float x) {
    return std::fabs(x) < 0.001f ? 0.0f : x;
}
}  // namespace

const MNVRFACTORY& LevelFlightFactory() {
    static const LEVEL_FLIGHT_FACTORY factory;
    return factory;
}

// A running manoeuvre of whatever kind is ended, not just level flight. The empty record leaves H
// at -1 and Eta unset, so the flight begins with Capture on the present heading.
std::int32_t TogglePlayerLevelFlight(PILOT_PLANE& plane) {
    if (plane.CurrentManeuver() != nullptr) {
        plane.ResetManeuver();
        return kMnvrStarted;
    }
    const int skill = plane.State().pilotState;
    if (skill < 2 || skill > 5)
        return kMnvrUnqualified;
    return StartManeuver(LevelFlightFactory(), plane, MNVR_PARAMS{});
}

std::int32_t TogglePlayerLevelFlight(PLANES::PLANE& plane) {
    PLANE_PILOT_ADAPTER adapter(plane);
    return TogglePlayerLevelFlight(adapter);
}

void PM_LEVEL_FLIGHT::Begin(PILOT_PLANE& plane) {
    const PILOT_PLANE_STATE& s = plane.State();
    if (!Airborne(plane)) {
        plane.ResetManeuver();
        return;
    }
    if (plane.AreAllEnginesStopped())
        plane.StartEngines();
    const bool player = plane.PlayerInputs() != nullptr;
    const float altitude = static_cast<float>(s.altitude);
    if (!player && H < 0.0f)
        H = altitude;
    // With altitude 1000 over ground at 0, a wish of 2000 becomes 1300 and one of 500 becomes 700;
    // over ground at 800 the lower bound is 850. The player's negative H passes through unchanged
    // for Capture.
    if (H > 0.0f) {
        // The lower bound is an altitude: 300 below, and 50 above the ground.
        const float lower = std::max(altitude - 300.0f, s.groundHeight + 50.0f);
        H = std::min(std::max(H, lower), altitude + 300.0f);
    }
    if (!EtaSet) {
        Eta = s.heading;
        EtaSet = true;
    }
    if (!player) {
        const float throttle = plane.Throttle();
        if (throttle < 0.75f)
            plane.SetThrottle(0.75f);
        else if (throttle > 1.0f)
            plane.SetThrottle(1.0f);
        plane.SetFlapStage(0);
        plane.RetractGear();
        plane.RetractDiveBrakes();
    }
    plane.InstallManeuver(*this);
}

void PM_LEVEL_FLIGHT::Tick(PILOT_PLANE& plane) {
    if (!Airborne(plane)) {
        plane.ResetManeuver();
        return;
    }
    // ApplyInputs does not wrap Eta, so the difference is wrapped here: heading 350 and Eta 10
    // degrees give -340, which wraps to 20. The limit caps the roll demand that follows.
    const float error = Clamp(WrapAngle(Eta - plane.State().heading), -20.0f * kDegree, 20.0f * kDegree);
    if (H < 0.0f)
        Capture(plane, error);
    else
        Hold(plane, error);
}

void PM_LEVEL_FLIGHT::Capture(PILOT_PLANE& plane, float L) {
    const PILOT_PLANE_STATE& s = plane.State();
    plane.AutoRoll(L - 0.2f * s.bank);
    plane.AutoRudder();
    float p = plane.GetLevelFlightPitch() - 0.01f * s.verticalSpeed - 2.0f * s.pitchRate -
              0.08f * s.pitchAcceleration;
    p = Clamp(p, -0.31415927f, 0.5235988f);
    if (plane.PlayerInputs() == nullptr && s.heightAboveGround < kLowAboveGround)
        p += 5.0f * kDegree;
    if (s.stallWarning1)
        p *= 0.6f;
    plane.AutoPitchAngle(p);
    if (std::fabs(s.verticalSpeed) < 1.5f && std::fabs(s.normalAcceleration) < 2.0f)
        H = static_cast<float>(s.altitude);
}

void PM_LEVEL_FLIGHT::Hold(PILOT_PLANE& plane, float L) {
    const PILOT_PLANE_STATE& s = plane.State();
    const bool computer = plane.PlayerInputs() == nullptr;
    // Beyond 5 degrees the gain is high: a full 20 degree error with no rates asks for 30 degrees.
    // Closer in, the gain drops and part of the present bank is subtracted, which damps the
    // roll-out.
    const float bank = std::fabs(L) > 5.0f * kDegree
                           ? 1.5f * L - s.yawRate - s.rollRate
                           : 0.5f * L - 0.1f * s.bank - 0.5f * s.yawRate - 0.5f * s.rollRate;
    plane.AutoRoll(bank);
    plane.AutoSteer(Eta - 0.5f * (L + s.yawRate), 0.0f);
    const float E = H - static_cast<float>(s.altitude);
    const float level = plane.GetLevelFlightPitch();
    // Low flight raises H in steps of 10: at E = 0 a raise makes E 10, this test fails, and no
    // further raise comes until the plane has climbed to within 5 of the target.
    const bool low = computer && s.heightAboveGround < kLowAboveGround && E < 5.0f;
    if (std::fabs(E) > 30.0f) {
        const float R = Clamp(E * 0.001f, -15.0f * kDegree, 15.0f * kDegree);
        const float skill = static_cast<float>(s.pilotState);
        // For pilotState 2, E = 100 and a level pitch of 0 this gives 7 degrees plus 0.1 rad (5.7
        // degrees), which the top of 10.6 degrees then cuts.
        float V = level + (9.0f - skill) * kDegree * Sign(E) + R;
        // Climb pitch fades with airspeed: the factor is 1 at twice the stall speed, 0.5 at one
        // and a half times and about zero at the stall. The stallSpeed test also keeps the
        // division from a zero.
        if (E > 0.0f && s.indicatedAirspeed < 2.0f * s.stallSpeed && s.stallSpeed > 0.0f)
            V *= std::max((s.indicatedAirspeed - s.stallSpeed) / s.stallSpeed, -0.001f);
        float top = (13.0f - 1.2f * skill) * kDegree;
        if (s.carriedLoads[0] >= 1 || s.carriedLoads[1] >= 1)
            top *= 0.75f;
        const float bottom = -(15.0f - 0.5f * skill) * kDegree;
        V = Clamp(V, bottom, top);
        if (std::fabs(E) < 100.0f)
            V -= 0.01f * s.normalAcceleration + 0.005f * s.verticalSpeed + 0.05f * s.pitchAcceleration +
                 0.75f * s.pitchRate;
        if (low) {
            H += 10.0f;
            V += 5.0f * kDegree;
        }
        if (s.stallWarning2) {
            V -= 1.0f * kDegree;
            if (s.stallWarning1)
                V -= 2.0f * kDegree;
        }
        V = Clamp(V, bottom, top);
        plane.AutoPitchAngle(V - 0.001f * s.verticalSpeed - 0.5f * s.pitchRate - 0.02f * s.pitchAcceleration);
    } else if (std::fabs(s.normalAcceleration) > 3.0f) {
        const float p = level - (0.005f * s.verticalSpeed + 0.05f * s.pitchAcceleration +
                                 0.75f * s.pitchRate + 0.01f * s.normalAcceleration);
        plane.AutoPitchAngle(Clamp(p, -12.0f * kDegree, 12.0f * kDegree));
    } else {
        if (low)
            H += 10.0f;
        plane.AutoAltitude(H);
    }
}

void PM_LEVEL_FLIGHT::ApplyInputs(PILOT_PLANE& plane, const PLANES::PLN_CONTROLS& controls) {
    if (!controls.input || H < 0.0f)
        return;
    const PILOT_PLANE_STATE& s = plane.State();
    const float yaw = DeadZone(controls.yaw - s.yawInput);
    const float pitch = DeadZone(controls.pitch - s.pitchInput);
    const float roll = DeadZone(controls.roll - s.rollInput);
    if (yaw != 0.0f || roll != 0.0f) {
        EtaSet = true;
        // One unit of yaw turns Eta by 0.1 degree per call, one of roll by 0.5.
        Eta += 0.0017453292f * yaw + 0.008726646f * roll;
    }
    // The floor of 10 also keeps H from going negative, which would send Tick back to Capture.
    H = std::max(H + 2.0f * pitch, 10.0f);
    if (controls.throttle > 1.0f)
        plane.SetFullThrottle();
    else
        plane.SetThrottle(controls.throttle);
}

const char* PM_LEVEL_FLIGHT::GetManeuverTitle() const {
    char* buffer = TitleBuffer();
    std::snprintf(buffer, kTitleSize, "%s (%i), H=%6.1f, Eta=%6.1f  ", GetManeuverName(), phase,
                  static_cast<double>(H), static_cast<double>(Eta) * 57.29577951308232);
    return buffer;
}

}  // namespace PILOTS

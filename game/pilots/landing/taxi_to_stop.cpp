// Taxiing from the runway to the parking spot.

#include "pilots/landing/taxi_to_stop.h"

#include <algorithm>
#include <cmath>

#include "pilots/landing/airfield_view.h"
#include "pilots/pilot_numerics.h"
#include "world/terrain_world/airfields.h"

namespace PILOTS {

namespace {
// Drives a landed plane back along the runway, off it and to its stopping place, then shuts the
// engines down. Begin derives the runway end, an entry point and the stop point; Tick picks one of
// them by phase, reduces it to a horizontal direction and distance, and steers with yaw, lever and
// uneven throttles. Several phases fall through to the next on purpose, so that the new phase
// already commands the controls in the frame of the change.
class TAXI2STOP_FACTORY final : public MNVRFACTORY {
public:
    const char* GetShortName() const override { return "taxi2s"; }
    const char* HelpText() const override { return " - taxi 2 stop"; }
    std::int32_t Check(const PILOT_PLANE& plane, const MNVR_PARAMS&) const override {
        const PILOT_PLANE_STATE& s = plane.State();
        // A plane already standing is refused here. Begin is looser and accepts states 0 to 2.
        if (s.flightState != 0 || s.groundSpeed < 0.1f)
            return kMnvrWrongState;
        const TERRAIN_WORLD::AIRFIELD* airfield = plane.Airfield();
        if (airfield == nullptr || IsDeck(*airfield))
            return kMnvrUnqualified;
        return kMnvrStarted;
    }
    PLNMNVR* Create(const MNVR_PARAMS&) const override { return new PM_TAXI2STOP(); }
};

// Flaps up a stage when more than one is set or the type has only one.
void FlapRule(PILOT_PLANE& plane) {
    const PILOT_PLANE_STATE& s = plane.State();
    if ((s.flapStageCount > 0 && plane.FlapStage() > 1) || s.flapStageCount == 1)
        plane.RetractFlaps();
}

// a.x b.y - a.y b.x over the horizontal components (flight x and z).
float Cross2(const VECTOR3& a, const VECTOR3& b) {
    return a.x * b.z - a.z * b.x;
}
float Dot2(const VECTOR3& a, const VECTOR3& b) {
    return a.x * b.x + a.z * b.z;
}
}  // namespace

const MNVRFACTORY& Taxi2StopFactory() {
    static const TAXI2STOP_FACTORY factory;
    return factory;
}

// Both candidates are square to the runway and a tie takes the first. A runway along (0, 1) gives
// (1, 0, 0), and one along (1, 0) gives (0, 0, 1).
VECTOR3 StopDirectionWithoutSpot(float dx, float dy) {
    // The exchanged vector (dy, dx) decides between the two perpendiculars.
    return dy * dy - dx * dx >= 0.0f ? VECTOR3{dy, 0.0f, -dx} : VECTOR3{-dy, 0.0f, dx};
}

// Adds d on one side and takes it off the other, so the sum stays the same. With t 0.8 and d 0.1,
// two engines get 0.9 and 0.7. Three keep the middle one at t, and four alternate. With one engine
// or none d is dropped.
void SetThrottlesBySide(PILOT_PLANE& plane, float t, float d) {
    const int engines = plane.State().engineCount;
    if (engines <= 1) {
        plane.SetThrottle(t);
        return;
    }
    switch (engines) {
        case 3:
            plane.SetEngineThrottleAt(t + d, 0);
            plane.SetEngineThrottleAt(t, 1);
            plane.SetEngineThrottleAt(t - d, 2);
            return;
        case 4:
            plane.SetEngineThrottleAt(t + d, 0);
            plane.SetEngineThrottleAt(t - d, 1);
            plane.SetEngineThrottleAt(t + d, 2);
            plane.SetEngineThrottleAt(t - d, 3);
            return;
        default:
            plane.SetEngineThrottleAt(t + d, 0);
            plane.SetEngineThrottleAt(t - d, 1);
            return;
    }
}

// The arguments come in the opposite order to SetThrottlesBySide: difference first, then the
// common throttle. Outside realistic mode a difference of 0.25 shrinks to 0.1.
void SetDifferentialThrottle(PILOT_PLANE& plane, float d, float t) {
    SetThrottlesBySide(plane, t, plane.State().realistic ? d : 0.4f * d);
}

void PM_TAXI2STOP::Begin(PILOT_PLANE& plane) {
    const PILOT_PLANE_STATE& s = plane.State();
    const TERRAIN_WORLD::AIRFIELD* airfield = plane.Airfield();
    if (s.flightState >= 3 || airfield == nullptr) {
        plane.ResetManeuver();
        return;
    }
    const int ps = s.pilotState;
    const AIRFIELD_VIEW field = ViewAirfield(*airfield);
    backDir = VECTOR3{-field.dx, 0.0f, -field.dy};
    runwayHalfWidth = 0.5f * field.width;
    // Without an assigned spot the plane stops short of the general parking point, by 9 for pilot
    // state 2.
    if (s.parkingSpot < 0) {
        spotDir = StopDirectionWithoutSpot(field.dx, field.dy);
        stopPoint = Minus(field.parking, Times(spotDir, 2.0f * static_cast<float>(ps) + 5.0f));
    } else {
        SpotInFlightFrame(*airfield, s.parkingSpot, stopPoint, spotDir);
    }
    // Set back along both directions, by 24 and 20 for pilot state 2, so a plane moving along
    // backDir reaches it before drawing level with the stop point and has room to turn in.
    entryPoint = Minus(Minus(stopPoint, Times(spotDir, 4.0f * static_cast<float>(ps) + 16.0f)),
                       Times(backDir, 3.0f * static_cast<float>(ps) + 14.0f));
    // Which side of backDir the spot direction points to; it settles the sense of the turns in
    // Tick.
    spotSide = backDir.z * spotDir.x - spotDir.z * backDir.x > 0.0f;
    turnDir = 0;
    runwayEnd = field.runwayEnd;
    plane.SetThrottle(0.2f);
    yawDamping = ps <= 1 ? 1.5f : (ps == 2 ? 1.8f : 2.5f);
    plane.ResetUnheldInputs();
    stopFrames = 0;
    if (plane.IsEngineStopped())
        plane.StartEngines();
    phase = 0;
    plane.InstallManeuver(*this);
}

void PM_TAXI2STOP::Tick(PILOT_PLANE& plane) {
    const PILOT_PLANE_STATE& s = plane.State();
    const TERRAIN_WORLD::AIRFIELD* airfield = plane.Airfield();
    const float gs = s.groundSpeed;
    if (s.flightState >= 3 || (s.figureA < 0.2f * s.figureB && gs < 0.1f) || airfield == nullptr) {
        plane.ResetManeuver();
        return;
    }
    // Off the ground, as after a bounce, the plane is merely kept calm; the phase is held and
    // resumes once the state is 0 again.
    if (s.flightState != 0) {
        plane.ResetUnheldInputs();
        plane.FilterPitchInput(Clamp(-0.002f * s.verticalSpeed, -0.1f, 0.25f));
        plane.SetThrottle(s.stalled ? 0.35f : 0.1f);
        return;
    }
    // Chosen once per frame. A phase reached by falling through still works with the direction
    // measured for the phase before it.
    const VECTOR3& target =
        (phase == 0 || phase == 3) ? runwayEnd : (phase >= 4 && phase <= 6 ? entryPoint : stopPoint);
    VECTOR3 t = FromPlane(plane, target);
    t.y = 0.0f;
    const float dist = std::sqrt(t.x * t.x + t.z * t.z);
    if (dist > 3000.0f) {
        plane.ResetManeuver();
        return;
    }
    // From here t is a unit vector and dist holds the length, so products with t act as sines and
    // cosines. Within a distance of 1 it stays unscaled, which avoids dividing by almost nothing.
    if (dist > 1.0f)
        t = Times(t, 1.0f / dist);
    const bool hard = OverRunway(*airfield, s.position) && s.terrainClass == 4;
    // Pilot state 2 uses 0.7 of the ground speed limit, taken from the second entry on the runway.
    const float vmax = (0.8f - 0.05f * static_cast<float>(s.pilotState)) * s.groundSpeedLimits[hard ? 1 : 0];
    VECTOR3 h{s.nose.x, 0.0f, s.nose.z};
    const float hl = std::sqrt(h.x * h.x + h.z * h.z);
    if (hl > 0.00001f)
        h = Times(h, 1.0f / hl);
    const float yr = s.yawRate;
    const float awaySign = spotSide ? -1.0f : 1.0f;  // +1 when the spot side is clear
    const float towardSign = -awaySign;
    switch (phase) {
        case 0: {
            if (plane.IsEngineStopped())
                plane.StartEngines();
            plane.SetThrottle(0.1f);
            plane.SetLeverPosition(1.0f);
            plane.ResetUnheldInputs();
            // Zero when the plane runs 0.4 of the half width beside the centre line: 10 on a
            // runway 50 wide. Starting from one side leaves more width for turning round.
            const float lat = dist * Cross2(t, backDir) + awaySign * 0.4f * runwayHalfWidth;
            const float c = h.z * backDir.x - h.x * backDir.z;
            plane.FilterYawInput(4.0f * (2.0f * c - yr) - 0.1f * lat);
            if (gs < 5.0f) {
                phase = 1;
                plane.SetThrottle(0.85f);
                plane.AutoTrimWhenSteady();
                // Runs phase 1 in the same frame with a freshly measured target. As phase is
                // already 1, this branch cannot be entered again and the recursion ends there.
                Tick(plane);
            }
            return;
        }
        case 1:
            // Within about 37 degrees of the target direction the turn is not needed.
            if (Dot2(h, t) > 0.8f) {
                phase = 3;
                plane.SetThrottle(0.55f);
                return;
            }
            plane.SetLeverPosition((gs - 4.0f) * 0.8f);
            // The sense of the turn is fixed once here, so it cannot flip halfway round.
            turnDir = t.z * backDir.x - t.x * backDir.z < 0.0f ? -1 : 1;
            phase = 2;
            [[fallthrough]];
        case 2:
            // The lever demand grows with the speed above the wanted one and is zero or less below
            // it; the other phases use the same pattern.
            plane.SetLeverPosition((gs - std::max(0.6f * vmax, 4.0f)) * 0.8f);
            plane.FilterYawInput(static_cast<float>(turnDir) - yawDamping * yr);
            SetDifferentialThrottle(plane, 0.25f * static_cast<float>(turnDir) - yr, 0.8f);
            if (Dot2(h, t) > 0.5f) {
                phase = 3;
                plane.SetThrottle(0.55f);
            }
            return;
        case 3: {
            // The product is the sideways distance from the line through the runway end, and it
            // must grow larger on the hard runway before the plane heads for the entry point.
            if (std::fabs(dist * Cross2(t, backDir)) > (hard ? 120.0f : 35.0f))
                phase = 4;
            // The yaw demand fades as the nose comes square to backDir, with awaySign choosing to
            // which side it turns.
            const float e = awaySign * Dot2(h, backDir);
            const float k = std::fabs(e) > 0.6f ? 1.2f : yawDamping;
            plane.FilterYawInput(8.0f * (2.0f * e - k * yr));
            plane.SetLeverPosition((gs - std::max(0.5f * vmax, 3.0f)) * 0.8f);
            return;
        }
        case 4: {
            const float c = h.z * t.x - h.x * t.z;
            plane.SetLeverPosition(std::fabs(c) + (gs - 2.0f) * 0.8f);
            const float k = std::fabs(c) > 0.6f ? 1.2f : yawDamping;
            plane.FilterYawInput(16.0f * (2.0f * c - k * yr));
            SetDifferentialThrottle(plane, 0.5f * (c - yr), 0.8f);
            // Already near the entry point, the plane skips the straight run and starts the final
            // turn.
            if (dist < 50.0f) {
                phase = 7;
                plane.SetLeverPosition(1.0f);
                plane.ResetUnheldInputs();
            } else if (std::fabs(c) < 0.02f) {
                phase = 5;
                plane.SetThrottle(0.4f);
            }
            return;
        }
        case 5: {
            const float c = h.z * t.x - h.x * t.z;
            plane.SetLeverPosition((gs - vmax) * 0.6f);
            plane.FilterYawInput(16.0f * (c - 0.5f * yr));
            // The direction test catches a point that has been passed, which distance alone would
            // miss.
            if (dist < 20.0f || Dot2(h, t) < 0.1f) {
                phase = 7;
                plane.SetLeverPosition(1.0f);
                plane.ResetUnheldInputs();
                plane.SetThrottle(0.45f);
                if (s.flapStageCount > 0 && plane.FlapStage() > 1)
                    plane.RetractFlaps();
                return;
            }
            if (dist > 80.0f)
                return;
            phase = 6;
            [[fallthrough]];
        }
        case 6: {
            const float c = h.z * t.x - h.x * t.z;
            // The wanted speed falls with distance: 5 at 60 and 3 at 20, if 0.9 of vmax allows it.
            plane.SetLeverPosition((gs - std::min(0.9f * vmax, 0.05f * dist + 2.0f)) * 0.8f);
            plane.FilterYawInput(16.0f * c);
            if (!(dist < 10.0f || Dot2(h, t) < 0.1f))
                return;
            phase = 7;
            plane.SetLeverPosition(1.0f);
            plane.ResetUnheldInputs();
            plane.SetThrottle(0.33f);
            FlapRule(plane);
            [[fallthrough]];
        }
        case 7:
            plane.SetLeverPosition((gs - 0.5f) * 0.8f);
            plane.FilterYawInput(towardSign - 0.5f * yr);
            SetDifferentialThrottle(plane, 0.25f * towardSign, 0.6f);
            // The turn lasts until the nose is at least about 66 degrees off the runway line. If
            // the plane has stopped turning, 0.5 throttle on the engines replaces the uneven
            // setting to get it moving.
            if (std::fabs(Dot3(backDir, s.nose)) >= 0.4f) {
                if (std::fabs(yr) < 0.01f)
                    plane.SetThrottle(0.5f);
                return;
            }
            phase = 8;
            FlapRule(plane);
            plane.SetThrottle(0.33f);
            [[fallthrough]];
        case 8: {
            plane.SetLeverPosition((gs - 1.0f) * 0.8f);
            const float c = s.nose.z * t.x - s.nose.x * t.z;
            const float k = std::fabs(c) > 0.5f ? 1.2f : yawDamping;
            plane.FilterYawInput(32.0f * (c - k * yr - 0.25f * s.yawAcceleration));
            // Closeness, a nose on the target or a turn carried too far each end the alignment, so
            // it cannot go on for ever.
            if (dist < 5.0f || Dot2(s.nose, t) > 0.9f || std::fabs(Dot3(backDir, s.nose)) > 0.8f) {
                phase = 9;
                plane.ResetUnheldInputs();
                FlapRule(plane);
            }
            return;
        }
        case 9: {
            const float a = Dot2(t, s.nose);
            const float c = t.x * s.nose.z - t.z * s.nose.x;
            const float m = towardSign * Dot3(backDir, s.nose);
            plane.FilterYawInput(6.0f * (c + m - yr));
            plane.SetLeverPosition((gs - 1.5f) * 0.8f);
            // Blocks the shutdown while the plane is still over the runway, whatever the distance.
            if (OverRunway(*airfield, s.position))
                return;
            // Stops when the point is no longer well ahead, is within 4, or is further off than
            // expected: 52 for pilot state 2.
            if (!(a <= 0.5f || dist <= 4.0f || dist >= 6.0f * static_cast<float>(s.pilotState) + 40.0f))
                return;
            phase = 10;
            plane.SetThrottle(0.1f);
            stopFrames = 0;
            plane.RestEngineRunParts();
            [[fallthrough]];
        }
        default:
            plane.SetLeverPosition(1.0f);
            ++stopFrames;
            // The equality makes the shutdown happen once, on frame 250; the manoeuvre stays in
            // charge with the lever at 1 until frame 751 and then releases the plane.
            if (stopFrames == 250)
                plane.StopEngines();
            if (stopFrames > 750)
                plane.ResetManeuver();
            return;
    }
}

}  // namespace PILOTS

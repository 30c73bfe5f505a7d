// The upward and downward spirals.

#include "pilots/spirals.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "pilots/flight_path.h"
#include "pilots/maneuver_registry.h"

namespace PILOTS {

namespace {

// Bank angles in radians, indexed by class: 30, 27, 24, 20, 18 and 15 degrees for the climb. The
// descent below uses 40, 35 and 30, then 20 for the rest.
constexpr float kUpBank[6] = {0.52359879f, 0.47123891f, 0.41887903f, 0.34906584f, 0.31415927f, 0.26179940f};
constexpr float kDownBank[6] = {0.69813168f, 0.61086524f, 0.52359879f, 0.34906584f, 0.34906584f, 0.34906584f};
constexpr float kRadToDeg = 57.29578f;

// Keeps the table index in range: class 9 reads entry 5 and class -1 reads entry 0.
int SpiralClass(int planeClass) {
    return std::clamp(planeClass, 0, 5);
}

// The vertical speed a class is expected to reach, before Climb scales it for speed, load and
// fuel.
float ClimbBase(int planeClass) {
    if (planeClass <= 0)
        return 16.0f;
    if (planeClass == 1)
        return 13.0f;
    return planeClass <= 3 ? 9.0f : 7.0f;
}

bool CarriesOrdnance(const PILOT_PLANE_STATE& s) {
    return s.carriedLoads[0] > 0 || s.carriedLoads[1] > 0;
}

}  // namespace

float UpwardSpiralBank(int planeClass) {
    return kUpBank[SpiralClass(planeClass)];
}

float DownwardSpiralBank(int planeClass) {
    return kDownBank[SpiralClass(planeClass)];
}

void PM_UPWARDSPIRAL::Begin(PILOT_PLANE& plane) {
    const PILOT_PLANE_STATE& s = plane.State();
    // Until now target held only the height change; from here on it is an altitude. Begin must
    // therefore run once per object, as a second call would add the altitude again.
    target += static_cast<float>(s.altitude);
    throttleLevel = s.engineKind == 2 ? 3.91f : 0.91f;
    plane.SetThrottle(throttleLevel);
    phase = 0;
    plane.AutoTrim();
}

// Phase 0 levels the plane and waits for speed, 1 rolls into the turn, 2 climbs, 3 rolls out and
// the default case hands the plane back.
void PM_UPWARDSPIRAL::Tick(PILOT_PLANE& plane) {
    const PILOT_PLANE_STATE& s = plane.State();
    const float b = UpwardSpiralBank(s.planeClass);
    switch (phase) {
        case 0:
            plane.DampYaw();
            plane.AutoRoll(0.0f);
            plane.AutoPitchAngle(0.0f);
            if (s.trueAirspeed > 1.6f * s.stallSpeed && std::fabs(s.bank) < 0.08726646f)
                ++phase;
            return;
        case 1:
            plane.AutoRoll(b);
            plane.AutoPitchAngle(0.0872664f);
            plane.AutoRudder();
            // Only a positive bank counts, and 65 percent is enough: with b at 30 degrees the
            // climb starts beyond 19.5.
            if (std::fabs(s.bank) > 0.65f * b && s.bank > 0.0f)
                ++phase;
            return;
        case 2:
            Climb(plane, b);
            return;
        case 3:
            plane.AutoRoll(0.0f);
            // The aim is 3 degrees nose up, lowered by any climb, pitch rate or normal
            // acceleration left over, which damps the change out of the turn.
            plane.AutoPitchAngle(0.05235988f - 0.005f * s.verticalSpeed - 0.5f * s.pitchRate -
                                 0.001f * s.normalAcceleration);
            plane.AutoRudder();
            if (std::fabs(s.bank) <= 0.17453292f)
                ++phase;
            return;
        default:
            plane.SetThrottle(throttleLevel - 0.07f);
            plane.ResetUnheldInputs();
            plane.AutoTrim();
            plane.ResetManeuver();
            return;
    }
}

// Each step works out a climb rate A the plane should manage, then trades bank, load and throttle
// against the climb it really has.
void PM_UPWARDSPIRAL::Climb(PILOT_PLANE& plane, float b) {
    const PILOT_PLANE_STATE& s = plane.State();
    // A stall speed of zero gives a factor of zero instead of a division by zero.
    const float recip = s.stallSpeed > 0.0f ? 1.0f / s.stallSpeed : 0.0f;
    const bool carries = CarriesOrdnance(s);
    const bool loaded = carries || s.hasUsableOrdnance;
    // At 1.8 times the stall speed k is 1.17, or about 1.04 with ordnance carried, so a loaded
    // plane is pulled up less.
    const float k = std::min((carries ? 0.58f : 0.65f) * s.indicatedAirspeed * recip, 1.8f);
    float t = k - 0.8f - 0.4f * s.pitch - 2.0f * s.pitchRate - 0.02f * s.pitchAcceleration;
    if (s.engineKind == 2)
        t -= 0.03f;
    if (s.pitch > 0.43633232f)
        t -= 0.1f * (s.pitch - 0.43633232f);
    // The angle of attack term is kept between -0.2 and 0.05, so through -0.5 * u it can add at
    // most 0.1 to the load or take away 0.025.
    float u = std::max(s.leftAngleOfAttack + s.rightAngleOfAttack - s.criticalAngleOfAttack, -0.2f);
    u = std::min(u, 0.05f);
    // The factor is 1 at 1.8 times the stall speed and 0.7 at 1.5 times, so a class 0 plane there
    // aims for 16 * 0.7 = 11.2.
    const float w = std::clamp((s.indicatedAirspeed - 1.8f * s.stallSpeed) * recip + 1.0f, 0.5f, 1.2f);
    float A = ClimbBase(s.planeClass) * w;
    if (loaded)
        A *= std::min(std::max(1.0f - 2.0f * s.fuelMassFraction, 0.4f), 0.9f);
    const float climb = s.verticalSpeed;
    const float E = std::min((A - climb) * 0.01f, 0.01f) + t - 0.5f * u;
    // A poor climb flattens the turn: with A = 16 a climb of 7 gives half the bank, 10 gives 0.8,
    // 14 gives 0.9 and 15 the full bank.
    float H = climb < 0.5f * A ? 0.5f : climb < 0.7f * A ? 0.8f : climb < 0.9f * A ? 0.9f : 1.0f;
    if (carries)
        H *= 0.75f;
    plane.AutoRoll(b * H);
    // For a bank of 30 degrees the base load is -0.5 + 1.6 = 1.1, and E can raise it by 0.4 at
    // most.
    plane.PullToLoad((b * kRadToDeg - 45.0f) * 0.03333333f + 1.6f + std::min(E, 0.4f), true);
    plane.AutoRudder();
    // Class 2 stops at 7000 even when the target is higher. Looking two climb units ahead, a climb
    // of 10 starts the roll-out 20 below the limit.
    const float ceiling = std::min(target, 7500.0f - 250.0f * static_cast<float>(s.planeClass));
    if (static_cast<float>(s.altitude) + 2.0f * climb > ceiling) {
        phase = 3;
        plane.SetThrottle(throttleLevel - 0.08f);
        plane.AutoTrim();
        return;
    }
    // Between 0.7 and 0.9 of A the throttle is left alone, so it does not flip back and forth.
    // Groups of more than two get smaller changes around throttleLevel.
    if (s.groupSize > 2) {
        if (climb < 0.7f * A)
            plane.SetThrottle(throttleLevel + 0.05f);
        else if (climb > 0.9f * A)
            plane.SetThrottle(throttleLevel - 0.03f);
    } else {
        if (climb < 0.7f * A)
            plane.SetThrottle(1.0f);
        else if (climb > 0.9f * A)
            plane.SetThrottle(throttleLevel);
    }
}

const char* PM_UPWARDSPIRAL::GetManeuverTitle() const {
    char* buffer = TitleBuffer();
    std::snprintf(buffer, kTitleSize, "%s (%i, H=%5.0f) ", GetManeuverName(), phase,
                  static_cast<double>(target));
    return buffer;
}

void PM_DOWNWARDSPIRAL::Begin(PILOT_PLANE& plane) {
    // target starts out as a negative height change, so adding the altitude gives the height to
    // descend to. As in the climb, this may happen only once.
    target += static_cast<float>(plane.State().altitude);
    plane.SetThrottle(0.1f);
    phase = 0;
}

void PM_DOWNWARDSPIRAL::Tick(PILOT_PLANE& plane) {
    // The ground ahead ends the descent: ground avoidance takes over.
    if (!IsFlightPathClear(plane, nullptr)) {
        // The return skips the spiral's own commands for this step, even when no such maneuver is
        // registered.
        if (const MNVRFACTORY* avoid = ManeuverRegistry().Find("avoidg"))
            StartManeuver(*avoid, plane, MNVR_PARAMS{});
        return;
    }
    const PILOT_PLANE_STATE& s = plane.State();
    const float b = DownwardSpiralBank(s.planeClass);
    switch (phase) {
        case 0:
            plane.SetThrottle(0.5f);
            plane.AutoRudder();
            plane.AutoRoll(0.0f);
            plane.AutoPitchAngle(0.0f);
            if (s.indicatedAirspeed > s.stallSpeed)
                ++phase;
            return;
        case 1:
            plane.SetThrottle(0.1f);
            plane.AutoRoll(b);
            plane.AutoRudder();
            plane.AutoPitchAngle(0.0f);
            if (std::fabs(s.bank) > 0.65f * b)
                ++phase;
            return;
        case 2:
            plane.AutoRoll(b);
            plane.AutoRudder();
            plane.PullToLoad((b * kRadToDeg - 45.0f) * 0.02f + 1.4f, true);
            // Vertical speed is negative here, so the roll-out starts early: with a target of 800
            // and -15 it begins below 830.
            if (static_cast<float>(s.altitude) + 2.0f * s.verticalSpeed < target)
                ++phase;
            return;
        case 3:
            plane.SetThrottle(0.75f);
            plane.AutoRoll(0.0f);
            plane.AutoPitchAngle(0.05235988f);
            plane.DampYaw();
            // Bank and pitch together must be under 15 degrees, and the pitch aim already uses 3
            // of them.
            if (std::fabs(s.bank) + std::fabs(s.pitch) < 0.2617994f)
                ++phase;
            return;
        default:
            plane.ResetUnheldInputs();
            plane.ResetManeuver();
            return;
    }
}

}  // namespace PILOTS

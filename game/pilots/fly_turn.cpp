// The level turn by a route angle and the full circle.

#include "pilots/fly_turn.h"

#include <algorithm>
#include <cmath>

#include "pilots/pilot_numerics.h"

namespace PILOTS {

namespace {

class FLY_TURN_FACTORY final : public MNVRFACTORY {
public:
    const char* GetShortName() const override { return "turn"; }
    const char* HelpText() const override { return " - fly turn - params [classic,wep,tet,radius,routeang]"; }
    // Refuses the order with kMnvrWrongState unless the plane is airborne. Begin tests the same
    // condition again before it touches the controls.
    std::int32_t Check(const PILOT_PLANE& plane, const MNVR_PARAMS&) const override {
        return Airborne(plane) ? kMnvrStarted : kMnvrWrongState;
    }
    PLNMNVR* Create(const MNVR_PARAMS& p) const override {
        return new PM_FLY_TURN(p.routeang, p.radius, p.Has(MNVR_PARAMS::kEmergencyPower),
                               p.Has(MNVR_PARAMS::kClassic));
    }
};

class FLY_TURN_FULL_FACTORY final : public MNVRFACTORY {
public:
    const char* GetShortName() const override { return "fturn"; }
    const char* HelpText() const override { return " - fly turn full - params [classic,gam,speed]"; }
    std::int32_t Check(const PILOT_PLANE& plane, const MNVR_PARAMS&) const override {
        return Airborne(plane) ? kMnvrStarted : kMnvrWrongState;
    }
    PLNMNVR* Create(const MNVR_PARAMS& p) const override {
        return new PM_FLY_TURN_FULL(p.gam, p.speed, p.Has(MNVR_PARAMS::kClassic));
    }
};

// 1 / cos(bank), 10 where the cosine is at most 0.1.
float InverseCos(float bank) {
    // The result scales a pitch for the lift lost in a bank: 2 at 60 degrees. The limit of 10 sets
    // in near 84 degrees and avoids a division by zero at 90. Past 90 degrees the result turns
    // negative, -2 at 120.
    const float c = std::cos(bank);
    return std::fabs(c) <= 0.1f ? 10.0f : 1.0f / c;
}

// True means the manoeuvre has just been given up, because the plane is no longer airborne or the
// step count has passed the deadline. The caller must then return at once without steering.
bool TickGuard(PILOT_PLANE& plane, std::uint32_t deadline) {
    if (Airborne(plane) && plane.State().stepCount <= deadline)
        return false;
    plane.ResetManeuver();
    return true;
}

// Both turns end alike: cruise throttle, the free inputs cleared.
void EndTurn(PILOT_PLANE& plane) {
    plane.SetThrottle(0.82f);
    plane.ResetUnheldInputs();
}
}  // namespace

const MNVRFACTORY& FlyTurnFactory() {
    // Made at the first call and kept until the program ends, so the returned reference stays
    // valid for callers that store it.
    static const FLY_TURN_FACTORY factory;
    return factory;
}

const MNVRFACTORY& FlyTurnFullFactory() {
    static const FLY_TURN_FULL_FACTORY factory;
    return factory;
}

// The sign of r is dropped, so the side of the turn comes from the angle alone. A radius of 0
// becomes 200, and the angle is limited to one full circle either way.
PM_FLY_TURN::PM_FLY_TURN(float angle, float r, bool fullPower, bool classicForm)
    : radius(Clamp(std::fabs(r), 200.0f, 1000.0f)),
      routeAngle(Clamp(angle, -2.0f * kPi, 2.0f * kPi)),
      wep(fullPower),
      classic(classicForm) {}

std::uint32_t PM_FLY_TURN::Deadline(const PILOT_PLANE_STATE& s) const {
    const float skill = static_cast<float>(s.pilotState);
    const float steps =
        (skill + 1.0f) * (std::fabs(routeAngle) * (70.0f - 2864.79f * std::fabs(bankTarget)) + 250.0f) +
        1000.0f;
    return s.stepCount + static_cast<std::uint32_t>(std::lround(steps));
}

// Takes the values the later phases steer by. Nothing is installed when the plane is not airborne.
void PM_FLY_TURN::Begin(PILOT_PLANE& plane) {
    const PILOT_PLANE_STATE& s = plane.State();
    if (!Airborne(plane)) {
        plane.ResetManeuver();
        return;
    }
    if (wep)
        plane.SetFullThrottle();
    startHeading = s.heading;
    // Left unreduced, so it may lie outside one circle. Heading errors taken from it have to go
    // through WrapAngle.
    targetHeading = s.heading + routeAngle;
    entryPitch = s.pitch;
    // A higher pilotState gets a gentler turn: 70 degrees of bank at most for 0 and 1, 50 for 2
    // and 30 above that.
    maxBank = s.pilotState <= 1 ? 70.0f * kDegree : (s.pilotState == 2 ? 50.0f * kDegree : 30.0f * kDegree);
    if (classic) {
        plane.SetFlapStage(0);
        plane.RetractGear();
        plane.RetractDiveBrakes();
    }
    deadline = Deadline(s);
    // Installed last, so that the first Tick finds the deadline, the headings and the entry pitch
    // set.
    plane.InstallManeuver(*this);
}

// Runs one phase per call: settle the pitch (0), roll in (1), hold the turn (2), roll out (3),
// close on the heading (4), level the wings (5). Each phase steers first and then tests its exit,
// so a new phase acts from the next call on.
void PM_FLY_TURN::Tick(PILOT_PLANE& plane) {
    if (TickGuard(plane, deadline))
        return;
    const PILOT_PLANE_STATE& s = plane.State();
    float e = 0.0f;
    const bool low = s.heightAboveGround < 75.0f;
    if (low) {
        if (plane.Throttle() <= 1.0f)
            plane.SetFullThrottle();
        // About 5.7 degrees of extra nose-up, added to the pitch targets below 75 of height. Phase
        // 2 sets no pitch angle and raises its pitch input instead.
        e = 0.1f;
    }
    const float absBank = std::fabs(s.bank);
    const float level = plane.GetLevelFlightPitch();
    switch (phase) {
        case 0: {
            const float tp = 0.5f * (level + entryPitch) + e;
            plane.AutoRoll(0.0f);
            plane.AutoRudder();
            plane.AutoPitchAngle(tp + e);
            if (s.trueAirspeed > 1.2f * s.stallSpeed && std::fabs(WrapAngle(s.pitch - tp)) < 5.0f * kDegree &&
                (!classic || absBank < 3.0f * kDegree)) {
                phase = 1;
                // The time allowance starts afresh here, so a long settling phase does not shorten
                // the turn itself.
                deadline = Deadline(s);
                plane.FilterRollInput(Sign(routeAngle));
            }
            return;
        }
        case 1:
            // The bank that flies the wanted radius, cut to the pilot's limit. The roll-in counts
            // as done at 40 percent of it, so a 70 degree target hands over to phase 2 above 28
            // degrees.
            bankTarget = Sign(routeAngle) * std::min(plane.GetBankForRadius(radius), maxBank);
            plane.AutoBank(bankTarget);
            plane.AutoRudder();
            // The nose rises with bank to make up for lost lift, and a climb lowers the target
            // again. With level at 0.05, 60 degrees of bank and no vertical speed this is 0.205 +
            // 0.1 = 0.305 radians.
            plane.AutoPitchAngle((absBank + 1.0f) * 0.1f + level * InverseCos(s.bank) -
                                 0.005f * s.verticalSpeed + e);
            if (absBank > 0.4f * std::fabs(bankTarget))
                phase = 2;
            return;
        case 2: {
            bankTarget = Sign(routeAngle) * std::min(plane.GetBankForRadius(radius), maxBank);
            plane.AutoRoll(bankTarget);
            plane.AutoClimb(0.0f);
            // Close to the ground the pull is increased a little each tick, but only without a
            // stall warning and below 80 percent of the maximum lift, so that the extra pull does
            // not itself bring on the stall.
            if (low && !s.stallWarning1 && s.liftCoefficient < 0.8f * s.maxLiftCoefficient)
                plane.FilterPitchInput(s.pitchInput + 0.05f);
            plane.AutoRudder();
            // From here routeAngle is the turn still to fly, no longer the ordered one. Its sign
            // picks the side of the bank on the next tick.
            routeAngle = WrapAngle(targetHeading - s.heading);
            float lead;
            // The roll-out starts before the heading is reached, since the plane keeps turning
            // while it levels. At 70 degrees of bank a pilotState of 0 leads by 14 degrees; at 30
            // degrees a pilotState of 3 leads by its minimum of 15.
            if (s.pilotState <= 1)
                lead = std::max(0.2f * absBank, 10.0f * kDegree);
            else if (s.pilotState == 2)
                lead = std::max(0.2f * absBank, 12.0f * kDegree);
            else
                lead = std::max(0.3f * absBank, 15.0f * kDegree);
            if (std::fabs(routeAngle) < lead)
                phase = 3;
            return;
        }
        case 3:
            routeAngle = WrapAngle((1.0f - entryPitch) * WrapAngle(targetHeading - s.heading));
            // The bank follows the heading still to go and is damped by the present bank. With
            // about 10 degrees left at 40 degrees of bank the target is 30 - 20 = 10 degrees.
            plane.AutoBank(3.0f * routeAngle - 0.5f * s.bank);
            plane.AutoPitchAngle(entryPitch * InverseCos(s.bank) - 0.002f * s.verticalSpeed + e);
            plane.AutoSteer(targetHeading, 0.0f);
            if (absBank < 10.0f * kDegree)
                phase = 4;
            return;
        case 4:
            routeAngle = WrapAngle(targetHeading - s.heading);
            plane.AutoRoll(3.0f * routeAngle);
            plane.AutoPitchAngle(entryPitch * InverseCos(s.bank) - 0.001f * s.verticalSpeed + e);
            plane.YawToHeading(targetHeading);
            if (std::fabs(routeAngle) < (classic ? 5.0f : 10.0f) * kDegree)
                phase = 5;
            return;
        case 5:
            plane.AutoBank(0.0f);
            plane.AutoPitchAngle(entryPitch - 0.01f * s.verticalSpeed + e);
            plane.AutoSteer(targetHeading, 0.0f);
            if (absBank < (classic ? 3.0f : 6.0f) * kDegree)
                plane.ResetManeuver();
            return;
        default:
            plane.ResetManeuver();
            return;
    }
}

void PM_FLY_TURN::End(PILOT_PLANE& plane) {
    EndTurn(plane);
    PLNMNVR::End(plane);
}

PM_FLY_TURN_FULL::PM_FLY_TURN_FULL(float bank, float wantedSpeed, bool classicForm)
    : gam(Clamp(bank, -75.0f * kDegree, 75.0f * kDegree)), speed(wantedSpeed), classic(classicForm) {}

// Completes the order from the plane's own data: a usable speed, a bank the pilot may fly and a
// time limit. The heading and altitude taken here are what the circle returns to.
void PM_FLY_TURN_FULL::Begin(PILOT_PLANE& plane) {
    const PILOT_PLANE_STATE& s = plane.State();
    if (!Airborne(plane)) {
        plane.ResetManeuver();
        return;
    }
    startAltitude = static_cast<float>(s.altitude);
    startHeading = s.heading;
    entryPitch = s.pitch;
    plane.RetractGear();
    plane.RetractDiveBrakes();
    phase = 0;
    const float G = std::fabs(gam);
    // A speed under 1.5 times the stall, 0 included, is replaced by one that rises with bank. For
    // 60 degrees and flaps up it is 2.047 x 0.36, about 0.74 of the reference speed; with flaps
    // out about 0.49.
    if (speed < 1.5f * s.stallSpeed) {
        const float k = plane.FlapStage() == 0 ? 0.6f : 0.4f;
        speed = (G + 1.0f) * 0.6f * k * s.referenceSpeed;
    }
    speed = Clamp(speed, 0.4f * s.referenceSpeed, 1.9f * s.referenceSpeed);
    const float skill = static_cast<float>(s.pilotState);
    const float most = 70.0f * kDegree - 10.0f * kDegree * skill;
    // A bank below 10 degrees also becomes the pilot's largest, not only one above it: 70 degrees
    // for pilotState 0, 40 for 3. The side is kept.
    if (G < 10.0f * kDegree || G > most)
        gam = Sign(gam) * most;
    // G is still the bank asked for, at most 75 degrees, so the last factor stays at 32.5 or more.
    // A pilotState of 0 and 60 degrees give 1000 x 40 = 40000 steps.
    deadline =
        s.stepCount + static_cast<std::uint32_t>((skill + 4.0f) * 250.0f * (70.0f - 0.5f * G / kDegree));
    plane.InstallManeuver(*this);
}

float PM_FLY_TURN_FULL::WantedThrottle(const PILOT_PLANE_STATE& s) const {
    // The circle's own throttle by the size of its bank, the same to either side.
    const float G = std::fabs(gam);
    const float e = (speed - s.indicatedAirspeed) / s.referenceSpeed;
    // Speed error dominates: being slow by 1 percent of the reference speed adds 0.2. On speed at
    // a 60 degree order the sum is 0.26 + 0.3 = 0.56, and flying that bank in phases 2 to 4 adds
    // about 0.13. Tick turns a result above 1 into full throttle.
    float t = 20.0f * e + 0.25f * G + std::max(1.5f * (G - 60.0f * kDegree), 0.0f) + 0.3f;
    const float absBank = std::fabs(s.bank);
    if (phase >= 2 && phase <= 4)
        t += 0.12f * absBank + std::max(absBank - 68.0f * kDegree, 0.0f);
    if (phase == 0) {
        t -= e < 0.0f ? 0.5f : 0.3f;
        if (e < -0.055f)
            t += 120.0f * (e + 0.06f);
    }
    return t;
}

void PM_FLY_TURN_FULL::Tick(PILOT_PLANE& plane) {
    if (TickGuard(plane, deadline))
        return;
    const PILOT_PLANE_STATE& s = plane.State();
    const float t = WantedThrottle(s);
    if (t > 1.0f)
        plane.SetFullThrottle();
    else
        plane.SetThrottle(t);
    const float absBank = std::fabs(s.bank);
    const float level = plane.GetLevelFlightPitch();
    // The distance from the starting heading, whichever way the plane turns. It grows over the
    // first half of the circle and shrinks over the second.
    const float turned = std::fabs(WrapAngle(startHeading - s.heading));
    // The classic form first flies straight and level until speed, pitch, bank and roll rate have
    // all settled. Lost altitude is won back with at most 3 degrees of pitch, reached at a
    // difference of about 5.2.
    if (phase == 0 && classic) {
        const float d =
            Clamp((startAltitude - static_cast<float>(s.altitude)) * 0.01f, -3.0f * kDegree, 3.0f * kDegree);
        const float tp = level - 0.001f * s.verticalSpeed - 0.1f * s.pitchRate + d;
        plane.AutoBank(0.0f);
        plane.AutoRudder();
        plane.AutoPitchAngle(tp);
        const float e = (speed - s.indicatedAirspeed) / s.referenceSpeed;
        if (!(s.trueAirspeed > 1.2f * s.stallSpeed && std::fabs(WrapAngle(s.pitch - tp)) < 3.0f * kDegree &&
              absBank < 2.0f * kDegree && std::fabs(e) < 0.06f && std::fabs(s.rollRate) < 0.02f))
            return;
        // The roll-in begins in this same tick, as control goes on into the switch with phase 1
        // and a new deadline.
        phase = 1;
        const float skill = static_cast<float>(s.pilotState);
        deadline = s.stepCount + static_cast<std::uint32_t>((skill + 5.0f) * 200.0f *
                                                            (70.0f - 0.1f * std::fabs(gam) / kDegree));
    }
    switch (phase) {
        case 0:  // without the classic form the roll-in's actions and exit
        case 1:
            plane.AutoBank(gam);
            plane.AutoRudder();
            plane.AutoPitchAngle(level * InverseCos(s.bank) - 0.001f * s.verticalSpeed + 0.02f);
            if (absBank > 0.2f * std::fabs(gam))
                phase = 2;
            return;
        case 2:
            plane.AutoBank(gam);
            plane.AutoClimb(0.0f);
            plane.AutoRudder();
            // Phase 3 waits for turned to become small, which is also true at the start. This
            // phase therefore holds until the plane is well away: 42 degrees at 60 degrees of
            // bank. Phase 3 then ends 18 degrees short of the full circle.
            if (turned > 0.7f * std::fabs(gam))
                phase = 3;
            return;
        case 3:
            // Leans against a bank error: at 64 degrees with 60 wanted, the target becomes 59.
            plane.AutoRoll(gam - 0.25f * (s.bank - gam));
            plane.AutoClimb(0.0f);
            plane.AutoRudder();
            if (turned < 0.3f * std::fabs(gam))
                phase = 4;
            return;
        case 4: {
            const float r =
                Clamp(2.5f * WrapAngle(startHeading - s.heading), -85.0f * kDegree, 85.0f * kDegree);
            plane.AutoBank(0.02f * gam + r - 0.05f * s.bank);
            plane.AutoPitchAngle(entryPitch - 0.005f * s.verticalSpeed + 0.02f);
            plane.AutoSteer(startHeading + Clamp(r, -5.0f * kDegree, 5.0f * kDegree), 0.0f);
            // Phase 4 lasts a single tick and gives the first roll-out command; phase 5 carries it
            // on until the plane is level on its old heading.
            phase = 5;
            return;
        }
        case 5: {
            const float r = WrapAngle(startHeading - s.heading);
            // Bank falls to level as the heading error vanishes, 20 degrees for 10 left. The yaw
            // target below lies as far beyond the starting heading as the nose is still short of
            // it.
            plane.AutoBank(2.0f * r);
            plane.AutoPitchAngle(entryPitch * InverseCos(s.bank) - 0.002f * s.verticalSpeed);
            plane.YawToHeading(startHeading + r);
            const bool done = (std::fabs(r) < 5.0f * kDegree && absBank < 10.0f * kDegree) ||
                              (classic && std::fabs(r) < 3.0f * kDegree && absBank < 5.0f * kDegree);
            if (done)
                plane.ResetManeuver();
            return;
        }
        default:
            plane.ResetManeuver();
            return;
    }
}

void PM_FLY_TURN_FULL::End(PILOT_PLANE& plane) {
    EndTurn(plane);
    PLNMNVR::End(plane);
}

}  // namespace PILOTS

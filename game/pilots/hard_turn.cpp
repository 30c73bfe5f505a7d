// The hard turns.

#include "pilots/hard_turn.h"

#include <cmath>

#include "pilots/pilot_numerics.h"

namespace PILOTS {

namespace {
// Flies a steep turn through a set angle as a state machine of five phases. A factory checks the
// plane and builds the turn with a signed angle, positive to the right; Begin turns that angle
// into a target heading and fixes the greatest bank and the time limit. Tick then sets the
// throttle, measures the angle left and works through phase: gain speed, roll in, pull, ease off,
// level out. It ends the turn through ResetManeuver once it has settled, strayed or run out of
// time.
constexpr float kG = 9.80665f;

float PitchFrom(const MNVR_PARAMS& p) {
    return p.Has(MNVR_PARAMS::kEtaGiven) ? Clamp(p.eta, -5.0f * kDegree, 15.0f * kDegree) : 5.0f * kDegree;
}

// The turn is measured along the flight path. Banked steeply at a high
// angle of attack the nose points several degrees inside the path; rolling
// out, it falls back onto it, and measured by the nose the last degrees
// seemed to swing back past the turn's 21-degree overshoot limit.
float PathHeading(const PILOT_PLANE_STATE& s) {
    return s.heading + s.drift;
}

std::int32_t CheckHardTurn(const PILOT_PLANE& plane) {
    if (!Airborne(plane))
        return kMnvrWrongState;
    if (plane.State().pilotState >= 3)
        return kMnvrUnqualified;
    return kMnvrStarted;
}

class HARD_TURN_FACTORY final : public MNVRFACTORY {
public:
    const char* GetShortName() const override { return "hturn"; }
    const char* HelpText() const override { return " - hard turn - params [classic,tet,eta]"; }
    std::int32_t Check(const PILOT_PLANE& plane, const MNVR_PARAMS&) const override {
        return CheckHardTurn(plane);
    }
    PLNMNVR* Create(const MNVR_PARAMS& p) const override {
        const float angle =
            p.Has(MNVR_PARAMS::kTetGiven) ? Clamp(p.tet, -2.0f * kPi, 2.0f * kPi) : 90.0f * kDegree;
        return new PM_HARD_TURN(angle, PitchFrom(p), p.Has(MNVR_PARAMS::kClassic));
    }
};

// The fixed-angle forms: the angle to the right with the right flag, else left.
template <class TURN>
class FIXED_HARD_TURN_FACTORY final : public MNVRFACTORY {
public:
    constexpr FIXED_HARD_TURN_FACTORY(const char* shortName, const char* help, float degrees)
        : shortName_(shortName), help_(help), degrees_(degrees) {}
    const char* GetShortName() const override { return shortName_; }
    const char* HelpText() const override { return help_; }
    std::int32_t Check(const PILOT_PLANE& plane, const MNVR_PARAMS&) const override {
        return CheckHardTurn(plane);
    }
    PLNMNVR* Create(const MNVR_PARAMS& p) const override {
        // The flag alone picks the side: with 88 degrees, kRight gives +1.54 radians and its
        // absence -1.54.
        const float side = p.Has(MNVR_PARAMS::kRight) ? 1.0f : -1.0f;
        return new TURN(side * degrees_ * kDegree, PitchFrom(p), p.Has(MNVR_PARAMS::kClassic));
    }

private:
    const char* shortName_;
    const char* help_;
    float degrees_;
};
}  // namespace

const MNVRFACTORY& HardTurnFactory() {
    static const HARD_TURN_FACTORY factory;
    return factory;
}

const MNVRFACTORY& HardTurn90Factory() {
    static const FIXED_HARD_TURN_FACTORY<PM_HARD_TURN_90> factory(
        "hturn90", " - hard turn 90 - params [classic,tet]", 88.0f);
    return factory;
}

const MNVRFACTORY& HardTurn180Factory() {
    static const FIXED_HARD_TURN_FACTORY<PM_HARD_TURN_180> factory(
        "hturn180", " - hard turn 180 - params [classic,tet]", 175.0f);
    return factory;
}

PM_HARD_TURN::PM_HARD_TURN(float turnAngle, float pitch, bool classicForm)
    : tet(turnAngle), eta(pitch), dir(Sign(turnAngle)), classic(classicForm) {}

void PM_HARD_TURN::Begin(PILOT_PLANE& plane) {
    const PILOT_PLANE_STATE& s = plane.State();
    if (s.pilotState > 3 || !Airborne(plane)) {
        plane.ResetManeuver();
        return;
    }
    const float skill = static_cast<float>(s.pilotState);
    // Each step of pilotState costs 15 degrees: 0 gives 75, 1 gives 60, 2 gives 45.
    maxBank = 75.0f * kDegree - 15.0f * kDegree * skill;
    bankTarget = maxBank * dir;
    const float bankDegrees = std::fabs(bankTarget) / kDegree;
    // tet must still be the angle to turn here, so this comes before it becomes a heading. For
    // pilotState 0 and a quarter turn, 75 * 1.571 / 31.4 = 3.75, and the limit is 1000 * 66.25 =
    // 66250 steps from now.
    deadline =
        s.stepCount + static_cast<std::uint32_t>((skill + 5.0f) * 200.0f *
                                                 (70.0f - bankDegrees * std::fabs(tet) / (10.0f * kPi)));
    // The sum may lie outside one circle; Tick wraps the difference, not this value.
    tet = PathHeading(s) + tet;
    plane.SetFlapStage(0);
    plane.RetractGear();
    plane.RetractDiveBrakes();
}

float PM_HARD_TURN::SpeedFactor(const PILOT_PLANE_STATE& s) const {
    float f = 1.0f;
    // The two tests stack: below 1.5 stall speeds the factor is 0.5 * 0.75 = 0.375, from there to
    // 1.8 it is 0.75, and above that 1.
    if (s.indicatedAirspeed < 1.5f * s.stallSpeed)
        f *= 0.5f;
    if (s.indicatedAirspeed < 1.8f * s.stallSpeed)
        f *= 0.75f;
    return f;
}

void PM_HARD_TURN::SetThrottle(PILOT_PLANE& plane) const {
    const PILOT_PLANE_STATE& s = plane.State();
    if (s.stallWarning1 || s.departure1) {
        plane.SetFullThrottle();
        return;
    }
    const float setting = plane.Throttle();
    // Moves halfway from the present setting towards a goal, so repeated steps close in on it
    // without a jump. For pilotState 2 the goal is 0.1 + 0 + 0.9 = 1.0, and a setting of 0.8
    // becomes 0.9.
    float t = 0.5f * (0.05f * static_cast<float>(s.pilotState) + 0.4f * (maxBank - 45.0f * kDegree) +
                      setting + 0.9f);
    if (s.indicatedAirspeed > 3.5f * s.stallSpeed)
        t -= 0.01f;
    else if (s.indicatedAirspeed < 2.0f * s.stallSpeed)
        t += 0.025f;
    t = Clamp(t, 0.75f, 1.1f);
    if (t == setting)
        return;
    if (t <= 1.0f || setting >= 1.001f)
        plane.SetThrottle(t);
    else
        plane.SetFullThrottle();
}

void PM_HARD_TURN::Tick(PILOT_PLANE& plane) {
    const PILOT_PLANE_STATE& s = plane.State();
    if (!Airborne(plane) || s.stepCount > deadline) {
        plane.ResetManeuver();
        return;
    }
    // The angle left, signed. Phases 1 and 2 bank by dir and not by this sign, so a 270-degree
    // right turn keeps going right although the wrapped remainder starts near -90.
    const float r = WrapAngle(tet - PathHeading(s));
    const float absBank = std::fabs(s.bank);
    SetThrottle(plane);
    switch (phase) {
        case 0:
            plane.AutoRudder();
            plane.AutoPitchAngle(eta - s.pitchOffset - 2.0f * kDegree);
            plane.AutoBank(0.0f);
            if (s.indicatedAirspeed > 1.2f * s.stallSpeed)
                phase = 1;
            return;
        case 1:
            bankTarget = dir * maxBank * SpeedFactor(s);
            plane.AutoPitchAngle(0.2f * absBank + eta);
            plane.AutoBank(bankTarget);
            plane.AutoRudder();
            // Below 1.5 stall speeds even a 75-degree maxBank is cut to 28, so the bank target
            // cannot pass this test until the speed recovers.
            if (absBank > 30.0f * kDegree)
                phase = 2;
            return;
        case 2: {
            // Eases the bank as the wings near the stall: both at half the critical angle give 1.1
            // - 0.25 = 0.85, both at the critical angle 0.6.
            float f = 1.1f - 0.25f * (std::fabs(s.leftAngleOfAttack) + std::fabs(s.rightAngleOfAttack)) /
                                 s.criticalAngleOfAttack;
            f *= SpeedFactor(s);
            if (f > 1.0f)
                f = 1.0f;
            bankTarget = dir * maxBank * f;
            // A pull of 8 g at speed v bends the path at 8 * kG / v radians a second, and the sine
            // fades it in with the bank. At 150 m/s and 75 degrees that is about 0.5. The added
            // 1.0 keeps a zero airspeed from dividing by zero.
            plane.AutoPitchRate(std::fabs(std::sin(s.bank)) * 8.0f * kG / (s.trueAirspeed + 1.0f),
                                (0.1f * absBank - s.pitchOffset) * 0.1f + eta);
            plane.AutoBank(bankTarget);
            plane.AutoRudder();
            if (std::fabs(r) < 40.0f * kDegree)
                phase = 3;
            return;
        }
        case 3:
            plane.AutoPitchRate(std::fabs(std::sin(s.bank)) * 6.0f * kG / (s.trueAirspeed + 1.0f),
                                0.25f * std::fabs(r) + eta - s.pitchOffset - 0.05f);
            // The bank now follows the angle left and so changes side after an overshoot. With
            // maxBank 75 it stays at the 67.5-degree cap until 22.5 degrees remain, then shrinks.
            plane.AutoBank(Clamp(3.0f * r, -0.9f * maxBank, 0.9f * maxBank) - 0.1f * s.bank);
            plane.AutoRudder();
            if (std::fabs(r) < 20.0f * kDegree) {
                plane.FilterRollInput(s.rollInput - 0.2f * dir);
                phase = 4;
            } else if (std::fabs(r) > 41.0f * kDegree) {
                // Phase 3 is entered below 40 degrees, so 41 leaves a degree of slack before a
                // growing error ends the turn.
                plane.ResetManeuver();
            }
            return;
        case 4: {
            if (std::fabs(r) <= 10.0f * kDegree)
                plane.AutoSteer(tet - 0.25f * r, 0.0f);
            else
                plane.AutoRudder();
            plane.AutoBank(Clamp(2.7f * r, -0.8f * maxBank, 0.8f * maxBank) - 0.1f * s.bank);
            plane.AutoPitchAngle(eta);
            // Both forms want the heading within 8 degrees; classic also waits for nearly level
            // wings and a low rotation rate, so it holds on longer.
            const bool settled =
                classic ? absBank < 3.0f * kDegree && s.rotationRate < 0.2f && std::fabs(r) < 8.0f * kDegree
                        : absBank < 15.0f * kDegree && std::fabs(r) < 8.0f * kDegree;
            if (settled || std::fabs(r) > 21.0f * kDegree)
                plane.ResetManeuver();
            return;
        }
        default:
            plane.ResetManeuver();
            return;
    }
}

void PM_HARD_TURN::End(PILOT_PLANE& plane) {
    plane.ResetUnheldInputs();
    plane.SetFlapStage(0);
    PLNMNVR::End(plane);
}

}  // namespace PILOTS

// The ground attitude model: spring and damper moments that hold the
// airframe at its standing pitch on its wheels, let it rock and tip and hold
// it level in roll, and the normal force with which the ground carries it.
// The tail-wheel and nose-wheel kinds differ in most branches.

#include <cmath>

#include "flight/ground/mounting_element.h"
#include "flight/model/fast_maths.h"
#include "flight/model/plane_physics.h"
#include "flight/model/random_draws.h"

namespace {

constexpr float kOneDegree = 0.017453292f;
constexpr float kTwoDegrees = 0.034906585f;
constexpr float kThreeDegrees = 0.05235988f;
constexpr float kFourDegrees = 0.06981317f;
constexpr float kFifteenDegrees = 0.2617994f;

// n is the body force along the ground's normal, negative when it presses down. t is the wanted
// pitch minus the present one. The kp, dp and kr, dr pairs are spring and damper strengths in
// pitch and roll.
struct SPRING_INPUT {
    float n, absN, t, a, q, r, p, pitchAccel, kp, dp, kr, dr;
};

// The roll moment with one main leg missing: the spring acts only past
// 15 degrees of bank toward the missing side.
float OneLegRoll(float b, float p, float kr, float dr, float track, bool leftMissing) {
    const bool past = leftMissing ? b < -kFifteenDegrees : b > kFifteenDegrees;
    const float s = past ? -(b - kFifteenDegrees) * kr * track : 0.0f;
    // The damper works at any bank, so inside 15 degrees it is the whole moment.
    return s - p * dr;
}

// The bank on the belly leans toward the lower wing by the dihedral.
float BellyBank(float b, float dihedral) {
    if (dihedral == 0.0f)
        return b;
    float s = FLIGHT::Sign(b);
    // At a bank of exactly zero a random draw picks the wing to fall on. The spring then pulls
    // toward a bank equal to the dihedral on that side.
    if (s == 0.0f)
        s = (FLIGHT::Draw() & 1u) == 0 ? 1.0f : -1.0f;
    return (b - s * dihedral) * 0.75f;
}

}  // namespace

// Chooses one of four cases by wheel layout and belly contact, each giving a moment and a normal
// force R, then fades both with height. The ground angles, clearances and ground forces must be
// current before the call, and owner must be a PLN_PHYS.
void PLN_MOUNTING::ComputeAttitudeSprings(const VECTOR3& moment) {
    PLN_PHYS& m = static_cast<PLN_PHYS&>(*owner);
    const VECTOR3 f = m.force;
    const float sP = sinGroundPitch, cP = cosGroundPitch, sB = sinGroundBank, cB = cosGroundBank;
    const bool belly = (m.groundFlags & GROUND_FLAG::kOnBelly) != 0;
    SPRING_INPUT in{};
    // Projects the body-axis force onto the ground's normal; in a level attitude this is simply
    // f.y.
    in.n = sP * f.z + (cB * f.y - sB * f.x) * cP;
    in.absN = std::fabs(in.n);
    in.t = belly ? -groundPitch : StandPitch() - groundPitch;
    in.a = moment.x;
    in.q = m.angularVelocity.x;
    in.r = m.angularVelocity.y;
    in.p = m.angularVelocity.z;
    in.pitchAccel = m.angularAcceleration.x;
    in.kp = recordValues[0];
    in.dp = recordValues[1];
    in.kr = recordValues[2];
    in.dr = recordValues[3];
    const float mainShare = recordValues[4], thirdShare = recordValues[5];
    const float dragShare = recordValues[6], sideShare = recordValues[7];
    const float thirdLever = recordValues[12];
    const float n = in.n, t = in.t, a = in.a, q = in.q, kp = in.kp, dp = in.dp;
    float R = FLIGHT::MaxOf(-n, 0.0f);
    // The force that would take away half of the upward speed within one step.
    const float stop = -0.5f * m.mass * m.groundVelocity.y / m.stepLength;
    auto correct = [&] {
        // Only a rising plane is corrected, and a positive R is not taken below zero: R = 1000
        // with stop = -300 leaves 700, with stop = -3000 leaves 0. Moments worked out before the
        // call use the uncorrected R.
        if (m.groundVelocity.y > 0.0f)
            R = FLIGHT::MaxOf(-R, stop) + R;
    };
    const bool leftMissing = !LegPresent(0), rightMissing = !LegPresent(1), thirdMissing = !LegPresent(2);
    const bool three = ThreePoint();
    // Stuck means that the load on the wheels, times its lever, outweighs the applied pitch
    // moment, so the plane does not tip. The sign of that moment picks the wheels that resist it.
    bool stuck = false;
    if (!three)
        stuck = a > 0.0f ? thirdLever * thirdShare * in.absN > std::fabs(a)
                         : MainZ() * mainShare * in.absN > std::fabs(a);
    else
        stuck = a > 0.0f ? (-MainZ()) * mainShare * in.absN >= std::fabs(a)
                         : thirdLever * thirdShare * in.absN > std::fabs(a);
    float pm = 0.0f, ym = 0.0f, rm = 0.0f;
    const float track = MainHalfTrack();
    const float dragPitch = dragShare * MainDrop() * groundDragForce;
    const float span = m.TypeFloat(356);
    float b = groundBank;

    if (!three && !belly) {
        if (n > 0.0f) {
            // The spring weakens as the lift grows but keeps a tenth of its strength from n = 450
            // up.
            pm = (1.0f - 0.002f * FLIGHT::MinOf(n, 450.0f)) * (t * kp - q * dp);
        } else if (thirdMissing) {
            pm = -dp * (0.25f * q + 0.01f * in.pitchAccel);
            const float c5 = clearance[5], e = std::fabs(c5 - 0.05f);
            // The damping doubles where the clearance is 0.05 and returns to normal 0.1 away from
            // it.
            if (e < 0.1f)
                pm *= (0.1f - e) * 10.0f + 1.0f;
            if (c5 >= 0.04f)
                pm += (c5 - 0.04f) * kp * 0.2f;
            else
                pm -= (0.04f - c5) * kp * 0.4f;
        } else if (n < 0.0f && stuck && t > -0.05f && t < 0.06f) {
            // Subtracting a cancels the applied moment, so only the spring and the damper turn the
            // plane.
            pm = t * kp - a - q * dp;
            // R is still the full press here; it is replaced only after these terms.
            if (t < -kOneDegree)
                pm -= R * thirdShare * thirdLever * 0.05f;
            else if (t > kTwoDegrees)
                pm += R * mainShare * MainZ() * 0.05f;
            R = -(n + 10.0f);
            correct();
        } else if (t < 0.0f) {
            R = 4.0f * t * n - 10.0f;
            pm = -1.5f * R * thirdShare * thirdLever;
            correct();
            if (t < -kTwoDegrees)
                pm += (t * kp - q * dp) * (t >= -kThreeDegrees ? 0.5f : 1.0f);
        } else {
            // Limits how fast the righting moment grows with the pitch error, and through 0.2 * k4
            // the spring's error too. In the realistic model that second limit is 0.8 rad, beyond
            // the 30 degree range, so it does not bind.
            const float k4 = m.realisticModel != 0 ? 4.0f : (m.level == 1 ? 1.0f : 0.5f);
            R = 10.0f - n;
            pm = (FLIGHT::MinOf(15.0f * t, k4) + 0.2f) * R * mainShare * MainZ();
            const float speed = std::fabs(m.surfaceSpeed);
            // Nearly at rest on both main legs, part of a moment that already helps the spring is
            // taken off, half of it at zero speed.
            if (speed < 5.0f && !leftMissing && !rightMissing && t * a > 0.0f)
                pm -= (5.0f - speed) * a * 0.1f;
            correct();
            if (t > 0.02617994f && t < 0.5235988f)
                pm += FLIGHT::MinOf(t, 0.2f * k4) * kp - q * dp;
            else
                pm -= 0.25f * q * dp;
        }
        // The drag moment grows with speed up to 1.5, so a plane at rest is not pitched by it.
        if (t > -kThreeDegrees)
            pm += dragPitch * FLIGHT::MinOf(m.surfaceSpeed, 1.5f);
        // Equal flags mean both main legs are there or both are gone, and either way the roll
        // spring is the same on both sides.
        if (leftMissing == rightMissing) {
            rm = -(b * in.kr + in.p * in.dr) * track;
            if (std::fabs(b) >= kFourDegrees)
                rm += in.absN * track * sB;
            rm -= sideShare * MainDrop() * groundSideForce;
        } else {
            rm = OneLegRoll(b, in.p, in.kr, in.dr, track, leftMissing);
        }
    } else if (!three) {
        b = BellyBank(b, m.TypeFloat(404));
        if (n < 0.0f && stuck && t > -0.05f && t < 0.06f) {
            pm = 16.0f * t * kp - 5.0f * q * dp - a;
            R = -(n + 10.0f);
        } else if (n <= 0.0f) {
            R = -(n + 10.0f);
            if (t >= 0.0f) {
                pm = R * MainZ();
                correct();
            } else {
                pm = -0.25f * R * thirdLever;
            }
        } else {
            pm = 0.0f;
            R = 0.0f;
        }
        // On the belly the roll lever is the span instead of the wheel track.
        rm = -(b * in.kr + in.p * in.dr) * span;
        if (std::fabs(b) >= kFourDegrees)
            rm -= in.absN * sB * span;
    } else if (!belly) {
        bool yawDamping = false;
        if (n > 0.0f) {
            // With the load off the wheels, the spring acts only more than one degree below the
            // standing pitch or 1.5 degrees past the tail strike pitch. Between them pm stays zero
            // here.
            if (t > kOneDegree)
                pm = t * kp - q * dp;
            else if (groundPitch > tailStrikePitch + 0.02617994f)
                pm = ((tailStrikePitch - groundPitch) * kp - q * dp) * 0.5f;
        } else if (thirdMissing) {
            pm = -dp * (0.25f * q + 0.01f * in.pitchAccel);
            const float c0 = clearance[0], e = std::fabs(c0 - 0.05f);
            if (e < 0.1f)
                pm *= (0.1f - e) * 10.0f + 1.0f;
            if (c0 >= 0.05f)
                pm -= (c0 - 0.05f) * kp * 0.1f;
            else
                pm += (0.05f - c0) * kp * 0.5f;
        } else if (n < 0.0f && stuck && std::fabs(t) < kTwoDegrees) {
            const float p0 = t * kp - q * dp - 0.97f * a;
            R = -(n + 10.0f);
            // Inside |t| < 2 degrees t never exceeds 2 degrees: the second
            // branch cannot be taken, kept as the rule has it.
            if (t < -kOneDegree)
                pm = p0 - R * thirdShare * thirdLever * 0.05f;
            else if (t > kTwoDegrees)
                pm = p0 + R * mainShare * (-MainZ()) * 0.05f;
            else
                pm = p0;
            correct();
            if (std::fabs(t) < kThreeDegrees) {
                pm += dragPitch;
                yawDamping = true;
            }
        } else {
            R = -(n + 10.0f);
            if (t >= 0.0017453292f) {
                pm = (4.0f * t + 1.0f) * std::fabs(R * thirdShare * thirdLever);
                correct();
                // Past one degree the plain spring replaces the wheel's lever moment rather than
                // adding to it.
                if (t > kOneDegree)
                    pm = t * kp - q * dp;
                pm += dragPitch;
                yawDamping = true;
            } else {
                // Taken before correct() so that the moment uses the whole load, even when the
                // plane is rising and R is cut.
                const float h = std::fabs(R * mainShare * (-MainZ()));
                if (groundPitch <= tailStrikePitch) {
                    correct();
                    pm = 1.5f * dragPitch - h;
                    yawDamping = std::fabs(t) < kThreeDegrees;
                } else {
                    pm = -((groundPitch - tailStrikePitch) * 4.0f + 1.0f) * h;
                    correct();
                    if (groundPitch > tailStrikePitch + kTwoDegrees)
                        pm += ((tailStrikePitch - groundPitch) * kp - q * dp) * 0.1f;
                }
            }
        }
        if (yawDamping)
            ym = -(FLIGHT::MinOf(m.surfaceSpeed, 20.0f) + 10.0f) * in.r * m.weight * noseWheelZ *
                 ThirdRolling();
        if (leftMissing == rightMissing) {
            const float w = -FLIGHT::Sign(b) * track * in.absN;
            const float ab = std::fabs(b);
            // Blends from the spring at level to the pure weight moment at 15 degrees; 3.8197186
            // is one over that angle in radians. At 7.5 degrees each gives half, and there is no
            // jump at the limit.
            rm = ab >= kFifteenDegrees
                     ? w
                     : (ab * w + (kFifteenDegrees - ab) * (-(b * in.kr) - in.p * in.dr) * track) * 3.8197186f;
        } else {
            rm = OneLegRoll(b, in.p, in.kr, in.dr, track, leftMissing);
        }
        rm -= sideShare * groundSideForce * MainDrop();
        pm += dragPitch;
    } else {
        b = BellyBank(b, m.TypeFloat(404));
        if (n < 0.0f && stuck && std::fabs(t) < 0.08726646f) {
            R = -(n + 10.0f);
            correct();
            pm = t * kp - q * dp - a;
        } else if (n <= 0.0f) {
            R = -(n + 10.0f);
            pm = t < 0.0f ? -R * mainShare * (-MainZ()) : R * thirdShare * thirdLever;
            correct();
        } else {
            pm = 0.0f;
            R = 0.0f;
        }
        const float w = -FLIGHT::Sign(b) * span * in.absN;
        const float ab = std::fabs(b);
        // The same blend as on the wheels, but complete at 6 degrees and with the span as lever.
        rm = ab < 0.10471976f
                 ? (ab * w + (0.10471976f - ab) * (-(b * in.kr) - in.p * in.dr) * span) * 9.549296f
                 : w;
        ym = -0.01f * in.r * m.weight;
    }

    attitudeMoment = VECTOR3{pm, ym, rm};
    const float tol = ContactTolerance();
    const float h = static_cast<float>(m.worldPosition[1]) - m.groundHeight - m.deckHeight + restDepth;
    if (h > 0.25f * tol) {
        // Full strength up to a quarter of the tolerance, half at three quarters, and never less
        // than 0.05 from 1.2 tolerances up. The force and the moments fade together.
        const float fade = 1.0f - FLIGHT::MinOf((h - 0.25f * tol) / tol, 0.95f);
        R *= fade;
        attitudeMoment = VECTOR3{pm * fade, ym * fade, rm * fade};
    }
    if (contactCount < 2 && R > 0.0f) {
        float low = clearance[0];
        for (const float c : clearance) low = FLIGHT::MinOf(low, c);
        // With fewer than two contacts and no point below the ground, the force drops with the
        // lowest clearance: 0.99 of R at 0, 0.69 at 0.05 and 0.39 from 0.1 up.
        if (low >= 0.0f)
            R *= 0.99f - 6.0f * FLIGHT::MinOf(low, 0.1f);
    }
    // Turns R back into body axes with the same factors that gave n, so R = -n would exactly
    // cancel the normal part of the force. It adds to wheelForce, which must already hold this
    // step's other wheel forces.
    wheelForce = VECTOR3{wheelForce.x - sB * R * cP, wheelForce.y + cB * R * cP, wheelForce.z + R * sP};
}

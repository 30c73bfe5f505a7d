// The contact model of the ground step: the ground's reaction to the applied
// force spread over the points in contact, the wheels' rolling, braking,
// side and steering forces within friction, the struts following the load,
// and the resultant force and moment, smoothed over steps and damped.

#include <cmath>

#include "flight/data/phys_data.h"
#include "flight/ground/mounting_element.h"
#include "flight/model/fast_maths.h"
#include "flight/model/plane_physics.h"
#include "flight/model/random_draws.h"

namespace {

constexpr int kStaticThrust = 260;
constexpr float kThreeDegrees = 0.05235988f;

float Clamp(float x, float lo, float hi) {
    return x < lo ? lo : (x > hi ? hi : x);
}

VECTOR3 Scaled(const VECTOR3& v, float k) {
    return VECTOR3{v.x * k, v.y * k, v.z * k};
}

VECTOR3 Blend(const VECTOR3& now, const VECTOR3& before) {
    return VECTOR3{0.85f * now.x + 0.15f * before.x, 0.85f * now.y + 0.15f * before.y,
                   0.85f * now.z + 0.15f * before.z};
}

// Both turns are used as written; the second is not the exact inverse of
// the first (they differ in the second order of the ground angles).
struct GROUND_TURN {
    float sP, cP, sB, cB;
    VECTOR3 ToGround(const VECTOR3& v) const {
        return VECTOR3{v.x * cB + v.y * sB, (v.y * cB - v.x * sB) * cP + v.z * sP,
                       (v.x * sB - v.y * cB) * sP + v.z * cP};
    }
    VECTOR3 ToBody(const VECTOR3& g) const {
        return VECTOR3{g.x * cB - g.y * sB, (g.y * cB + g.x * sB) * cP - g.z * sP,
                       g.z * cP + (g.y * cB - g.x * sB) * sP};
    }
};

GROUND_TURN TurnOf(const PLN_MOUNTING_STATE& m) {
    return GROUND_TURN{m.sinGroundPitch, m.cosGroundPitch, m.sinGroundBank, m.cosGroundBank};
}

}  // namespace

// What the phases of one contact step share: the inputs read at its start
// and the intermediate values one phase hands the next.
struct PLN_MOUNTING::CONTACT_STEP {
    VECTOR3 previous[6];  // the points' forces of the last step
    VECTOR3 previousMoment, previousForce;
    bool three = false;  // a three-point mounting
    bool belly = false;  // sliding on the belly
    bool level = false;  // level on the ground and hardly turning
    bool still = false;  // that, on the wheels and slow
    int count = 0;       // the points in contact, at most 3
    const std::uint8_t* list = nullptr;
    int thirdPoint = 5;  // the point of the third strut
    float share[3] = {0.0f, 0.0f, 0.0f};
    float dP = 0.0f, dB = 0.0f;  // pitch and bank against the ground
    float kFront = 0.0f;         // the load moved forward by a sinking speed
    float pitchRate = 0.0f, yawRate = 0.0f, rollRate = 0.0f;
    VECTOR3 reaction{0.0f, 0.0f, 0.0f};
};

void PLN_MOUNTING::ComputeContactReactions(const VECTOR3& force) {
    if (owner == nullptr || data == nullptr)
        return;
    PLN_ELEM_OWNER& m = *owner;
    CONTACT_STEP s;
    s.three = ThreePoint();
    for (int i = 0; i < 6; ++i) {
        s.previous[i] = pointForce[i];
        pointForce[i] = VECTOR3{0.0f, 0.0f, 0.0f};
    }
    s.previousMoment = contactMoment;
    s.previousForce = contactForce;
    contactMoment = contactForce = VECTOR3{0.0f, 0.0f, 0.0f};
    if (contactCount == 0) {
        // Lifted off: the results fade rather than vanish.
        contactForce = Scaled(s.previousForce, 0.5f);
        contactMoment = Scaled(s.previousMoment, 0.3f);
        return;
    }
    s.pitchRate = m.angularVelocity.x;
    s.yawRate = m.angularVelocity.y;
    s.rollRate = m.angularVelocity.z;
    s.dP = Clamp(groundPitch - StandPitch(), -0.7853982f, 1.0471976f);
    s.dB = Clamp(groundBank, -0.17453292f, 0.17453292f);
    const VECTOR3 g = TurnOf(*this).ToGround(force);
    s.reaction = VECTOR3{-0.99f * g.x, -g.y, -0.99f * g.z};
    s.belly = (m.groundFlags & GROUND_FLAG::kOnBelly) != 0;
    if (s.belly)
        s.reaction.z -= 0.25f * m.weight;
    s.reaction.y = FLIGHT::MaxOf(s.reaction.y, 0.0f);
    s.level = std::fabs(s.dP) + std::fabs(s.dB) < kThreeDegrees && m.rotationRate < 0.02f;
    s.still = !s.belly && m.surfaceSpeed < 4.0f && s.level;
    s.kFront = Clamp(-0.333333f * m.surfaceRelVelocity.y, -0.5f, 0.5f);
    s.count = contactCount > 3 ? 3 : contactCount;
    s.list = contactList;
    s.thirdPoint = s.three ? 0 : 5;

    ReactionShares(s);
    for (int k = 0; k < s.count; ++k) pointForce[s.list[k]] = Scaled(s.reaction, s.share[k]);
    ApplyContactFriction(s);
    WheelForces(s);
    StrutsFollowLoad(s);
    SumContactForces(s);
    ContactMoments(s);
}

// A point's share grows with the sinking speed and the rates toward it.
float PLN_MOUNTING::ContactLoadFactor(const CONTACT_STEP& s, int p, float multiplier) const {
    const float dx = point[p].x - groundOffset.x;
    const float dz = point[p].z - groundOffset.z;
    return Clamp(1.0f + s.kFront + multiplier * (dx * s.rollRate - dz * s.pitchRate), 0.01f, 1.5f);
}

// A point's share by its state (unloading, loading, hard).
float PLN_MOUNTING::ContactStateFactor(int p, float base) const {
    return (static_cast<float>(pointState[p]) - base) * 0.08f + 1.0f;
}

// Shares of the reaction over the one, two or three points in contact.
void PLN_MOUNTING::ReactionShares(CONTACT_STEP& s) const {
    if (s.count == 1)
        SingleContactShare(s);
    else if (s.count == 2)
        TwoContactShares(s);
    else if (s.count == 3)
        ThreeContactShares(s);
}

void PLN_MOUNTING::SingleContactShare(CONTACT_STEP& s) const {
    const int p = s.list[0];
    float k;
    if (!s.three)
        k = p == 5 ? (s.dP > kThreeDegrees ? 0.9f : 0.6f) : 0.65f;
    else
        k = p == 5 ? 0.9f : (p == 0 ? (s.dP > 0.06981317f ? 0.9f : 0.6f) : 0.7f);
    s.share[0] = ContactLoadFactor(s, p, s.three ? 1.0f : 0.95f) * k * ContactStateFactor(p, 1.6f);
}

// Two points: split by where the centre lies along the line between them.
void PLN_MOUNTING::TwoContactShares(CONTACT_STEP& s) const {
    const int a = s.list[0], b = s.list[1];
    const VECTOR3 u{point[a].x - point[b].x, 0.0f, point[a].z - point[b].z};
    const VECTOR3 w{groundOffset.x - point[b].x, 0.0f, groundOffset.z - point[b].z};
    const float length = FLIGHT::VectorLengthFast(u);
    const float wLength = FLIGHT::VectorLengthFast(w);
    float e = 0.0f;
    if (length > 0.0f && wLength > 0.0f) {
        VECTOR3 un = u, wn = w;
        FLIGHT::VectorNormalizeFast(un);
        FLIGHT::VectorNormalizeFast(wn);
        e = wLength * (un.x * wn.x + un.z * wn.z);
    }
    float sb;
    if (length < 0.0001f)
        sb = 0.5f;
    else if (e < 0.0f)
        sb = 0.001f;
    else if (e >= length)
        sb = 0.999f;
    else
        sb = Clamp((length - e) / length, 0.001f, 0.999f);
    s.share[0] = (1.0f - sb) * ContactLoadFactor(s, a, 0.95f) * ContactStateFactor(a, 1.5f);
    s.share[1] = sb * ContactLoadFactor(s, b, 0.95f) * ContactStateFactor(b, 1.5f);
}

// Three points: by the centre's distances to the triangle's sides, one side
// near nothing when the centre lies outside; normalised when standing still.
void PLN_MOUNTING::ThreeContactShares(CONTACT_STEP& s) const {
    float* share = s.share;
    const std::uint8_t* list = s.list;
    const VECTOR3 &pa = point[list[0]], &pb = point[list[1]], &pc = point[list[2]];
    const float gA = FLIGHT::DistanceToLineXZ(pa, pb, pc);
    const float gB = FLIGHT::DistanceToLineXZ(pb, pa, pc);
    const float gC = FLIGHT::DistanceToLineXZ(pc, pa, pb);
    const float hA = FLIGHT::DistanceToLineXZ(groundOffset, pb, pc);
    const float hB = FLIGHT::DistanceToLineXZ(groundOffset, pa, pc);
    const float hC = FLIGHT::DistanceToLineXZ(groundOffset, pa, pb);
    share[0] = share[1] = share[2] = 0.33333334f;
    if (hA + hB + hC > 0.001f) {
        const float t = FLIGHT::TwiceAreaXZ(pa, pb, pc);
        const float tA = FLIGHT::TwiceAreaXZ(groundOffset, pb, pc);
        const float tB = FLIGHT::TwiceAreaXZ(groundOffset, pa, pc);
        const auto ratio = [](float h, float gap) { return h / FLIGHT::MaxOf(gap, 0.001f); };
        if (tA + tB < t) {
            share[0] = ratio(hA, gA);
            share[1] = ratio(hB, gB);
            share[2] = ratio(hC, gC);
        } else if (hA < hB && hA < hC) {
            share[0] = 0.001f;
            share[1] = FLIGHT::MinOf(ratio(hB, gB), 0.999f);
            share[2] = FLIGHT::MaxOf(0.999f - share[1], 0.001f);
        } else if (hB < hA && hB < hC) {
            share[1] = 0.001f;
            share[0] = FLIGHT::MinOf(ratio(hA, gA), 0.999f);
            share[2] = FLIGHT::MaxOf(0.999f - share[0], 0.001f);
        } else {
            share[2] = 0.001f;
            share[0] = FLIGHT::MinOf(ratio(hA, gA), 0.999f);
            share[1] = FLIGHT::MaxOf(0.999f - share[0], 0.001f);
        }
    }
    for (int k = 0; k < 3; ++k)
        share[k] *= ContactStateFactor(list[k], 1.5f) * ContactLoadFactor(s, list[k], s.three ? 1.1f : 1.0f);
    const float t = (share[0] + share[1] + share[2] + 1.0f) * 0.5f;
    if (!s.three ? s.still : s.level) {
        for (int k = 0; k < 3; ++k) share[k] = s.three && t <= 0.001f ? 1.0f / 3.0f : share[k] / t;
    }
}

// Friction: each point's force within its limit; a main wheel held sideways
// on the ground marks the side slip.
void PLN_MOUNTING::ApplyContactFriction(const CONTACT_STEP& s) {
    PLN_ELEM_OWNER& m = *owner;
    for (int k = 0; k < s.count; ++k) {
        VECTOR3& f = pointForce[s.list[k]];
        const float lim = frictionLimit * s.share[k] * 1.1f;
        const bool sideLimited = std::fabs(f.x) > lim;
        f.x = Clamp(f.x, -lim, lim);
        f.z = Clamp(f.z, -lim, lim);
        if (sideLimited && (s.list[k] == 1 || s.list[k] == 3) && m.flightState == 0 && lim > 1100.0f)
            m.groundFlags = static_cast<std::uint16_t>(m.groundFlags | GROUND_FLAG::kSkidding);
    }
}

// Wheels: rolling, brakes, side grip and steering, while on the wheels.
void PLN_MOUNTING::WheelForces(const CONTACT_STEP& s) {
    PLN_ELEM_OWNER& m = *owner;
    const bool onWheels = m.flightState == 0 && NoseDownPitch() + 0.08726646f < groundPitch &&
                          groundPitch < StandPitch() + kThreeDegrees &&
                          std::fabs(groundBank) < rollLimit - kThreeDegrees;
    const float nearStand =
        std::fabs(groundPitch - StandPitch()) < kThreeDegrees ? groundPitch + 1.0f - StandPitch() : 1.0f;
    const float mainRoll = MainRolling() * data->Float(kStaticThrust) * 3.0f;
    if (!onWheels)
        return;
    const float thirdRoll = ThirdRolling() * data->Float(kStaticThrust) * 3.0f;
    const float brake = m.groundForceScale * m.wheelBrake * (s.three ? 0.5f : 0.45f);
    for (int k = 0; k < s.count; ++k) {
        const int p = s.list[k];
        if (pointState[p] == 0)
            continue;
        if (p == 1 || p == 3)
            MainWheelForce(s, k, brake, mainRoll, nearStand);
        else if (p == s.thirdPoint)
            ThirdWheelForce(s, k, thirdRoll, nearStand);
    }
    if (!s.three && pointState[1] != 0 && pointState[3] != 0)
        MainWheelsTurnAway(mainRoll);
}

// A main wheel's rolling and braking along, its grip across.
void PLN_MOUNTING::MainWheelForce(const CONTACT_STEP& s, int k, float brake, float mainRoll,
                                  float nearStand) {
    PLN_ELEM_OWNER& m = *owner;
    const int p = s.list[k];
    VECTOR3& f = pointForce[p];
    const float lim = frictionLimit * s.share[k];
    float b = p == 1 ? (1.0f - m.yawInput) * brake + mainRoll : (1.0f + m.yawInput) * brake + mainRoll;
    const float w = m.wheelSpin[p == 1 ? 0 : 1];
    if (std::fabs(w) >= 0.04f) {
        f.z = w > 0.0f ? -FLIGHT::MinOf(b, lim) : FLIGHT::MinOf(b, lim);
    } else {
        b = FLIGHT::MinOf(b, 1.1f * lim);
        if (std::fabs(f.z) <= b)
            f.z -= b * w * 3.0f;
        else
            f.z = std::copysign(b, f.z);
    }
    if (std::fabs(m.surfaceRelVelocity.x) > 0.002f)
        f.x = -lim * Clamp(2.0f * m.surfaceRelVelocity.x, -0.75f, 0.75f);
    if (s.three)
        f.y *= nearStand;
}

// The third wheel's rolling and its steering by the pedals.
void PLN_MOUNTING::ThirdWheelForce(const CONTACT_STEP& s, int k, float thirdRoll, float nearStand) {
    PLN_ELEM_OWNER& m = *owner;
    const int p = s.list[k];
    VECTOR3& f = pointForce[p];
    const float w = m.wheelSpin[2];
    float lim3 = frictionLimit * s.share[k] * 0.5f;
    if (std::fabs(w) <= 0.04f) {
        lim3 *= 1.2f;
        f.x -= thirdRoll * s.yawRate * 10.0f;
    } else {
        const float d = -point[p].z;
        const float aw = std::fabs(w);
        const float h = aw < d ? aw / d : (aw <= 2.0f * d ? (2.0f * d - aw) / d : 0.0f);
        f.x -= FLIGHT::Sign(w) * thirdRoll * s.share[k] * (0.75f * h + 0.25f);
    }
    const bool steers =
        (m.stateFlags & (PLN_STATE::kGearLeg1Lost << 2)) == 0 && m.GetGearLegExtension(2) > 0.99f;
    if (steers) {
        const float unloaded = m.weight > 0.0f ? 1.0f - m.lift / m.weight : 1.0f;
        const float pedal = m.yawInput - 0.1f * s.yawRate;
        const float speed = FLIGHT::MinOf(m.surfaceSpeed, 2.0f);
        if (!s.three)
            f.x -= speed * (0.1f * static_cast<float>(m.planeClass) + 0.1f) * pedal *
                   FLIGHT::MaxOf(unloaded, 0.05f) * m.groundForceScale;
        else
            f.x += speed * pedal * FLIGHT::MaxOf(unloaded, 0.01f) * m.groundForceScale * 0.05f;
    }
    f.x = Clamp(f.x, -lim3, lim3);
    if (!s.three)
        f.y *= nearStand;
}

// A tail-wheel type's main wheels push against the yaw moment at a stand
// and against their difference in spin.
void PLN_MOUNTING::MainWheelsTurnAway(float mainRoll) {
    PLN_ELEM_OWNER& m = *owner;
    const float t =
        0.8f * ContactTolerance() * ((m.groundFlags & GROUND_FLAG::kOnPlatform) != 0 ? 1.0f : 0.6f);
    const float k =
        pointState[5] != 0
            ? 0.25f
            : (clearance[5] < t
                   ? 0.2f
                   : (clearance[5] < (0.1f * static_cast<float>(m.planeClass) + 1.0f) * t ? 0.1f : 0.05f));
    if (m.surfaceSpeed < 0.5f && MainHalfTrack() != 0.0f) {
        const float turnAway = m.moment.y / MainHalfTrack() * k;
        pointForce[1].z -= turnAway;
        pointForce[3].z += turnAway;
    }
    const float n = Clamp(m.wheelSpin[0] - m.wheelSpin[1], -2.0f, 2.0f) * mainRoll * k * 0.6f;
    pointForce[1].z -= n;
    pointForce[3].z += n;
}

// Into body axes; the struts follow the load.
void PLN_MOUNTING::StrutsFollowLoad(const CONTACT_STEP& s) {
    const GROUND_TURN turn = TurnOf(*this);
    for (int k = 0; k < s.count; ++k) {
        const int p = s.list[k];
        VECTOR3& f = pointForce[p];
        f = turn.ToBody(f);
        if (f.y < 0.0f) {
            f.y = 0.0f;
            f.x *= 0.1f;
            f.z *= 0.1f;
        }
        if (pointState[p] == 0)
            continue;
        const int strut = p == 1 ? 0 : (p == 3 ? 1 : (p == s.thirdPoint ? 2 : -1));
        if (strut < 0)
            continue;
        const float compliance = strut < 2 ? mainCompliance : thirdCompliance;
        const float n = Clamp(f.y * compliance, s.three ? 0.01f : 0.001f, 1.0f);
        strutCompression[strut] = 0.95f * FLIGHT::MaxOf(strutCompression[strut], 0.0f) + 0.05f * n;
    }
}

// Smoothing and the resultant.
void PLN_MOUNTING::SumContactForces(const CONTACT_STEP& s) {
    PLN_ELEM_OWNER& m = *owner;
    float side = 0.0f;
    for (int i = 0; i < 6; ++i) {
        const bool small = FLIGHT::VectorMaxAbsComponent(pointForce[i]) < 0.01f;
        const bool smallBefore = FLIGHT::VectorMaxAbsComponent(s.previous[i]) < 0.01f;
        pointForce[i] = Blend(pointForce[i], s.previous[i]);
        if (small && !smallBefore)
            pointForce[i] = Blend(pointForce[i], s.previous[i]);
        const VECTOR3& f = pointForce[i];
        contactForce = VECTOR3{contactForce.x + f.x, contactForce.y + f.y, contactForce.z + f.z};
        side += f.x;
        const VECTOR3 arm{point[i].x - 0.5f * groundOffset.x, point[i].y, point[i].z - groundOffset.z};
        contactMoment =
            VECTOR3{contactMoment.x + arm.z * f.y - arm.y * f.z, contactMoment.y + arm.z * f.x - arm.x * f.z,
                    contactMoment.z + arm.y * f.x - arm.x * f.y};
    }
    m.groundSideLoad = 0.85f * side + 0.15f * m.groundSideLoad;
}

// The push of a single contact toward the ground's bank (a random side on level ground).
float PLN_MOUNTING::BankPush(float size) const {
    if (groundBank != 0.0f)
        return size * FLIGHT::Sign(groundBank);
    return (FLIGHT::Draw() & 1u) != 0 ? -0.1f : 0.1f;
}

// Moments of a single contact, the static cancel and the damping, smoothed.
void PLN_MOUNTING::ContactMoments(const CONTACT_STEP& s) {
    PLN_ELEM_OWNER& m = *owner;
    const bool three = s.three;
    const float pitchRate = s.pitchRate, yawRate = s.yawRate, rollRate = s.rollRate;
    const float deadBand = (0.5f * static_cast<float>(m.planeClass) + (three ? 3.0f : 2.0f)) * 0.017453292f;
    float dP = s.dP;
    const float dB = s.dB;
    if (std::fabs(dP) < deadBand)
        dP = 0.0f;
    const VECTOR3& acc = m.angularAcceleration;
    if (s.count == 1) {
        const int p = s.list[0];
        if (!three && p == 5) {
            contactMoment.x -= (dP + pitchRate) * m.pitchInertia * 1.2f;
            contactMoment.z += BankPush(0.2f) * m.rollInertia;
        } else if (three && p == 0) {
            contactMoment.x -= (2.0f * pitchRate + dP - 0.02f * acc.x) * m.pitchInertia;
            contactMoment.z += BankPush(0.25f) * m.rollInertia * 0.25f;
        } else if (three && p == 5) {
            contactMoment.x -= (dP + pitchRate) * m.pitchInertia;
            contactMoment.z += BankPush(0.25f) * m.rollInertia;
        }
    } else if (three && s.count == 2 && s.still && contactMoment.x < -0.2f * m.pitchInertia) {
        contactMoment.x *= 0.5f;
    }
    if (s.belly) {
        contactMoment.x -= 0.25f * m.pitchInertia;
    } else if (s.still) {
        const float cancel = three ? 0.8f : 0.9f;
        contactMoment = VECTOR3{contactMoment.x - cancel * m.moment.x, contactMoment.y - cancel * m.moment.y,
                                contactMoment.z - cancel * m.moment.z};
    }
    if (!three)
        dP = Clamp(dP, -0.2617994f, 0.2617994f);
    if (!three) {
        contactMoment.x -= (0.02f * acc.x + 2.0f * pitchRate + dP) * m.pitchInertia * 3.0f;
        contactMoment.z -= (0.03f * acc.z + dB + rollRate) * m.rollInertia;
    } else {
        contactMoment.x -= (0.02f * acc.x + 3.0f * pitchRate + dP) * m.pitchInertia * 2.5f;
        contactMoment.z -= (0.02f * acc.z + dB + rollRate) * m.rollInertia;
    }
    contactMoment.y -= (0.03f * acc.y + 2.0f * yawRate) * m.yawInertia;
    float c = 0.4f;
    if (s.still)
        c = s.count == 1 ? 0.15f : (s.count == 2 ? 0.25f : 0.35f);
    else if (std::fabs(dP) > kThreeDegrees && s.count < 3)
        c = 1.0f;
    contactMoment = Blend(Scaled(contactMoment, c), s.previousMoment);
    contactForce = Blend(contactForce, s.previousForce);
}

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

}  // namespace

void PLN_MOUNTING::ComputeContactReactions(const VECTOR3& force) {
    if (owner == nullptr || data == nullptr)
        return;
    PLN_ELEM_OWNER& m = *owner;
    const bool three = ThreePoint();
    VECTOR3 previous[6];
    for (int i = 0; i < 6; ++i) {
        previous[i] = pointForce[i];
        pointForce[i] = VECTOR3{0.0f, 0.0f, 0.0f};
    }
    const VECTOR3 previousMoment = contactMoment;
    const VECTOR3 previousForce = contactForce;
    contactMoment = contactForce = VECTOR3{0.0f, 0.0f, 0.0f};
    if (contactCount == 0) {
        // Lifted off: the results fade rather than vanish.
        contactForce = Scaled(previousForce, 0.5f);
        contactMoment = Scaled(previousMoment, 0.3f);
        return;
    }
    const float pitchRate = m.angularVelocity.x, yawRate = m.angularVelocity.y,
                rollRate = m.angularVelocity.z;
    float dP = Clamp(groundPitch - StandPitch(), -0.7853982f, 1.0471976f);
    const float dB = Clamp(groundBank, -0.17453292f, 0.17453292f);
    const GROUND_TURN turn{sinGroundPitch, cosGroundPitch, sinGroundBank, cosGroundBank};
    const VECTOR3 g = turn.ToGround(force);
    VECTOR3 reaction{-0.99f * g.x, -g.y, -0.99f * g.z};
    const bool belly = (m.groundFlags & 0x1) != 0;
    if (belly)
        reaction.z -= 0.25f * m.weight;
    reaction.y = FLIGHT::MaxOf(reaction.y, 0.0f);
    const bool level = std::fabs(dP) + std::fabs(dB) < kThreeDegrees && m.rotationRate < 0.02f;
    const bool still = !belly && m.surfaceSpeed < 4.0f && level;
    const float kFront = Clamp(-0.333333f * m.surfaceRelVelocity.y, -0.5f, 0.5f);
    const auto loadFactor = [&](int p, float multiplier) {
        const float dx = point[p].x - groundOffset.x;
        const float dz = point[p].z - groundOffset.z;
        return Clamp(1.0f + kFront + multiplier * (dx * rollRate - dz * pitchRate), 0.01f, 1.5f);
    };
    const auto stateFactor = [&](int p, float base) {
        return (static_cast<float>(pointState[p]) - base) * 0.08f + 1.0f;
    };

    // Shares of the reaction.
    float share[3] = {0.0f, 0.0f, 0.0f};
    const int count = contactCount > 3 ? 3 : contactCount;
    const std::uint8_t* list = contactList;
    if (count == 1) {
        const int p = list[0];
        float k;
        if (!three)
            k = p == 5 ? (dP > kThreeDegrees ? 0.9f : 0.6f) : 0.65f;
        else
            k = p == 5 ? 0.9f : (p == 0 ? (dP > 0.06981317f ? 0.9f : 0.6f) : 0.7f);
        share[0] = loadFactor(p, three ? 1.0f : 0.95f) * k * stateFactor(p, 1.6f);
    } else if (count == 2) {
        const int a = list[0], b = list[1];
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
        share[0] = (1.0f - sb) * loadFactor(a, 0.95f) * stateFactor(a, 1.5f);
        share[1] = sb * loadFactor(b, 0.95f) * stateFactor(b, 1.5f);
    } else if (count == 3) {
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
            share[k] *= stateFactor(list[k], 1.5f) * loadFactor(list[k], three ? 1.1f : 1.0f);
        const float t = (share[0] + share[1] + share[2] + 1.0f) * 0.5f;
        if (!three ? still : level) {
            for (float& s : share) s = three && t <= 0.001f ? 1.0f / 3.0f : s / t;
        }
    }
    for (int k = 0; k < count; ++k) pointForce[list[k]] = Scaled(reaction, share[k]);

    // Friction.
    for (int k = 0; k < count; ++k) {
        VECTOR3& f = pointForce[list[k]];
        const float lim = frictionLimit * share[k] * 1.1f;
        const bool sideLimited = std::fabs(f.x) > lim;
        f.x = Clamp(f.x, -lim, lim);
        f.z = Clamp(f.z, -lim, lim);
        if (sideLimited && (list[k] == 1 || list[k] == 3) && m.flightState == 0 && lim > 1100.0f)
            m.groundFlags = static_cast<std::uint16_t>(m.groundFlags | 0x2);
    }

    // Wheels: rolling, brakes, side grip and steering.
    const int thirdPoint = three ? 0 : 5;
    const bool onWheels = m.flightState == 0 && NoseDownPitch() + 0.08726646f < groundPitch &&
                          groundPitch < StandPitch() + kThreeDegrees &&
                          std::fabs(groundBank) < rollLimit - kThreeDegrees;
    const float nearStand =
        std::fabs(groundPitch - StandPitch()) < kThreeDegrees ? groundPitch + 1.0f - StandPitch() : 1.0f;
    const float mainRoll = MainRolling() * data->Float(kStaticThrust) * 3.0f;
    if (onWheels) {
        const float thirdRoll = ThirdRolling() * data->Float(kStaticThrust) * 3.0f;
        const float brake = m.groundForceScale * m.wheelBrake * (three ? 0.5f : 0.45f);
        for (int k = 0; k < count; ++k) {
            const int p = list[k];
            if (pointState[p] == 0)
                continue;
            VECTOR3& f = pointForce[p];
            const float lim = frictionLimit * share[k];
            if (p == 1 || p == 3) {
                float b =
                    p == 1 ? (1.0f - m.yawInput) * brake + mainRoll : (1.0f + m.yawInput) * brake + mainRoll;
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
                if (three)
                    f.y *= nearStand;
            } else if (p == thirdPoint) {
                const float w = m.wheelSpin[2];
                float lim3 = frictionLimit * share[k] * 0.5f;
                if (std::fabs(w) <= 0.04f) {
                    lim3 *= 1.2f;
                    f.x -= thirdRoll * yawRate * 10.0f;
                } else {
                    const float d = -point[p].z;
                    const float aw = std::fabs(w);
                    const float h = aw < d ? aw / d : (aw <= 2.0f * d ? (2.0f * d - aw) / d : 0.0f);
                    f.x -= FLIGHT::Sign(w) * thirdRoll * share[k] * (0.75f * h + 0.25f);
                }
                const bool steers =
                    (m.stateFlags & (PLN_STATE::kGearLeg1Lost << 2)) == 0 && m.GetGearLegExtension(2) > 0.99f;
                if (steers) {
                    const float unloaded = m.weight > 0.0f ? 1.0f - m.lift / m.weight : 1.0f;
                    const float pedal = m.yawInput - 0.1f * yawRate;
                    const float speed = FLIGHT::MinOf(m.surfaceSpeed, 2.0f);
                    if (!three)
                        f.x -= speed * (0.1f * static_cast<float>(m.planeClass) + 0.1f) * pedal *
                               FLIGHT::MaxOf(unloaded, 0.05f) * m.groundForceScale;
                    else
                        f.x += speed * pedal * FLIGHT::MaxOf(unloaded, 0.01f) * m.groundForceScale * 0.05f;
                }
                f.x = Clamp(f.x, -lim3, lim3);
                if (!three)
                    f.y *= nearStand;
            }
        }
        if (!three && pointState[1] != 0 && pointState[3] != 0) {
            const float t = 0.8f * ContactTolerance() * ((m.groundFlags & 0x8) != 0 ? 1.0f : 0.6f);
            const float k =
                pointState[5] != 0
                    ? 0.25f
                    : (clearance[5] < t
                           ? 0.2f
                           : (clearance[5] < (0.1f * static_cast<float>(m.planeClass) + 1.0f) * t ? 0.1f
                                                                                                  : 0.05f));
            if (m.surfaceSpeed < 0.5f && MainHalfTrack() != 0.0f) {
                const float turnAway = m.moment.y / MainHalfTrack() * k;
                pointForce[1].z -= turnAway;
                pointForce[3].z += turnAway;
            }
            const float n = Clamp(m.wheelSpin[0] - m.wheelSpin[1], -2.0f, 2.0f) * mainRoll * k * 0.6f;
            pointForce[1].z -= n;
            pointForce[3].z += n;
        }
    }

    // Into body axes; the struts follow the load.
    for (int k = 0; k < count; ++k) {
        const int p = list[k];
        VECTOR3& f = pointForce[p];
        f = turn.ToBody(f);
        if (f.y < 0.0f) {
            f.y = 0.0f;
            f.x *= 0.1f;
            f.z *= 0.1f;
        }
        if (pointState[p] == 0)
            continue;
        const int strut = p == 1 ? 0 : (p == 3 ? 1 : (p == thirdPoint ? 2 : -1));
        if (strut < 0)
            continue;
        const float compliance = strut < 2 ? mainCompliance : thirdCompliance;
        const float n = Clamp(f.y * compliance, three ? 0.01f : 0.001f, 1.0f);
        strutCompression[strut] = 0.95f * FLIGHT::MaxOf(strutCompression[strut], 0.0f) + 0.05f * n;
    }

    // Smoothing and the resultant.
    float side = 0.0f;
    for (int i = 0; i < 6; ++i) {
        const bool small = FLIGHT::VectorMaxAbsComponent(pointForce[i]) < 0.01f;
        const bool smallBefore = FLIGHT::VectorMaxAbsComponent(previous[i]) < 0.01f;
        pointForce[i] = Blend(pointForce[i], previous[i]);
        if (small && !smallBefore)
            pointForce[i] = Blend(pointForce[i], previous[i]);
        const VECTOR3& f = pointForce[i];
        contactForce = VECTOR3{contactForce.x + f.x, contactForce.y + f.y, contactForce.z + f.z};
        side += f.x;
        const VECTOR3 arm{point[i].x - 0.5f * groundOffset.x, point[i].y, point[i].z - groundOffset.z};
        contactMoment =
            VECTOR3{contactMoment.x + arm.z * f.y - arm.y * f.z, contactMoment.y + arm.z * f.x - arm.x * f.z,
                    contactMoment.z + arm.y * f.x - arm.x * f.y};
    }
    m.groundSideLoad = 0.85f * side + 0.15f * m.groundSideLoad;

    // Moments of a single contact, the static cancel and the damping.
    const float deadBand = (0.5f * static_cast<float>(m.planeClass) + (three ? 3.0f : 2.0f)) * 0.017453292f;
    if (std::fabs(dP) < deadBand)
        dP = 0.0f;
    const VECTOR3& acc = m.angularAcceleration;
    const auto bankPush = [&](float size) {
        if (groundBank != 0.0f)
            return size * FLIGHT::Sign(groundBank);
        return (FLIGHT::Draw() & 1u) != 0 ? -0.1f : 0.1f;
    };
    if (count == 1) {
        const int p = list[0];
        if (!three && p == 5) {
            contactMoment.x -= (dP + pitchRate) * m.pitchInertia * 1.2f;
            contactMoment.z += bankPush(0.2f) * m.rollInertia;
        } else if (three && p == 0) {
            contactMoment.x -= (2.0f * pitchRate + dP - 0.02f * acc.x) * m.pitchInertia;
            contactMoment.z += bankPush(0.25f) * m.rollInertia * 0.25f;
        } else if (three && p == 5) {
            contactMoment.x -= (dP + pitchRate) * m.pitchInertia;
            contactMoment.z += bankPush(0.25f) * m.rollInertia;
        }
    } else if (three && count == 2 && still && contactMoment.x < -0.2f * m.pitchInertia) {
        contactMoment.x *= 0.5f;
    }
    if (belly) {
        contactMoment.x -= 0.25f * m.pitchInertia;
    } else if (still) {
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
    if (still)
        c = count == 1 ? 0.15f : (count == 2 ? 0.25f : 0.35f);
    else if (std::fabs(dP) > kThreeDegrees && count < 3)
        c = 1.0f;
    contactMoment = Blend(Scaled(contactMoment, c), previousMoment);
    contactForce = Blend(contactForce, previousForce);
}

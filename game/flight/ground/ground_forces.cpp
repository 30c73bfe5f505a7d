// The force half of the ground step: the step's forces, a carrier deck's
// arrester cable or catapult, how the wheels turn and whether they skid,
// the undercarriage's rolling, braking and side friction as one wheel force,
// the contact reactions, and the fade of the ground forces with height.

#include <cmath>

#include "flight/ground/mounting_element.h"
#include "flight/model/fast_maths.h"
#include "flight/model/plane_physics.h"

namespace {

constexpr int kDataFlags = 324;
constexpr int kWheelLever = 472;
constexpr int kRollingFactor = 488;

float Clamp(float x, float lo, float hi) {
    return x < lo ? lo : (x > hi ? hi : x);
}

}  // namespace

bool PLN_PHYS::IsOnPlatform() const {
    return (flightState == 0 || flightState == 3) && (groundFlags & GROUND_FLAG::kOnPlatform) != 0;
}

bool PLN_PHYS::IsOnArrester() const {
    return IsOnPlatform() && (groundFlags & GROUND_FLAG::kOnArrester) != 0;
}

bool PLN_PHYS::IsOnCatapult() const {
    return IsOnPlatform() && (groundFlags & GROUND_FLAG::kOnCatapult) != 0;
}

bool PLN_PHYS::ArresterMayHold() const {
    return (realisticModel == 0 || (groundFlags & GROUND_FLAG::kArresterHolds) != 0) &&
           thrust < 0.6f * groundForceScale;
}

// The cable's pull: it grows with the speed over the deck.
float PLN_PHYS::ArresterPull() const {
    return (surfaceSpeed + 0.1f) * weight * inverseCruiseSpeed;
}

// The cable pulls against the motion over the deck, and down.
void PLN_PHYS::AddArresterForce() {
    VECTOR3 dir{-surfaceRelVelocity.x, -surfaceRelVelocity.y, -surfaceRelVelocity.z};
    if (surfaceSpeed > 0.5f)
        dir = VECTOR3{dir.x / surfaceSpeed, dir.y / surfaceSpeed, dir.z / surfaceSpeed};
    dir.y = 0.0f;
    const float k = ArresterPull();
    force = VECTOR3{force.x + 4.0f * k * dir.x, force.y + 4.0f * k * dir.y - 0.5f * k,
                    force.z + 4.0f * k * dir.z};
}

// The cable pulls at the hook, behind the centre of gravity by about the
// third wheel's lever, back along the deck: a yaw moment that turns the
// nose along the deck and damps its swings. Pulled at the centre of
// gravity alone, a plane braking on the cable swung round on the deck.
float PLN_PHYS::HookYawMoment() const {
    const PLN_MOUNTING* mount = Mounting();
    if (mount == nullptr)
        return 0.0f;
    const float lever = std::fabs(mount->ThirdLever());
    const float k = ArresterPull();
    const VECTOR3 deck = FLIGHT::WorldToBody(attitude, platformAxis);
    const float across = deck.x - angularVelocity.y * lever / FLIGHT::MaxOf(surfaceSpeed, 1.0f);
    return lever * 4.0f * k * across;
}

// A hooked plane hopping off the deck keeps the deck's cable flags (the
// plane's deck check holds them until it stops), and the cable keeps
// pulling it as on its wheels.
void PLN_PHYS::HoldOnArrester() {
    constexpr std::uint16_t kHooked = GROUND_FLAG::kOnPlatform | GROUND_FLAG::kOnArrester;
    if (onShipDeck == 0 || (groundFlags & kHooked) != kHooked || !ArresterMayHold())
        return;
    AddArresterForce();
    moment.y += HookYawMoment();
}

void PLN_PHYS::ComputeGroundForces() {
    AssembleForces();
    PLN_MOUNTING* mount = Mounting();
    if (mount == nullptr)
        return;
    PLN_MOUNTING& g = *mount;
    float vx = surfaceRelVelocity.x, vz = surfaceRelVelocity.z;
    const std::uint8_t dataFlags = TypeByte(kDataFlags);

    // Deck devices.
    if (onShipDeck != 0 && IsOnPlatform()) {
        if (IsOnArrester() && ArresterMayHold()) {
            AddArresterForce();
        } else if (IsOnCatapult() && wheelBrake < 0.8f && surfaceSpeed > 0.3f &&
                   thrust > 0.5f * groundForceScale && (groundFlags & GROUND_FLAG::kCatapultPushes) != 0) {
            const VECTOR3 a = FLIGHT::WorldToBody(attitude, platformAxis);
            const float k =
                (cruiseSpeed - surfaceSpeed) * ((90000.0f - weight) * 0.1f + weight) * inverseCruiseSpeed;
            force = VECTOR3{force.x + 2.0f * k * a.x, force.y + 2.0f * k * a.y - 0.5f * k,
                            force.z + 2.0f * k * a.z};
        }
        if (surfaceSpeed < 0.05f)
            vx = vz = 0.0f;
        else if (surfaceSpeed < 8.0f)
            vx *= 0.1f * surfaceSpeed + 0.2f;
    }
    const VECTOR3 f = force;
    const float sP = g.sinGroundPitch, cP = g.cosGroundPitch, sB = g.sinGroundBank, cB = g.cosGroundBank;
    const float fx = f.y * sB + f.x * cB;
    const float fn = (f.y * cB - f.x * sB) * cP + f.z * sP;
    const float fz = (f.x * sB - f.y * cB) * sP + f.z * cP;
    float load = weight > 0.0f ? Clamp(-fn / weight, 0.0f, 3.0f) : 0.0f;
    if (onShipDeck != 0 && load > 0.05f)
        load = FLIGHT::MinOf(1.0f, (load - 0.05f) * 2.0f + 0.05f);

    // How the wheels turn.
    const FLIGHT::ATTITUDE& a = attitude;
    const float w =
        a.up.y * angularVelocity.y + a.forward.y * angularVelocity.z + a.right.y * angularVelocity.x;
    float mw = std::fabs(w), sw = FLIGHT::Sign(w);
    if (mw < 0.000001f)
        mw = sw = 0.0f;
    const float speed = std::sqrt(vz * vz + vx * vx);
    const float sz = std::fabs(vz);
    const float lever = TypeFloat(kWheelLever);
    const float rimLeft = vz + w * lever, rimRight = vz - w * lever;
    const bool noContact = g.contactCount == 0;
    const auto spin = [&](float& s, std::uint32_t lostBit, int p, float rim, bool freeWheelTurns) {
        if ((stateFlags & lostBit) != 0)
            s = 0.0f;
        else if (g.pointState[p] != 0)
            s = rim;
        else if (noContact && freeWheelTurns)
            s = 0.8f * rim;
        if (std::fabs(s) < 0.001f)
            s = 0.0f;
    };
    spin(wheelSpin[0], PLN_STATE::kGearLeg1Lost, 1, rimLeft, true);
    spin(wheelSpin[1], PLN_STATE::kGearLeg1Lost << 1, 3, rimRight, true);
    const bool noseWheel = (dataFlags & 0x1) != 0;
    const float stand = g.StandPitch();
    const bool thirdFree =
        noseWheel ? g.groundPitch < stand + 0.05235988f : g.groundPitch > stand - 0.05235988f;
    spin(wheelSpin[2], PLN_STATE::kGearLeg1Lost << 2, noseWheel ? 0 : 5, vz, thirdFree);

    // Skid.
    const bool skids =
        sz > 2.0f &&
        ((load > 0.001f && mw * speed > 0.85f * std::fabs(groundForceScale) * load * groundGrip) ||
         rimLeft * rimRight < -0.001f || mw > sz / (lever + 0.5f) || mw > 0.7f);
    groundFlags = static_cast<std::uint16_t>(skids ? (groundFlags | GROUND_FLAG::kSkidding)
                                                   : (groundFlags & ~GROUND_FLAG::kSkidding));

    // Wheel drag and its limit.
    const float rr = TypeFloat(kRollingFactor) * groundForceScale *
                     (onShipDeck != 0 && (groundFlags & GROUND_FLAG::kOnCatapult) != 0 ? 2.0f : 3.0f);
    float c;
    if ((gearPosition == 0 && (dataFlags & 0x2) == 0) || (groundFlags & GROUND_FLAG::kOnBelly) != 0) {
        wheelDragLeft = wheelDragRight = 0.75f * groundForceScale + rr;
        wheelDragTotal = wheelDragLeft + wheelDragRight;
        c = wheelDragTotal;
    } else {
        const float b = groundForceScale * 0.45f * wheelBrake;
        float left = b, right = b;
        if (yawInput > 0.0f)
            left *= 1.0f - yawInput;
        else if (yawInput < 0.0f)
            right *= 1.0f + yawInput;
        const float d = FLIGHT::Sign(left - right);
        left += rr;
        right += rr;
        if (d == 0.0f && mw > 0.001f) {
            right -= 0.5f * rr * sw;
            left += 0.5f * rr * sw;
        }
        wheelDragLeft = left * load;
        wheelDragRight = right * load;
        wheelDragTotal = wheelDragLeft + wheelDragRight;
        c = d * sw < 0.0f ? 0.85f * wheelDragTotal : wheelDragTotal;
        if ((stateFlags & (PLN_STATE::kGearLeg1Lost << 2)) != 0 || GetGearLegExtension(2) < 0.99f) {
            c += 0.2f * groundForceScale;
            if (!noseWheel && g.pointState[5] != 0)
                c += 0.2f * groundForceScale;
            else if (noseWheel && g.pointState[0] != 0)
                c += 0.5f * groundForceScale;
        }
    }

    // Friction in ground axes, then into the body.
    const float fl = Clamp(-0.05f * vz * mass / stepLength - fz, -c, c);
    const float sideLimit = std::fabs(64.0f * wheelDragTotal);
    const float ft = Clamp(-0.12f * vx * mass / stepLength - fx - w * vz * mass, -sideLimit, sideLimit);
    g.groundSideForce = ft;
    g.groundDragForce = fl;
    g.wheelForce = VECTOR3{ft * cB + fl * sP * sB, ft * sB - fl * sP * cB, fl * cP};

    // A tail pressed down by its own lift rests on the tail wheel.
    if (g.pointState[5] != 0 && tailLift < 0.0f) {
        force.y -= tailLift;
        tailLift *= g.pointState[5] == 1 ? 0.1f : 0.0f;
        force.y += tailLift;
    }
    g.ComputeContactReactions(force);

    // Fade with height.
    const float lim = 0.05f * static_cast<float>(planeClass) + 0.2f;
    const float h = g.lowestClearance;
    if (h <= lim) {
        if (g.joltFlag != 0) {
            g.wheelForce = VECTOR3{g.wheelForce.x * 0.25f, g.wheelForce.y * 0.25f, g.wheelForce.z * 0.25f};
            g.contactForce =
                VECTOR3{g.contactForce.x * 0.3f, g.contactForce.y * 0.3f, g.contactForce.z * 0.3f};
        }
    } else {
        const float k = h <= 2.0f * lim ? (2.0f * lim - h) / lim : 0.0f;
        g.wheelForce = VECTOR3{g.wheelForce.x * k, g.wheelForce.y * k, g.wheelForce.z * k};
        g.contactForce = VECTOR3{g.contactForce.x * k, g.contactForce.y * k, g.contactForce.z * k};
    }
}

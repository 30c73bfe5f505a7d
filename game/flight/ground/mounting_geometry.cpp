// The undercarriage mounting's geometry: its reset from the record and the
// type's data, the ground frame seen from the body, the six contact points
// with their struts and states, the choice of the points in contact and the
// settling of the airframe onto its wheels.

#include <cmath>

#include "flight/data/phys_data.h"
#include "flight/ground/mounting_element.h"
#include "flight/model/fast_maths.h"
#include "flight/model/plane_physics.h"

namespace {

constexpr int kLength = 352;
constexpr int kSpan = 356;
constexpr int kDihedral = 404;
constexpr int kWingHeight = 408;
constexpr int kNoseZ = 504;
constexpr int kGearLoadMass = 524;

// The section masks and the end indices go together: 0x80 is bit 7, the index of the tail end, and
// 0x100 is bit 8, the index of the nose end.
constexpr std::uint16_t kTailSection = 0x80;
constexpr std::uint16_t kNoseSection = 0x100;
constexpr int kLeftEnd = 0, kRightEnd = 1, kTailEnd = 7, kNoseEnd = 8;

float Dot(const VECTOR3& a, const VECTOR3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

VECTOR3 Cross(const VECTOR3& p, const VECTOR3& q) {
    return VECTOR3{p.y * q.z - p.z * q.y, p.z * q.x - p.x * q.z, p.x * q.y - p.y * q.x};
}

float TableTan(float angle) {
    const float c = FLIGHT::FastCos(angle);
    // A zero cosine answers 0 instead of dividing, so the slopes built from it stay finite.
    return c != 0.0f ? FLIGHT::FastSin(angle) / c : 0.0f;
}

// Thresholds of a strut: contact, hard, free while compressing, free while extending.
struct STRUT_THRESHOLDS {
    float contact, hard, off, offExtending;
};
constexpr STRUT_THRESHOLDS kWheelStrut{0.03f, -0.02f, 0.025f, 0.025f};
constexpr STRUT_THRESHOLDS kNoseStrut{0.04f, -0.025f, 0.03f, 0.035f};

// A strut follows the ground by 5 % a step; the point's clearance takes the
// strut's lag. Answers the point's state.
std::uint8_t StrutRule(float& h, float& c, float travel, const STRUT_THRESHOLDS& t) {
    if (h < t.contact) {
        if (c >= 0.999999f)
            c = 1.0f;
        // n is the compression that would put the wheel exactly on the ground. With travel 0.2, c
        // = 0.5 and h = -0.02 it is 0.6; c moves to 0.505 and h becomes -0.001, which is a loading
        // contact.
        float n = c - h / travel;
        n = n < 0.0f ? 0.0f : (n > 1.0f ? 1.0f : n);
        c = 0.95f * c + 0.05f * n;
        h = h + (n - c) * travel;
        // Since n stops at 1, a fully compressed strut cannot take up more, and the depth left in
        // h reports a hard contact.
        if (h < t.hard)
            return 3;
        if (h > t.off)
            return 0;
        return c > n ? 1 : 2;
    }
    // Off the ground the strut extends at the same slow pace instead of springing out. The
    // clearance keeps the lag, so the wheel can still count as touching until it passes
    // offExtending.
    if (c >= 0.0001f) {
        const float n = FLIGHT::MaxOf(0.0f, c - h / travel);
        c = 0.95f * c + 0.05f * n;
        h = h + (n - c) * travel;
        if (h > t.offExtending)
            return 0;
        return c > n ? 1 : 2;
    }
    c = 0.0f;
    return 0;
}

// A rigid point without a strut, by its clearance and the bands of its kind.
std::uint8_t RigidBumper(float h, float free) {
    // With a free limit of 0.03, a clearance of 0.02 answers 1, 0 answers 2 and -0.02 or deeper
    // answers 3. There is no compression to compare, so the height alone stands in for loading and
    // unloading.
    if (h >= free)
        return 0;
    if (h >= 0.01f)
        return 1;
    if (h > -0.02f)
        return 2;
    return 3;
}

}  // namespace

void PLN_PHYS::SetGroundNormal(const VECTOR3& zUp) {
    // No zero or non-finite normal reaches the contacts: the previous one stays.
    if (!std::isfinite(zUp.x) || !std::isfinite(zUp.y) || !std::isfinite(zUp.z) ||
        FLIGHT::VectorLengthFast(zUp) < 0.00001f)
        return;
    // The argument has z as its vertical axis while the model uses y, so the two are swapped
    // before the length is made 1.
    VECTOR3 n{zUp.x, zUp.z, zUp.y};
    groundNormal = FLIGHT::VectorNormalizeFast(n);
}

void PLN_MOUNTING::ResetMounting() {
    // These two are set even without an owner or data; everything below needs both.
    strength = 100.0f;
    damaged = 0;
    if (owner == nullptr || data == nullptr)
        return;
    const PLN_ELEM_OWNER& m = *owner;
    groundPitch = groundBank = previousGroundPitch = previousGroundBank = 0.0f;
    sinGroundPitch = sinGroundBank = 0.0f;
    cosGroundPitch = cosGroundBank = 1.0f;
    lowestPoint = previousLowestPoint = 0;
    lowestClearance = 0.0f;
    const float gearLoadMass = data->Float(kGearLoadMass);
    // A missing or zero mass gives a compliance of 0 rather than a division by zero.
    mainCompliance = gearLoadMass > 0.0f ? 1.0f / (14.715f * gearLoadMass) : 0.0f;
    thirdCompliance = ThreePoint() ? 1.5f * mainCompliance : mainCompliance;
    frictionLimit = 0.6f * m.groundForceScale;
    // Held between -0.314 and -0.122: a nose-down pitch of -0.6 gives -0.18, and one near zero
    // still gives -0.122.
    pitchWarnAngle = FLIGHT::MinOf(FLIGHT::MaxOf(0.3f * NoseDownPitch(), -0.31415927f), -0.12217305f);
    // The bank at which a wing tip would come down, seen from the main wheel: the tip's height
    // over its distance outboard of the wheel. A height of 2 over 5 gives about 0.38 rad.
    rollLimit = FLIGHT::FastAtan2(
        0.1f * static_cast<float>(data->PlaneClass()) + MainDrop() + data->Float(kWingHeight) + 0.2f,
        0.5f * data->Float(kSpan) - MainHalfTrack());
    groundNormal = previousGroundNormal = VECTOR3{0.0f, 1.0f, 0.0f};
    tanStandPitch = TableTan(StandPitch());
    tanNoseDownPitch = TableTan(NoseDownPitch());
    for (VECTOR3& f : pointForce) f = VECTOR3{0.0f, 0.0f, 0.0f};
    const float length = data->Float(kLength);
    const float noseZ = data->Float(kNoseZ);
    const float z0 = FLIGHT::MaxOf(noseZ - 0.4f, 0.2f * length);
    const float y0 = FLIGHT::MaxOf(-MainDrop() - tanNoseDownPitch * z0, -0.8f * BellyDepth());
    point[0] = VECTOR3{0.0f, y0, z0};
    // The slope runs from the belly depth at the reference point to the nose point, so
    // UpdateContactPoints can find the underside at another z after the nose has been cut. It must
    // be taken before a three-point mounting puts its nose wheel into point[0].
    noseSlope = z0 != 0.0f ? (-BellyDepth() - y0) / z0 : 0.0f;
    const float z5 = FLIGHT::MinOf(noseZ - 0.86f * length, -0.3f * length);
    const float y5 = FLIGHT::MaxOf((MainZ() - z5) * tanStandPitch - MainDrop(), -0.6f * BellyDepth());
    point[5] = VECTOR3{0.0f, y5, z5};
    // The small addition makes the bare tail sit a little above the tail wheel, by 0.09 for plane
    // class 2, so losing the wheel lets the tail drop.
    tailSlope =
        z5 != 0.0f ? (BellyDepth() + y5 + 0.02f * static_cast<float>(m.planeClass) + 0.05f) / z5 : 0.0f;
    tanDihedral = TableTan(data->Float(kDihedral));
    for (int i = 0; i < 6; ++i) {
        pointState[i] = 0;
        clearance[i] = 0.0f;
    }
    for (float& c : strutCompression) c = 0.5f;
    contactList[0] = 1;
    contactList[1] = 3;
    contactList[2] = 5;
    contactCount = 0;
    restDepth = point[1].y;
    joltFlag = joltTimer = 0;
    // A three-point mounting replaces both ends: point 0 becomes the nose wheel and point 5 a
    // bumper set by the tail-strike pitch. The third entry of the contact list changes to match.
    if (ThreePoint()) {
        tanTailStrikePitch = TableTan(tailStrikePitch);
        point[0] = VECTOR3{0.0f, -MainDrop() - (noseWheelZ - MainZ()) * tanStandPitch, noseWheelZ};
        const float z = FLIGHT::MinOf(noseZ - 0.9f * length, -0.3f * length);
        const float y = FLIGHT::MaxOf(-MainDrop() - (MainZ() - z) * tanTailStrikePitch, -0.6f * BellyDepth());
        point[5] = VECTOR3{0.0f, y, z};
        contactList[2] = 0;
        tailSlope = z != 0.0f ? (y + BellyDepth()) / z : 0.0f;
    }
    // The frame comes before the points, because their clearances use its sines, cosines and
    // offset.
    UpdateGroundFrame();
    UpdateContactPoints();
}

void PLN_MOUNTING::UpdateGroundFrame() {
    if (owner == nullptr)
        return;
    const PLN_ELEM_OWNER& m = *owner;
    // The last frame has to be saved before it is overwritten, since the jolt test below compares
    // the two.
    previousGroundNormal = groundNormal;
    previousGroundPitch = groundPitch;
    previousGroundBank = groundBank;
    // Each component is the world normal measured along one body axis, so on level ground n.z is
    // the sine of the pitch and n.x that of the right wing's rise.
    VECTOR3 n{Dot(m.groundNormal, m.attitude.right), Dot(m.groundNormal, m.attitude.up),
              Dot(m.groundNormal, m.attitude.forward)};
    groundNormal = FLIGHT::VectorNormalizeFast(n);
    n = groundNormal;
    if (std::fabs(n.x) < 0.0001f) {
        sinGroundPitch = n.z;
        cosGroundPitch = n.y;
        groundPitch = FLIGHT::FastAtan2(n.z, n.y);
        sinGroundBank = 0.0f;
        if (n.y <= 0.0f) {
            groundBank = 1.5707964f;
            cosGroundBank = -1.0f;
        } else {
            groundBank = 0.0f;
            cosGroundBank = 1.0f;
        }
    } else if (std::fabs(n.z) < 0.0001f) {
        groundPitch = sinGroundPitch = 0.0f;
        cosGroundPitch = 1.0f;
        sinGroundBank = -n.x;
        cosGroundBank = n.y;
        groundBank = FLIGHT::FastAtan2(-n.x, n.y);
    } else {
        // Both cosines are roots and so not negative, which keeps the two angles within a quarter
        // turn. For a normal of (-0.36, 0.8, 0.48) the bank has sine 0.36 and cosine 0.933.
        sinGroundBank = -n.x;
        cosGroundBank = FLIGHT::FastSqrt(n.z * n.z + n.y * n.y);
        groundBank = FLIGHT::FastAtan2(sinGroundBank, cosGroundBank);
        sinGroundPitch = n.z;
        cosGroundPitch = FLIGHT::FastSqrt(n.x * n.x + n.y * n.y);
        groundPitch = FLIGHT::FastAtan2(sinGroundPitch, cosGroundPitch);
    }
    // Negative while the reference point is above the ground. The subtraction is done in double
    // before narrowing, so a large height does not cost the small difference its precision.
    const float h = static_cast<float>(
        static_cast<double>(m.groundHeight + (m.onShipDeck != 0 ? m.deckHeight : 0.0f)) - m.worldPosition[1]);
    groundOffset = VECTOR3{groundNormal.x * h, groundNormal.y * h, groundNormal.z * h};
    // During the first 50 steps, and outside states 0 and 3, a sudden change of the frame is not a
    // jolt, and one already running is dropped.
    if (m.stepCount <= 50 || (m.flightState != 0 && m.flightState != 3)) {
        joltFlag = joltTimer = 0;
        return;
    }
    if (joltFlag == 0) {
        const float s =
            std::fabs(previousGroundPitch - groundPitch) + std::fabs(previousGroundBank - groundBank);
        // While the normal has turned by less than about 8 degrees, pitch and bank must change by
        // 0.209 rad together; after a larger turn 0.105 rad is enough.
        joltFlag = Dot(groundNormal, previousGroundNormal) >= 0.99f ? (s > 0.20943952f) : (s > 0.10471976f);
        joltTimer = 0;
    }
    // The timer already counts on the step that sets the flag, and the flag falls on the 101st
    // call. Until then CheckGroundClearance does not raise the plane, unless it finds it clear of
    // the ground and ends the jolt sooner.
    if (joltFlag != 0 && ++joltTimer > 100)
        joltFlag = joltTimer = 0;
}

bool PLN_MOUNTING::LegPresent(int leg) const {
    // A leg still moving in or out counts as absent, so its contact point is on the belly until
    // the leg is almost fully out.
    return (owner->stateFlags & (PLN_STATE::kGearLeg1Lost << leg)) == 0 &&
           owner->GetGearLegExtension(leg) >= 0.99f;
}

float PLN_MOUNTING::Height(const VECTOR3& p) const {
    // The point's distance along the ground normal. The bank term is subtracted because
    // sinGroundBank holds the negated x component of that normal.
    return p.y * cosGroundBank * cosGroundPitch + p.z * sinGroundPitch - p.x * sinGroundBank;
}

void PLN_MOUNTING::UpdateContactPoints() {
    if (owner == nullptr || data == nullptr)
        return;
    const PLN_ELEM_OWNER& m = *owner;
    const float span = data->Float(kSpan);
    const float length = data->Float(kLength);
    const float noseZ = data->Float(kNoseZ);
    const float wingHeight = data->Float(kWingHeight);
    // Sections about to break count as already broken, so the points move to the new ends at once.
    const std::uint16_t sections = static_cast<std::uint16_t>(m.pendingSectionMask | m.brokenSectionMask);
    // Wing tips, at the ends a broken wing leaves.
    const float x4 = FLIGHT::MinOf(0.5f * span, m.pendingSectionValues[kRightEnd]);
    const float x2 = FLIGHT::MaxOf(-0.5f * span, m.pendingSectionValues[kLeftEnd]);
    point[4] = VECTOR3{x4, x4 * tanDihedral + wingHeight, 0.0f};
    point[2] = VECTOR3{x2, wingHeight - x2 * tanDihedral, 0.0f};
    const bool left = LegPresent(0), right = LegPresent(1), third = LegPresent(2);
    float& cL = strutCompression[0];
    float& cR = strutCompression[1];
    float& c3 = strutCompression[2];
    // Main wheels; a missing leg leaves the belly under its side.
    if (left) {
        cL = FLIGHT::MaxOf(cL, 0.0f);
        // Compression lifts the wheel toward the body: a drop of 1.5 and a travel of 0.4 put it at
        // -1.3 when half compressed.
        point[1] = VECTOR3{-MainHalfTrack(), cL * MainTravel() - MainDrop(), MainZ()};
    } else {
        point[1] = VECTOR3{FLIGHT::MaxOf(-MainHalfTrack(), x2), -BellyDepth(), 0.0f};
        // -1 marks the missing leg. When the leg comes back, the lower limit of 0 starts its strut
        // fully extended.
        cL = -1.0f;
    }
    if (right) {
        cR = FLIGHT::MaxOf(cR, 0.0f);
        point[3] = VECTOR3{MainHalfTrack(), cR * MainTravel() - MainDrop(), MainZ()};
    } else {
        point[3] = VECTOR3{FLIGHT::MinOf(MainHalfTrack(), x4), -BellyDepth(), 0.0f};
        cR = -1.0f;
    }
    const bool noseCut = (sections & kNoseSection) != 0;
    const bool tailCut = (sections & kTailSection) != 0;
    bool thirdWheel = false;
    if (!ThreePoint()) {
        if (noseCut)
            point[0].z = FLIGHT::MinOf(point[0].z, m.pendingSectionValues[kNoseEnd]);
        if (!tailCut) {
            const float z5 = FLIGHT::MinOf(noseZ - 0.86f * length, -0.3f * length);
            if (third) {
                c3 = FLIGHT::MaxOf(c3, 0.0f);
                // The tail wheel lies on the line through the main wheels at the stand pitch, so
                // at that pitch all three meet level ground together, apart from their
                // compression.
                point[5] =
                    VECTOR3{0.0f, c3 * ThirdTravel() + (MainZ() - z5) * tanStandPitch - MainDrop(), z5};
                thirdWheel = true;
            } else {
                point[5] = VECTOR3{0.0f, z5 * tailSlope - BellyDepth(), z5};
                c3 = -1.0f;
            }
        } else {
            float z5 = FLIGHT::MaxOf(point[5].z, m.pendingSectionValues[kTailEnd]);
            // The cut end stays at least 0.1 behind the reference point, so the tail point cannot
            // wander forward past it.
            if (z5 > -0.1f)
                z5 = -0.1f;
            point[5] = VECTOR3{0.0f, z5 * tailSlope - BellyDepth(), z5};
            c3 = -1.0f;
        }
    } else {
        if (third) {
            c3 = FLIGHT::MaxOf(c3, 0.0f);
            point[0] = VECTOR3{0.0f, c3 * ThirdTravel() - MainDrop() - (noseWheelZ - MainZ()) * tanStandPitch,
                               noseWheelZ};
            thirdWheel = true;
        } else {
            float z0 = noseZ - 0.4f;
            if (noseCut)
                z0 = FLIGHT::MinOf(z0, m.pendingSectionValues[kNoseEnd]);
            if (z0 < 0.1f)
                z0 = 0.1f;
            point[0] = VECTOR3{0.0f, -BellyDepth() - z0 * noseSlope, z0};
            c3 = -1.0f;
        }
        float z5 = noseZ - 0.9f * length;
        if (tailCut)
            z5 = FLIGHT::MaxOf(z5, m.pendingSectionValues[kTailEnd]);
        if (z5 > -0.1f)
            z5 = -0.1f;
        point[5] = VECTOR3{0.0f, z5 * tailSlope - BellyDepth(), z5};
    }
    // Clearances; the first smallest is the lowest point.
    previousLowestPoint = lowestPoint;
    for (int i = 0; i < 6; ++i) {
        // With the reference point 2 above level ground the offset is -2, and a wheel at -1.9 has
        // a clearance of 0.1. The lowest point is chosen here from the bare geometry; StrutRule
        // changes the clearances afterwards, but not lowestClearance.
        clearance[i] = Height(point[i]) - groundOffset.y;
        if (i == 0 || clearance[i] < lowestClearance) {
            lowestPoint = static_cast<std::uint8_t>(i);
            lowestClearance = clearance[i];
        }
    }
    for (const int i : {2, 4}) pointState[i] = clearance[i] < 0.01f ? 3 : 0;
    // The third strut serves the tail wheel on a two-point mounting and the nose wheel on a
    // three-point one. The opposite end is rigid and goes straight from free to hard.
    if (!ThreePoint()) {
        pointState[0] = clearance[0] < 0.01f ? 3 : 0;
        pointState[5] = thirdWheel ? StrutRule(clearance[5], c3, ThirdTravel(), kWheelStrut)
                                   : RigidBumper(clearance[5], 0.03f);
    } else {
        pointState[5] = clearance[5] < 0.01f ? 3 : 0;
        pointState[0] = thirdWheel ? StrutRule(clearance[0], c3, ThirdTravel(), kNoseStrut)
                                   : RigidBumper(clearance[0], 0.04f);
    }
    const bool present[2] = {left, right};
    for (int side = 0; side < 2; ++side) {
        const int p = side == 0 ? 1 : 3;
        pointState[p] = present[side]
                            ? StrutRule(clearance[p], strutCompression[side], MainTravel(), kWheelStrut)
                            : (clearance[p] < 0.0f ? 3 : 0);
    }
}

void PLN_MOUNTING::SelectContacts() {
    // This also moves the struts on by a step, so calling it right after UpdateContactPoints lets
    // them follow the ground twice.
    UpdateContactPoints();
    contactList[0] = lowestPoint;
    contactList[1] = contactList[2] = 0;
    contactCount = 1;
    for (int entry = 1; entry < 3; ++entry) {
        int best = -1;
        for (int i = 0; i < 6; ++i) {
            bool listed = false;
            for (int k = 0; k < entry; ++k) listed = listed || contactList[k] == i;
            // Written as a negated comparison so that a clearance that is not a number is passed
            // over too.
            if (listed || !(clearance[i] < 20000.0f))
                continue;
            if (best < 0 || clearance[i] < clearance[best])
                best = i;
        }
        if (best < 0)
            return;
        contactList[entry] = static_cast<std::uint8_t>(best);
        contactCount = static_cast<std::uint8_t>(entry + 1);
    }
    // Three found: the points not touching leave the list.
    std::uint8_t kept[3] = {0, 0, 0};
    // The filter keeps the order, lowest first. Unused places hold 0, which is also a valid point,
    // so a reader must go by contactCount.
    std::uint8_t count = 0;
    for (const std::uint8_t p : contactList)
        if (pointState[p] != 0)
            kept[count++] = p;
    for (int k = 0; k < 3; ++k) contactList[k] = kept[k];
    contactCount = count;
    // The extra 0.005 makes CheckGroundClearance see the plane slightly lower than it is, so a
    // resting plane keeps a light contact.
    restDepth = Height(point[lowestPoint]) - 0.005f;
}

void PLN_MOUNTING::SettleOnGround() {
    if (owner == nullptr)
        return;
    UpdateGroundFrame();
    UpdateContactPoints();
    FLIGHT::ATTITUDE& a = owner->attitude;
    const float s = FLIGHT::FastSin(StandPitch());
    bool turned = false;
    if (std::fabs(s - sinGroundPitch) > 0.04f) {
        // On level ground forward.y equals sinGroundPitch, so the subtraction leaves the sine of
        // the stand pitch: 0.10 with a target of 0.02 drops the nose by 0.08. Errors up to 0.04
        // are left to the springs.
        a.forward.y -= sinGroundPitch - s;
        FLIGHT::VectorNormalize(a.forward);
        turned = true;
    }
    if (std::fabs(sinGroundBank) > 0.06f) {
        a.right.y -= sinGroundBank;
        FLIGHT::VectorNormalize(a.right);
        turned = true;
    }
    if (turned) {
        // Changing single components leaves the axes out of square. Rebuilding each from the other
        // two, in this operand order, makes them perpendicular again and keeps up pointing upward.
        a.up = Cross(a.forward, a.right);
        FLIGHT::VectorNormalize(a.up);
        a.right = Cross(a.up, a.forward);
        FLIGHT::VectorNormalize(a.right);
        a.forward = Cross(a.right, a.up);
        FLIGHT::VectorNormalize(a.forward);
        // The contacts chosen next depend on the frame, which still describes the attitude before
        // the turn.
        UpdateGroundFrame();
    }
    SelectContacts();
    // With nothing touching yet the list is empty: the lowest point comes
    // down onto the ground (not an arbitrary one, which could sink the rest).
    const int first = contactCount > 0 ? contactList[0] : lowestPoint;
    // The clearance already includes the strut's lag, so the wheel meets the ground as its strut
    // stands now. Offset and clearances keep their old values until the frame and points are
    // updated again.
    owner->worldPosition[1] -= static_cast<double>(clearance[first]);
}

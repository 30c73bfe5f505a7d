// How ground contact moves the flight model between its states: lift-off,
// touchdown, a hard arrival, ditching, a lost or folded undercarriage, a wing
// tip striking the ground and the crash, with what each does to the pilot,
// the undercarriage and the flaps. The two mounting kinds differ only in a
// few thresholds.

#include <cmath>

#include "flight/data/phys_data.h"
#include "flight/ground/mounting_element.h"
#include "flight/model/fast_maths.h"
#include "flight/model/plane_physics.h"

namespace {

constexpr int kLength = 352;
constexpr int kSpan = 356;
constexpr int kRestHeight = 484;
constexpr int kLeftEnd = 0, kRightEnd = 1;
constexpr float kFourDegrees = 0.06981317f;
constexpr float kFiveDegrees = 0.08726646f;
constexpr float kSixDegrees = 0.10471976f;
constexpr float kSevenDegrees = 0.12217305f;
constexpr float kTenDegrees = 0.1745329f;
constexpr float kFortyFiveDegrees = 0.7853982f;
using GROUND_FLAG::kLiftOffSeen;
using GROUND_FLAG::kOnBelly;
using GROUND_FLAG::kPlacedOnDeck;

// State 0 is down on the wheels and state 3 is down on the belly or in the water. State 4, the
// crash, is left out, so a rule guarded by this test can't soften a crash.
bool OnTheGround(std::int32_t s) {
    return s == 0 || s == 3;
}

}  // namespace

void PLN_PHYS::FinishGroundStep() {
    // The wheels keep 98 % of their spin per step with the brake off and 78 % with wheelBrake at
    // 1.
    const float c = 0.98f - 0.2f * wheelBrake;
    for (float& w : wheelSpin) w *= c;
    PLN_MOUNTING* mount = Mounting();
    if (mount == nullptr)
        return;
    // A plane simulated elsewhere gets its contacts selected, but its flight state isn't decided
    // here.
    if (simulatedLocally == 0) {
        mount->SelectContacts();
        return;
    }
    mount->UpdateFlightState();
}

// A leg counts as missing when its lost bit is set or when it is extended less than the given
// fraction. The shift needs the lost bits of the legs to stay adjacent and in leg order.
bool PLN_MOUNTING::LegMissing(int leg, float below) const {
    return (owner->stateFlags & (PLN_STATE::kGearLeg1Lost << leg)) != 0 ||
           owner->GetGearLegExtension(leg) < below;
}

float PLN_MOUNTING::HeightOverSurface() const {
    const PLN_ELEM_OWNER& m = *owner;
    return m.heightAboveGround - (m.onShipDeck != 0 ? m.deckHeight : 0.0f);
}

// Cuts a wing short when its tip is the first entry of contactList, so the contacts must be
// selected beforehand. The tip must be pressed in by more than 0.01, with high ground speed, a
// large force on the point or a fast descent.
bool PLN_MOUNTING::StrikeWingTip(float gap, float v) {
    PLN_ELEM_OWNER& m = *owner;
    const int tip = contactList[0];
    if (!(gap < -0.01f) || (tip != 2 && tip != 4))
        return false;
    if (!(m.groundSpeed > 45.0f || FLIGHT::VectorLengthFast(pointForce[tip]) > 0.9f * m.weight || v < -10.0f))
        return false;
    const float span = data->Float(kSpan);
    if (tip == 2) {
        const float end = m.sectionValues[kLeftEnd];
        if (!(end < -0.3f * span))
            return false;
        // With a span of 10, an end at -5 becomes (-5 - 2.8) * 0.35 = -2.73. That lies inside the
        // -3 tested above, so once it is taken over the same wing isn't cut again.
        m.pendingSectionValues[kLeftEnd] = (end - 0.28f * span) * 0.35f;
        m.pendingSectionMask = static_cast<std::uint16_t>(m.pendingSectionMask | 0x1u);
    } else {
        const float end = m.sectionValues[kRightEnd];
        if (!(end > 0.3f * span))
            return false;
        m.pendingSectionValues[kRightEnd] = (end + 0.28f * span) * 0.35f;
        m.pendingSectionMask = static_cast<std::uint16_t>(m.pendingSectionMask | 0x2u);
    }
    return true;
}

void PLN_MOUNTING::LiftOff() {
    PLN_ELEM_OWNER& m = *owner;
    m.groundFlags = static_cast<std::uint16_t>(m.groundFlags & ~kLiftOffSeen);
    // Forces left from the last contact would otherwise still be there for a plane that is now in
    // the air.
    for (VECTOR3& f : pointForce) f = VECTOR3{0.0f, 0.0f, 0.0f};
    contactForce = VECTOR3{0.0f, 0.0f, 0.0f};
    contactMoment = VECTOR3{0.0f, 0.0f, 0.0f};
    m.settleSteps = 0;
    m.flightState = 1;
}

std::int32_t PLN_MOUNTING::TouchdownSpeedRules(std::int32_t s, float v) const {
    const PLN_ELEM_OWNER& m = *owner;
    if (m.touchDownSpeedLimit != 0) {
        // The crash limit comes first: a state of 4 then fails the next test, which would turn 0
        // into 3. Under the fixed limits below, a v of -17 gives 3 and a v of -21 gives 4.
        if (OnTheGround(s) && v < -m.crashTouchdown)
            s = 4;
        if (s == 0 && v < -m.softTouchdown)
            s = 3;
    } else if (!(OnTheGround(s) && (m.groundFlags & kPlacedOnDeck) != 0)) {
        if (OnTheGround(s) && v < -20.0f)
            s = 4;
        if (s == 0 && v < -15.0f)
            s = 3;
    }
    // Uses the raw vertical velocity because v may have been derived from the height change or
    // halved by the caller.
    if (OnTheGround(s) && m.groundVelocity.y < -25.0f && (m.trueAirspeed > 30.0f || m.surfaceSpeed > 20.0f))
        s = 4;
    return s;
}

bool PLN_MOUNTING::UndercarriageGone() const {
    const PLN_ELEM_OWNER& m = *owner;
    const bool three = ThreePoint();
    const float mainBelow = three ? 0.99999f : 0.9999999f;
    // Either main leg short of full extension is enough, so touching down while the gear is still
    // travelling ends on the belly.
    if (LegMissing(0, mainBelow) || LegMissing(1, mainBelow))
        return true;
    if (std::fabs(groundBank) > rollLimit + kTenDegrees)
        return true;
    if (groundPitch < NoseDownPitch() - (three ? kFiveDegrees : kFourDegrees))
        return true;
    // A missing third leg matters only once the plane has almost stopped. The plane then has to
    // have tipped onto the empty place: nose low for a three-point mounting, nose high for the
    // other.
    if (!LegMissing(2, 0.99999f) || !(m.surfaceSpeed < 0.2f))
        return false;
    return three ? groundPitch < NoseDownPitch() + kFiveDegrees : groundPitch > StandPitch() + kSevenDegrees;
}

bool PLN_MOUNTING::Crashed(std::int32_t s, float v) const {
    const PLN_ELEM_OWNER& m = *owner;
    // The caller may have changed 0 to 3 a moment before, so lost legs at speed lead to a crash in
    // the same step. At 65 a three-point mounting passes this test and the other kind crashes.
    if (s == 3 && m.groundSpeed > (ThreePoint() ? 70.0f : 60.0f))
        return true;
    return std::fabs(groundBank) > kFortyFiveDegrees || std::fabs(groundPitch) > kFortyFiveDegrees ||
           (groundPitch < NoseDownPitch() - kSixDegrees && (m.surfaceSpeed > 20.0f || v < 10.0f));
}

void PLN_MOUNTING::ApplyStateEffects(std::int32_t s) {
    PLN_ELEM_OWNER& m = *owner;
    if (s == 0) {
        if (groundPitch < pitchWarnAngle)
            m.stateFlags |= PLN_STATE::kLevelAtRest;
        return;
    }
    if (s < 3)
        return;
    if (m.attitude.up.y > 0.0f) {
        // UpdateFlightState reads this flag to keep a plane in state 3 from lifting off again.
        m.groundFlags = static_cast<std::uint16_t>(m.groundFlags | kOnBelly);
        m.gearMotion = 0;
        m.stateFlags |= PLN_STATE::kLevelAtRest | PLN_STATE::kGearLeg1Lost | (PLN_STATE::kGearLeg1Lost << 1) |
                        (ThreePoint() ? PLN_STATE::kGearLeg1Lost << 2 : 0u);
        m.flapStage = 0;
        m.flapTargetStage = 0;
        m.flapMotion = 0;
        m.flapDeflection = m.flapFraction = m.flapLift = 0.0f;
    } else {
        m.stateFlags |= PLN_STATE::kLevelAtRest;
    }
    // This flag spares the pilot and crew, but the changes to gear and flaps above have already
    // been made.
    if ((m.stateFlags & PLN_STATE::kBurnOutSparesPilot) != 0)
        return;
    if (s >= 4) {
        m.stateFlags |= PLN_STATE::kPilotDead;
        m.crewAlive = 0;
    } else if (m.groundSpeed > 20.0f) {
        m.stateFlags |= PLN_STATE::kPilotWounded;
    }
}

std::int32_t PLN_MOUNTING::UpdateFlightState() {
    PLN_ELEM_OWNER& m = *owner;
    // A reference into the owner: each assignment to s changes the stored state at once, including
    // before the early returns.
    std::int32_t& s = m.flightState;
    m.heightAboveGround = static_cast<float>(m.worldPosition[1]) - m.groundHeight;
    float a = HeightOverSurface();
    float v = m.groundVelocity.y;
    // Takes the faster descent of the two. With a vertical velocity of -24 and a height change of
    // -0.2, the candidates are -10 and -12, and v becomes -12.
    if (m.stepCount > 10 && m.onShipDeck == 0)
        v = FLIGHT::MinOf((a - m.previousHeightAboveGround) * 50.0f, 0.5f * m.groundVelocity.y);
    // Must precede gap and the wing tip test, which use restDepth and contactList.
    SelectContacts();
    float gap = a + restDepth;
    if (StrikeWingTip(gap, v))
        return s;
    // A plane laid on its belly stays there: the lost legs' contact points
    // lie up on the belly, and their clearance is no lift-off.
    const bool onBelly = s == 3 && (m.groundFlags & kOnBelly) != 0;
    // A plane rolling far below its stall speed that leaves the ground for a
    // moment (a bump at the runway's edge) is not flying: it lifts off only
    // when it is clear of the ground as a bouncing plane is.
    const bool clear = lowestClearance > 0.3f * static_cast<float>(m.planeClass) + 0.6f;
    const bool rolling = s == 0 && m.indicatedAirspeed >= 0.5f * m.stallSpeed;
    if ((m.groundFlags & kLiftOffSeen) != 0 && !onBelly && (rolling || clear)) {
        LiftOff();
        return s;
    }
    // A climbing plane above its own length can't be touching down, so the contact rules are
    // skipped.
    if ((s == 1 || s == 2) && v > 0.0f && a > data->Float(kLength))
        return s;
    // Above one span, state 0 becomes 1, while 3 and 4 stay as they are.
    if (a > data->Float(kSpan)) {
        if (s == 0)
            s = 1;
        return s;
    }
    if (s == 0 && m.overWater != 0 && m.onShipDeck == 0 && m.stepCount > 15)
        s = 3;
    if (s < 3) {
        const float low = 0.8f * data->Float(kRestHeight);
        if (a < low) {
            if (m.stepCount >= 15) {
                s = 4;
            } else {
                // Placed inside the ground: pushed out along its normal.
                const float d = (low - a) * 0.5f;
                // Half the missing height is made up per step. On level ground with low at 1.6, a
                // plane at 1.2 rises to 1.4, then to 1.5.
                m.worldPosition[0] += static_cast<double>(d * m.groundNormal.x);
                m.worldPosition[1] += static_cast<double>(d * m.groundNormal.y);
                m.worldPosition[2] += static_cast<double>(d * m.groundNormal.z);
                m.heightAboveGround = static_cast<float>(m.worldPosition[1]) - m.groundHeight;
                a = HeightOverSurface();
                SelectContacts();
                gap = a + restDepth;
            }
        }
    }
    const float tol = ContactTolerance();
    // The deep contact is tested before the light one, which it would also satisfy. With a
    // tolerance of 0.1, a gap of 0.05 gives state 0 and a gap of -0.25 gives state 3.
    if ((m.stateFlags & (PLN_STATE::kPilotDead | PLN_STATE::kBurnOutSparesPilot)) != 0)
        s = 4;
    else if ((s == 1 || s == 2) && gap < -2.0f * tol)
        s = 3;
    else if ((s == 1 || s == 2) && gap < tol)
        s = 0;
    s = TouchdownSpeedRules(s, v);
    if (s == 0 && UndercarriageGone())
        s = 3;
    if (OnTheGround(s) && Crashed(s, v))
        s = 4;
    ApplyStateEffects(s);
    return s;
}

/*
 * Carries a fuselage body from hits and ground wear to broken ends and their effect on flight.
 * ApplyHit lets the cargo react first, then may move the nose or tail end in the owner's pending
 * sections through BreakFront or BreakRear. UpdateDamageState answers to brokenSectionMask alone,
 * taking tail surfaces, engines and strength and perhaps lighting a fire, while SectionBroken and
 * ApplyLoads count pending breaks too. Index 7 of the section values is the tail end and index 8
 * the nose end.
 */
#include "flight/elements/fuselage_element.h"

#include <cmath>
#include <numbers>

#include "flight/data/phys_data.h"
#include "flight/elements/element_owner.h"
#include "flight/ground/mounting_element.h"
#include "flight/model/fast_maths.h"
#include "flight/model/random_draws.h"

namespace {

namespace AT {
// Places in the type's data: the three counts are read with Uint8 and the rest with Float, and a
// place must keep its accessor.
constexpr int kWingCount = 321;
constexpr int kFuselageCount = 322;
constexpr int kEngineCount = 326;
constexpr int kEngineZ = 328;
constexpr int kEngineSpan = 336;
constexpr int kLength = 352;
constexpr int kNoseZ = 504;
constexpr int kFlapMomentFactor = 644;
constexpr int kLiftSlope = 668;
constexpr int kWingMomentSlope = 716;
constexpr int kWingMomentZero = 720;
}  // namespace AT

constexpr std::uint16_t kTailBit = 0x80;
constexpr std::uint16_t kNoseBit = 0x100;
constexpr std::uint32_t kEnginesLost = 0x20;
constexpr std::uint32_t kFuselageFire = 0x100;
constexpr std::uint32_t kLeftFire1 = 0x200;
constexpr std::uint32_t kRightFire1 = 0x800;
constexpr std::uint32_t kFuselageLeak = 0x2000;
constexpr std::uint32_t kSources = 0xff00;  // every fire and smoke source
constexpr std::uint32_t kLeftStabilizerLost = 0x1000000;
constexpr std::uint32_t kRightStabilizerLost = 0x2000000;
constexpr std::uint32_t kTailLost = PLN_STATE::kOutOfControl | PLN_STATE::kRudderLost |
                                    PLN_STATE::kElevatorLost | kLeftStabilizerLost | kRightStabilizerLost;
// The places of the sources in effectPositions.
constexpr int kLeftFire1At = 0, kRightFire1At = 2, kFuselageFireAt = 6, kFuselageLeakAt = 7;

template <typename T>
T Clamped(T value, T low, T high) {
    return value > high ? high : (value < low ? low : value);
}

float Clamped(float value, float limit) {
    return Clamped(value, -limit, limit);
}

void Light(PLN_ELEM_OWNER& model, std::uint32_t bit, int at, const VECTOR3& point) {
    model.stateFlags |= bit;
    model.effectPositions[at] = point;
}

bool NoSourceActive(const PLN_ELEM_OWNER& model) {
    return (model.stateFlags & kSources) == 0;
}

}  // namespace

PLN_FUSEL::PLN_FUSEL(PLN_ELEM* parentElement, PLN_ELEM_OWNER* ownerModel)
    : PLN_ELEM(parentElement, ownerModel, kElemPlaceholder) {
    type = kElemFuselage;
}

PLN_FUSEL::PLN_FUSEL(const PLN_FUSEL& source, PLN_ELEM* parentElement, PLN_ELEM_OWNER* ownerModel)
    : PLN_ELEM(source, parentElement, ownerModel) {}

PLN_ELEM* PLN_FUSEL::Clone(PLN_ELEM* parentElement, PLN_ELEM_OWNER* ownerModel) const {
    return new PLN_FUSEL(*this, parentElement, ownerModel);
}

// A stored count of 0 is taken as 1, because Build divides by the result.
int PLN_FUSEL::BodyCount() const {
    return FLIGHT::MaxOf(static_cast<int>(data->Uint8(AT::kFuselageCount)), 1);
}

bool PLN_FUSEL::Build(std::int32_t record) {
    if (!PLN_ELEM::Build(record))
        return false;
    const int m = BodyCount();
    damageWeight = Clamped<std::uint8_t>(damageWeight, 10, 90);
    // The limits are shared between the bodies: with three, damageWeight is held to 66 and
    // hitChance to 4 .. 26. With one or two bodies this cap exceeds 90 and changes nothing.
    damageWeight = FLIGHT::MinOf(damageWeight, static_cast<std::uint8_t>(200 / m));
    hitPoints = Clamped<std::uint16_t>(hitPoints, 70, 950);
    hitChance = Clamped<std::uint8_t>(hitChance, static_cast<std::uint8_t>(12 / m),
                                      static_cast<std::uint8_t>(80 / m));
    if (position.z == 0.0f) {
        const float length = data->Float(AT::kLength);
        // A boom sits behind the origin: length 10 on a three-body type gives z -3.
        if (id != 0) {
            position.z = -length * static_cast<float>(m) * 0.1f;
        } else if (m > 1) {
            position.z = extent.z * 0.4f;
        } else {
            // Puts the centre half a length behind the nose: nose 3 and length 10 give -2. If that
            // isn't negative, as with nose 6, a fifth of the length behind the origin is used
            // instead.
            position.z = data->Float(AT::kNoseZ) - 0.5f * length;
            if (!(position.z < 0.0f))
                position.z = -0.2f * length;
        }
    }
    return true;
}

bool PLN_FUSEL::SectionBroken(std::uint16_t bit) const {
    // One matching bit is enough, so a caller may pass both section bits to ask whether either end
    // is broken.
    return ((owner->pendingSectionMask | owner->brokenSectionMask) & bit) != 0;
}

bool PLN_FUSEL::ApplyHit(float damage, int kind, const VECTOR3* point) {
    if (owner == nullptr || owner->invulnerable)
        return false;
    damaged = 1;
    if (strength <= 0.0f) {
        strength = 0.0f;
        owner->condition = 0.0f;
        // A body with no strength left and its tail already gone takes no more hits; one that
        // still has its tail goes on and can still break.
        if (SectionBroken(kTailBit))
            return false;
    }
    if (!PLN_ELEM::ApplyHit(damage, kind, point))
        return false;
    // HitCargo returns false when the cargo blew up; the break is then skipped, but the hit still
    // counts as taken.
    if (owner->paratrooperCount > 0 && !HitCargo(kind))
        return true;
    if (!ShouldBreak(damage))
        return true;
    float c = 0.0f;
    if (point != nullptr)
        c = point->z;
    else
        c = (FLIGHT::Draw() & 3u) != 0 ? -0.1f : 0.1f;
    if (c > 0.0f)
        BreakFront(c);
    else
        BreakRear(c);
    return true;
}

// A unit can be lost only below strength 0.5, at 1 in 64, with a second try at 1 in 16 below 0.25.
// The explosion test is separate and needs kind bit 0x1 or 0x4 and cargo 7 to 9. The draws sit
// inside short-circuit tests, so reordering the conditions changes how many are taken.
bool PLN_FUSEL::HitCargo(int kind) {
    const float s = strength;
    bool lost = false;
    if (s < 0.5f) {
        lost = (FLIGHT::Draw() & 0x3fu) == 0;
        if (!lost && s < 0.25f)
            lost = (FLIGHT::Draw() & 0xfu) == 0;
    }
    if (lost)
        LoseCargoUnit();
    const std::int32_t cargo = owner->cargoKind;
    if ((kind & 0x5) != 0 && (FLIGHT::Draw() & 0x1fu) == 0 && cargo >= 7 && cargo <= 9) {
        owner->stateFlags |= PLN_STATE::kFlightOver;
        owner->crewAlive = 0;
        if ((owner->stateFlags & PLN_STATE::kBurnOutSparesPilot) == 0)
            owner->stateFlags |= PLN_STATE::kPilotDead;
        strength = 0.0f;
        owner->condition = 0.0f;
        return false;
    }
    return true;
}

void PLN_FUSEL::LoseCargoUnit() {
    float* masses = owner->cargoMass;
    const float unit = owner->cargoValue;
    switch (owner->cargoKind) {
        case 6:
            masses[2] = FLIGHT::MaxOf(masses[2] - unit, 0.0f);
            break;
        case 7:
            masses[0] = FLIGHT::MaxOf(masses[0] - unit, 0.0f);
            break;
        case 8:
            masses[1] = FLIGHT::MaxOf(masses[1] - unit, 0.0f);
            break;
        case 9: {
            // The count is read before it is lowered below: with four units each mass keeps three
            // quarters, and with one it becomes zero. ApplyHit comes here only with a count above
            // zero, so the division is defined.
            const float n = static_cast<float>(owner->paratrooperCount);
            for (int i = 0; i < 3; ++i) {
                masses[i] *= (n - 1.0f) / n;
                if (masses[i] < 0.001f)
                    masses[i] = 0.0f;
            }
            break;
        }
        default:
            break;
    }
    --owner->paratrooperCount;
    owner->OnCargoLost(1);
}

// Below 0.5 a break is certain. Otherwise the chances add up: at strength 8 a damage of 25 gets a
// 1 in 8 try and then a 1 in 16 try, while a damage of 15 gets just the first.
bool PLN_FUSEL::ShouldBreak(float damage) const {
    const float s = strength;
    if (s < 0.5f)
        return true;
    if (s < 10.0f && damage > 10.0f && (FLIGHT::Draw() & 7u) == 0)
        return true;
    return s < 40.0f && damage > 20.0f && (FLIGHT::Draw() & 15u) == 0;
}

void PLN_FUSEL::BreakFront(float c) {
    PLN_ELEM_OWNER& model = *owner;
    c = FLIGHT::MinOf(c, model.sectionValues[8] - 0.05f);
    c = FLIGHT::MinOf(c, 1.0f);
    // The last limit wins over the two before it: planeClass 1 keeps the break at 0.4 or further
    // forward.
    c = FLIGHT::MaxOf(c, (static_cast<float>(model.planeClass) + 1.0f) * 0.2f);
    // The nose end must move back by more than 0.02 from the pending one, so repeated hits can't
    // break the same place again; half of the breaks that pass are dropped by the draw.
    if (!(c < model.pendingSectionValues[8] - 0.02f) || (FLIGHT::Draw() & 1u) != 0)
        return;
    model.pendingSectionValues[8] = c;
    model.pendingSectionMask = static_cast<std::uint16_t>(model.pendingSectionMask | kNoseBit);
    // An odd engine count without wing engines is taken to mean an engine in the fuselage, held in
    // slot 0.
    if (model.engineCount % 2 == 1 && model.enginesOnWings != 1) {
        if (model.engines[0] != nullptr)
            model.engines[0]->Destroy();
        model.stateFlags |= kEnginesLost;
        const float share = 20.0f / static_cast<float>(model.engineCount);
        // The loss is the engine's share, but no more than leaves the condition 1 above zero, and
        // at least 0.25. With one engine the share is 20: a condition of 60 drops to 40, and one
        // of 15 to 14.75.
        const float loss = FLIGHT::MinOf(share, FLIGHT::MaxOf(model.condition - share - 1.0f, 0.25f));
        model.condition = FLIGHT::MaxOf(model.condition - loss, 0.0f);
    }
    UpdateDamageState();
}

void PLN_FUSEL::BreakRear(float c) {
    PLN_ELEM_OWNER& model = *owner;
    c = FLIGHT::MaxOf(c, model.sectionValues[7] + 0.05f);
    c = FLIGHT::MaxOf(c, -1.0f);
    // This limit comes last and overrides the -1 above: planeClass 1 turns a hit at -0.1 into a
    // break at -0.8, and planeClass 2 puts the break at -1.1 or further back.
    c = FLIGHT::MinOf(c, -0.5f - 0.3f * static_cast<float>(model.planeClass));
    if (!(c > model.sectionValues[7] + 0.02f))
        return;
    model.pendingSectionValues[7] = c;
    model.pendingSectionMask = static_cast<std::uint16_t>(model.pendingSectionMask | kTailBit);
    // Control is lost at once, while the surface areas stay until LoseTail runs for the committed
    // break.
    model.stateFlags |= kTailLost;
    model.condition = 0.0f;
    strength = 0.0f;
    UpdateDamageState();
    // The cargo goes with the tail.
    const int units = model.paratrooperCount;
    model.OnCargoLost(units);
    model.paratrooperCount = 0;
}

void PLN_FUSEL::LoseTail() {
    PLN_ELEM_OWNER& model = *owner;
    model.stateFlags |= kTailLost;
    strength = 0.0f;
    for (float& area : model.finAreas) area = 0.0f;
    model.leftStabilizerArea = model.rightStabilizerArea = 0.0f;
    // Called after the areas are zeroed, so the owner's update sees the tail already gone.
    model.UpdateFuselageDamageEffects();
}

void PLN_FUSEL::StartBoomFire() {
    PLN_ELEM_OWNER& model = *owner;
    if (!NoSourceActive(model) || model.flightState >= 3 || !(model.trueAirspeed > 70.0f))
        return;
    const float span = data->Float(AT::kEngineSpan);
    const float tailEnd = model.sectionValues[7];
    // The fire goes to the side whose wing is whole: a broken left wing leaves the right boom and
    // the reverse, two broken wings give no fire, and two whole ones leave it to a draw.
    const std::uint16_t wings = (model.pendingSectionMask | model.brokenSectionMask) & 0x3;
    bool left = false;
    if (wings != 0) {
        if ((wings & 0x1) == 0)
            left = true;
        else if ((wings & 0x2) != 0)
            return;
    } else {
        left = (FLIGHT::Draw() & 1u) == 0;
    }
    if (left)
        Light(model, kLeftFire1, kLeftFire1At, VECTOR3{-span, 0.0f, tailEnd});
    else
        Light(model, kRightFire1, kRightFire1At, VECTOR3{span, 0.0f, tailEnd});
}

void PLN_FUSEL::UpdateDamageState() {
    if (owner == nullptr) {
        PLN_ELEM::UpdateDamageState();
        return;
    }
    PLN_ELEM_OWNER& model = *owner;
    const bool tail = (model.brokenSectionMask & kTailBit) != 0;
    const bool nose = (model.brokenSectionMask & kNoseBit) != 0;
    if (BodyCount() == 3) {
        // Two booms and a nacelle: the children stay as they are.
        if (tail && (id & 3) != 0) {
            LoseTail();
            StartBoomFire();
        } else if (nose && (id & 3) == 0) {
            strength = 0.0f;
            model.UpdateFuselageDamageEffects();
        }
        return;
    }
    // With both ends broken the tail branch runs and the nose branch is skipped.
    if (tail) {
        LoseTail();
        // A single engine behind the origin goes with the tail.
        if (model.engineCount == 1 && data->Float(AT::kEngineZ) < 0.0f && model.engines[0] != nullptr)
            model.engines[0]->Destroy();
        // A source is lit in about half of the breaks, and then it is fire or leak smoke with
        // equal chance. NoSourceActive keeps later calls from adding another while one is lit.
        if (NoSourceActive(model) && model.flightState < 3 && model.trueAirspeed > 70.0f &&
            BodyCount() == 1 && (FLIGHT::Draw() & 1u) == 0) {
            const VECTOR3 at{0.0f, 0.0f, model.sectionValues[7]};
            if ((FLIGHT::Draw() & 1u) == 1)
                Light(model, kFuselageFire, kFuselageFireAt, at);
            else
                Light(model, kFuselageLeak, kFuselageLeakAt, at);
        }
    } else if (nose) {
        // Losing the nose leaves the body weak, at 10 at most, but not destroyed.
        strength = FLIGHT::MinOf(strength, 10.0f);
        if (model.engineCount % 2 == 1 && model.enginesOnWings != 1 && model.engines[0] != nullptr)
            model.engines[0]->Destroy();
        model.UpdateFuselageDamageEffects();
        // Uses the engine count of the type's data for the fire, not the owner's engineCount as
        // the test above does.
        const int typeEngines = data->Uint8(AT::kEngineCount);
        if (NoSourceActive(model) && model.flightState < 3 && model.trueAirspeed > 70.0f &&
            typeEngines % 2 == 1 && data->Float(AT::kEngineZ) >= 0.0f && model.enginesOnWings != 1)
            Light(model, kFuselageFire, kFuselageFireAt, VECTOR3{0.0f, 0.0f, model.sectionValues[8]});
    }
    PLN_ELEM::UpdateDamageState();
}

void PLN_FUSEL::Update() {
    if (owner == nullptr)
        return;
    PLN_ELEM_OWNER& model = *owner;
    // A destroyed body leaves no rudder or tail force and a tenth of the fin force; this is done
    // before the base update runs.
    if (strength == 0.0f) {
        model.rudderSideForce = model.tailLift = 0.0f;
        model.finSideForce *= 0.1f;
    }
    PLN_ELEM::Update();
    if (model.flightState == 4)
        strength = 0.0f;
    else if (model.flightState == 3)
        WearOnGround();
}

void PLN_FUSEL::WearOnGround() {
    PLN_ELEM_OWNER& model = *owner;
    const PLN_MOUNTING* mounting = model.OwnerMounting();
    if (mounting == nullptr || mounting->contactCount == 0 || model.stepCount % 5 != 0)
        return;
    // Every fifth step in ground contact costs 0.5, and the cap acts at once: a strength of 80
    // falls to 50 on the first such step. The condition wears by the same amount until it is down
    // to 30.
    strength = FLIGHT::MinOf(FLIGHT::MaxOf(strength - 0.5f, 0.0f), 50.0f);
    if (model.condition > 30.0f)
        model.condition -= 0.5f;
    // A worn-out body still sliding fast breaks one end, the nose when pitched below -0.03 and
    // otherwise the tail; testing both bits keeps a second end from breaking this way.
    if (strength < 5.0f && model.groundSpeed > 25.0f && !SectionBroken(kTailBit | kNoseBit)) {
        const std::uint16_t bit = model.attitude.pitchAngle < -0.03f ? kNoseBit : kTailBit;
        model.pendingSectionMask = static_cast<std::uint16_t>(model.pendingSectionMask | bit);
        UpdateDamageState();
    }
}

void PLN_FUSEL::ApplyLoads() {
    if (owner == nullptr)
        return;
    PLN_ELEM_OWNER& model = *owner;
    const std::uint16_t lost = model.pendingSectionMask | model.brokenSectionMask;
    const float q = model.dynamicPressure;
    const float w = model.angularVelocity.x;
    const float wDot = model.angularAcceleration.x;
    const float alpha = model.angleOfAttack;
    const float fy = model.attitude.forward.y;
    constexpr float kHalfPi = std::numbers::pi_v<float> * 0.5f;
    if ((lost & kTailBit) != 0) {
        // Adds a moment from the angle of attack, damped by the pitch rate, and subtracts one that
        // grows with airspeed up to 100 and vanishes when forward.y is -1.
        model.moment.x +=
            (Clamped(alpha, kHalfPi) - w - 0.02f * wDot) * q -
            (fy + 1.0f) * model.pitchInertia * FLIGHT::MinOf(model.indicatedAirspeed * 0.02f, 2.0f) * 0.5f;
        // With no strength left the wings' own pitching moment is added too, with the angle of
        // attack held within a quarter of pi.
        if (strength == 0.0f) {
            const float slope = data->Float(AT::kLiftSlope);
            const float wingMoment =
                model.flapLift * data->Float(AT::kFlapMomentFactor) * slope +
                data->Float(AT::kWingMomentZero) -
                data->Float(AT::kWingMomentSlope) * slope * Clamped(alpha, 0.5f * kHalfPi);
            model.moment.x += (model.leftWingArea + model.rightWingArea - 4.0f * w - 0.1f * wDot) *
                              wingMoment * q * static_cast<float>(data->Uint8(AT::kWingCount));
        }
    }
    if ((lost & kNoseBit) != 0) {
        // Here the angle of attack acts with the opposite sign to the tail case, and the two
        // moments add up when both ends are gone. Two engines or wing engines halve it.
        float m = (-alpha - w - 0.02f * wDot) * q + (1.0f - 0.5f * fy) * model.pitchInertia * 0.25f;
        if (model.engineCount == 2 || model.enginesOnWings == 1)
            m *= 0.5f;
        model.moment.x += m;
    }
    PLN_ELEM::ApplyLoads();
}

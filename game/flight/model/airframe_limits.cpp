// The airframe's limits at the end of a step: the undercarriage, the flaps
// and the airframe against their speed limits and the load factor against
// the type's; an exceeded limit damages the plane by the realism options'
// rules. The same end of the step sets the controls' neutral positions.

#include <cmath>
#include <numbers>

#include "flight/data/phys_data.h"
#include "flight/model/fast_maths.h"
#include "flight/model/plane_physics.h"
#include "flight/model/random_draws.h"

namespace {

namespace AT {
constexpr int kDataFlags = 324;
constexpr int kGearTime = 325;
constexpr int kSpan = 356;
constexpr int kMaxDiveSpeed = 748;
constexpr int kGearSpeedLimit = 760;
constexpr int kGLimitPositive = 792;
constexpr int kGLimitNegative = 796;
}  // namespace AT

constexpr std::uint32_t kAnyLegDamage = PLN_STATE::kGearJammed | PLN_STATE::kGearLost;
constexpr std::uint32_t kLostFlapParts = 0x38000;
constexpr std::uint16_t kLeftWingBit = 0x1, kRightWingBit = 0x2;

float DataFloat(const PLN_PHYS& model, int offset) {
    return model.data != nullptr ? model.data->Float(offset) : 0.0f;
}

// The condition lost to an exceeded limit: min(max(condition - k, lo), hi).
void LoseCondition(PLN_PHYS& model, float k, float lo, float hi) {
    // With k = 11, lo = 0.5 and hi = 10, a condition of 100 loses 10, one of 15 loses 4 and one of
    // 8 loses 0.5. A weak plane is thus worn down slowly, and the result can't fall below zero.
    const float loss = FLIGHT::MinOf(FLIGHT::MaxOf(model.condition - k, lo), hi);
    model.condition = FLIGHT::MaxOf(model.condition - loss, 0.0f);
}

// How far out an overloaded wing breaks: 5 % of the span and a random part of 1.27 m.
float BrokenWingEnd(const PLN_PHYS& model) {
    // The distance is positive, and callers negate it for the left wing. A span of 12 gives 0.6 to
    // 1.87.
    return 0.01f * static_cast<float>(FLIGHT::Draw() % 128u) + 0.05f * DataFloat(model, AT::kSpan);
}

void DestroyWing(PLN_PHYS& model, std::uint16_t wingId) {
    // A wing that can't be found is passed over, so asking twice does no harm.
    if (PLN_ELEM* wing = model.FindDescendant(kElemWing, wingId))
        wing->Destroy();
}

void MarkWingBroken(PLN_PHYS& model, std::uint16_t bit) {
    model.pendingSectionMask = static_cast<std::uint16_t>(model.pendingSectionMask | bit);
}

void CheckGearOverspeed(PLN_PHYS& model) {
    // Existing leg damage ends the check, so one overspeed costs condition once and not at every
    // step. A gear position of 0 has nothing out in the airflow to damage.
    if (model.gearOverspeedDamage != 2 || (model.stateFlags & kAnyLegDamage) != 0 ||
        model.gearPosition == 0 || model.data == nullptr || model.data->Uint8(AT::kDataFlags) > 1)
        return;
    const int gearTime = model.data->Uint8(AT::kGearTime);
    // Gear at the end of its travel bears more than moving gear: a type limit of 300 becomes 390
    // when down and 345 on the way.
    const float limit =
        (model.gearPosition >= gearTime - 1 ? 1.3f : 1.15f) * DataFloat(model, AT::kGearSpeedLimit);
    if (!(model.indicatedAirspeed > limit))
        return;
    // With a gear time of 40, position 15 loses the gear and position 25 jams it, at a smaller
    // cost in condition.
    if (model.gearPosition < gearTime / 2) {
        model.stateFlags |= PLN_STATE::kGearLost;
        LoseCondition(model, 11.0f, 0.5f, 10.0f);
    } else {
        model.stateFlags |= PLN_STATE::kGearJammed;
        LoseCondition(model, 6.0f, 0.25f, 5.0f);
    }
}

void BreakWingsByOverspeed(PLN_PHYS& model) {
    // Draws 0 and 2 break the right wing, 1 the left and 3 both, so at least one wing goes each
    // time.
    const std::uint32_t r = FLIGHT::Draw() % 4u;
    const bool left = r == 1 || r == 3;
    const bool right = r != 1;
    if (right) {
        model.pendingSectionValues[1] = BrokenWingEnd(model);
        model.rightWingArea = model.rightAileronArea = 0.0f;
        MarkWingBroken(model, kRightWingBit);
    }
    if (left) {
        model.pendingSectionValues[0] = -BrokenWingEnd(model);
        model.leftWingArea = model.leftAileronArea = 0.0f;
        MarkWingBroken(model, kLeftWingBit);
    }
    if (left)
        DestroyWing(model, 1);
    if (right)
        DestroyWing(model, 2);
}

void BreakWingsByLoad(PLN_PHYS& model) {
    // Draw 7 breaks both wings, 1, 3 and 5 the right one, and the even draws the left one.
    const std::uint32_t d = FLIGHT::Draw() % 8u;
    if (d == 7) {
        MarkWingBroken(model, kLeftWingBit | kRightWingBit);
        if ((FLIGHT::Draw() & 1u) != 0) {
            model.pendingSectionValues[0] = -BrokenWingEnd(model);
            // When both wings break, one stump is twice as long as the other: a left end at -1
            // puts the right end at 2. The coin toss above picks the shorter side.
            model.pendingSectionValues[1] = -2.0f * model.pendingSectionValues[0];
        } else {
            model.pendingSectionValues[1] = BrokenWingEnd(model);
            model.pendingSectionValues[0] = -2.0f * model.pendingSectionValues[1];
        }
        DestroyWing(model, 1);
        DestroyWing(model, 2);
    } else if (d % 2 == 1) {
        MarkWingBroken(model, kRightWingBit);
        model.pendingSectionValues[1] = BrokenWingEnd(model);
        DestroyWing(model, 2);
    } else {
        MarkWingBroken(model, kLeftWingBit);
        model.pendingSectionValues[0] = -BrokenWingEnd(model);
        DestroyWing(model, 1);
    }
}

}  // namespace

float PLN_PHYS::GetSpeedLimit() const {
    return TypeFloat(AT::kMaxDiveSpeed);
}

void PLN_PHYS::CheckOverspeed() {
    if (simulatedLocally == 0)
        return;
    // Invulnerability skips the damage only; the ground step at the end still runs.
    if (!invulnerable) {
        CheckGearOverspeed(*this);
        if (flapsOverspeedDamage != 0 && flapStageCount != 0 && (stateFlags & PLN_STATE::kFlapsJammed) == 0) {
            // The position is rounded to the nearest stage, because limits exist per stage. A flap
            // that rounds to stage 0 counts as retracted and has no limit.
            const float stage = std::nearbyint(GetFlapPosition());
            if (stage > 0.0f && (lostPartsMask & kLostFlapParts) == 0) {
                const float limit =
                    FlapSpeedLimit(static_cast<int>(stage)) * (GetFlapStage() < 0 ? 1.25f : 1.5f);
                if (indicatedAirspeed > limit) {
                    stateFlags |= PLN_STATE::kFlapsJammed;
                    LoseCondition(*this, 6.0f, 0.25f, 5.0f);
                }
            }
        }
        // The broken flag set below keeps the wings from being broken again at every step above
        // the limit.
        if (overspeedHullDamage != 0 && (stateFlags & PLN_STATE::kAirframeBroken) == 0) {
            // A dive speed of 800 gives a limit of 768. In mode 1 an overspeed factor of 1.1
            // raises that to about 845.
            float limit = 0.96f * TypeFloat(AT::kMaxDiveSpeed);
            if (overspeedHullDamage == 1)
                limit *= overspeed;
            if (indicatedAirspeed > limit) {
                stateFlags |= PLN_STATE::kOutOfControl | PLN_STATE::kAirframeBroken;
                BreakWingsByOverspeed(*this);
                condition = 0.0f;
            }
        }
    }
    // Near the ground the undercarriage's rules may land or crash the plane.
    if (lowAltitude != 0.0f)
        FinishGroundStep();
}

void PLN_PHYS::UpdateNeutralsAndLoads() {
    // Outside these bounds, with the airflow from behind or a fast rotation in state 2, the
    // neutral positions keep their last values.
    if (std::fabs(angleOfAttack) < std::numbers::pi_v<float> * 0.5f &&
        (flightState != 2 || rotationRate < 0.6f)) {
        pitchNeutral = elevatorTrim;
        yawNeutral = rudderTrim;
        rollNeutral = aileronTrim;
        if (realisticModel != 0 && torque != 0) {
            yawNeutral += GetRudderTorqueCorrection();
            rollNeutral += GetAileronTorqueCorrection();
        }
        if (realisticModel == 0 && std::fabs(elevatorTrim) < 0.25f) {
            // Twice the relative distance from cruise speed, held between -0.7 and 0.6. At 80 with
            // a cruise speed of 100, c is -0.4. A flapLift of 0.5 and a k of 0.1 then lower the
            // pitch neutral by 0.6 * 0.5 * 0.1 = 0.03.
            float c = 2.0f * (indicatedAirspeed - cruiseSpeed) * inverseCruiseSpeed;
            if (c <= -0.7f)
                c = -0.7f;
            c = FLIGHT::MinOf(c, 0.6f);
            const float k = level == 0 ? 0.1f : 0.04f;
            pitchNeutral = elevatorTrim - (c + 1.0f) * flapLift * k;
        }
    }
    if (simulatedLocally == 0 || invulnerable || gForceHullDamage == 0)
        return;
    // Averaging the two load factors softens a one-step peak: 5 and 7 with a gForce of 1 give
    // 5.76.
    const float n = (averageLoadFactor + loadFactor) * 0.5f * gForce * 0.96f;
    const bool broken =
        n > TypeFloat(AT::kGLimitPositive) ||
        (n < TypeFloat(AT::kGLimitNegative) && (stateFlags & PLN_STATE::kAirframeBroken) == 0);
    if (!broken)
        return;
    stateFlags |= PLN_STATE::kOutOfControl | PLN_STATE::kAirframeBroken;
    // Only a positive overload can kill the pilot. The mask leaves two of eight draw values, a
    // chance of one in four, and the draw is made only when the other conditions hold.
    if ((stateFlags & (PLN_STATE::kPilotDead | PLN_STATE::kBurnOutSparesPilot)) == 0 && n > 0.0f &&
        (FLIGHT::Draw() & 6u) == 0) {
        stateFlags |= PLN_STATE::kPilotDead;
        crewAlive = static_cast<std::int16_t>(crewAlive > 0 ? crewAlive - 1 : 0);
    }
    BreakWingsByLoad(*this);
    condition = 0.0f;
}

// The secondary controls: dive brakes, flap stages, the retractable
// undercarriage and the wheel brake, with their refusals for damage, loss of
// control and speed, and the per-step movement of flaps and legs.

#include <cmath>

#include "flight/model/fast_maths.h"
#include "flight/model/plane_physics.h"

namespace {

// These constants are byte offsets into the type's data, read with TypeByte or TypeFloat. A float
// entry spans four of them, as 632 and 636 show.
constexpr int kDataFlags = 324;
constexpr int kGearTime = 325;
constexpr int kGearRateFixed = 464;
constexpr int kRocketCountry = 625;
constexpr int kFlapStageSteps = 631;
constexpr int kFlapStageDeflection = 632;
constexpr int kFlapFullDeflection = 636;
// Offset 760 holds the gear limit and also starts the table FlapSpeedLimit indexes, so the limit
// of flap stage 1 lies at 764.
constexpr int kGearSpeedLimit = 760;
constexpr int kHasDiveBrakes = 828;
constexpr int kHasAutomaticFlaps = 830;

constexpr std::uint16_t kWingSections = 0x3;
// Load-word bits of the wing racks that limit the flaps.
constexpr std::uint32_t kWingStores = 0x07fff000;    // first word, bits 12..26
constexpr std::uint32_t kMediumStores = 0x0fc00000;  // second word, bits 22..27
constexpr std::uint32_t kHeavyStores = 0x60000000;   // second word, bits 29..30

}  // namespace

// The result is the brakes' state after the call, not whether the command was obeyed: a refused
// command returns the old state.
std::int16_t PLN_PHYS::ExtendDiveBrakes() {
    if ((stateFlags & PLN_STATE::kOutOfControl) == 0 &&
        ((pendingSectionMask | brokenSectionMask) & kWingSections) == 0 && TypeByte(kHasDiveBrakes) != 0)
        diveBrakesOut = 1;
    return diveBrakesOut;
}

std::int16_t PLN_PHYS::RetractDiveBrakes() {
    if ((stateFlags & PLN_STATE::kOutOfControl) == 0 &&
        ((pendingSectionMask | brokenSectionMask) & kWingSections) == 0)
        diveBrakesOut = 0;
    return diveBrakesOut;
}

// Missing, jammed or lost flaps and loss of control also cancel a move under way. Automatic flaps
// merely refuse the command, so a move they have begun continues in MoveFlaps.
bool PLN_PHYS::FlapCommandRefused() {
    if (flapStageCount == 0 || (stateFlags & (PLN_STATE::kFlapsJammed | PLN_STATE::kOutOfControl)) != 0 ||
        (lostPartsMask & PLN_LOST::kFlap) != 0) {
        flapMotion = 0;
        return true;
    }
    return TypeByte(kHasAutomaticFlaps) != 0 && autoFlapsEnabled != 0;
}

float PLN_PHYS::FlapSpeedLimit(int stage) const {
    return TypeFloat(kGearSpeedLimit + 4 * stage);
}

// Only the target stage changes here; MoveFlaps carries the flaps there over later steps. Repeated
// commands can therefore queue several stages.
bool PLN_PHYS::LowerFlapsOneStage() {
    if (FlapCommandRefused() || flapTargetStage >= flapStageCount)
        return false;
    // The words of racks 0 and 2 are merged, so a store on either one limits the flaps.
    const std::uint32_t firstWords = carriedLoad[0][0] | carriedLoad[2][0];
    const std::uint32_t secondWords = carriedLoad[0][1] | carriedLoad[2][1];
    if (planeClass == 0 && TypeByte(kRocketCountry) == 0 && flapTargetStage >= flapStageCount - 1 &&
        (firstWords & kWingStores) != 0)
        return false;
    if ((secondWords & kHeavyStores) != 0 || (planeClass < 3 && (secondWords & kMediumStores) != 0)) {
        // Three-stage flaps may reach stage 1 and two-stage flaps also stage 1. The separate case
        // below three stages is needed because the count less two would be 0 or less and refuse
        // even the first stage.
        if (flapStageCount < 3 ? flapTargetStage != 0 : flapTargetStage >= flapStageCount - 2)
            return false;
    }
    // The limit tested is that of the stage being entered. The negated comparison refuses at
    // exactly the limit, and also when either speed is not a number.
    if (flapsOverspeedDamage == 0 && !(indicatedAirspeed < FlapSpeedLimit(flapTargetStage + 1)))
        return false;
    ++flapTargetStage;
    // A move already under way is not reversed. If the flaps are rising from stage 2 to 1 and the
    // target returns to 2, they first reach 1 and MoveFlaps then lowers them again.
    if (flapMotion == 0)
        flapMotion = 1;
    return true;
}

bool PLN_PHYS::RaiseFlapsOneStage() {
    if (FlapCommandRefused() || flapTargetStage <= 0)
        return false;
    --flapTargetStage;
    if (flapMotion == 0)
        flapMotion = -1;
    return true;
}

// Places the flaps at once, without the steps of a move and without the store limits of
// LowerFlapsOneStage.
bool PLN_PHYS::SetFlapStage(int stage) {
    if (FlapCommandRefused())
        return false;
    // This comes before the clamp and compares with the last stage reached, so asking for that
    // stage during a move succeeds and leaves the move running.
    if (stage == flapStage)
        return true;
    stage = stage < 0 ? 0 : (stage > flapStageCount ? flapStageCount : stage);
    if (flapsOverspeedDamage == 0 && stage > flapStage && !(indicatedAirspeed < FlapSpeedLimit(stage)))
        return false;
    flapStage = static_cast<std::int8_t>(stage);
    // The target must follow the stage, or MoveFlaps would start moving the flaps back on its next
    // step.
    flapTargetStage = stage;
    flapMotion = 0;
    ApplyFlapDeflection();
    return true;
}

// Returns -1 while the flaps are between stages, so callers must not use the result as an index
// unchecked.
std::int16_t PLN_PHYS::GetFlapStage() const {
    if (flapStageCount == 0)
        return 0;
    return flapMotion != 0 ? std::int16_t{-1} : std::int16_t{flapStage};
}

std::int16_t PLN_PHYS::GetFlapMotion() const {
    return static_cast<std::int16_t>(flapMotion > 0 ? 1 : (flapMotion < 0 ? -1 : 0));
}

namespace {
// The steps of the current move: three times the stage's for two-stage
// flaps between stages 1 and 2; at least one.
int MoveSteps(int steps, int stageCount, int stage, int motion) {
    // With 10 steps per stage, two-stage flaps take 10 between 0 and 1 but 30 between 1 and 2, in
    // both directions.
    const bool toFull = stageCount == 2 && ((motion > 0 && stage == 1) || (motion < 0 && stage == 2));
    const int n = toFull ? 3 * steps : steps;
    return n > 0 ? n : 1;
}
}  // namespace

void PLN_PHYS::ApplyFlapDeflection() {
    const float stageDeflection = TypeFloat(kFlapStageDeflection);
    const float full = TypeFloat(kFlapFullDeflection);
    // Signed share of the current move: 5 of 10 steps gives 0.5 when lowering and -0.5 when
    // raising. flapStage stays at the stage being left until the move ends.
    const float f =
        static_cast<float>(flapMotion) /
        static_cast<float>(MoveSteps(TypeByte(kFlapStageSteps), flapStageCount, flapStage, flapMotion));
    if (flapStageCount != 2) {
        // Stages are equally spaced here: raising from stage 2 with f at -0.5 gives 1.5 stages,
        // which is a fraction of 0.5 for three-stage flaps.
        const float stages = static_cast<float>(flapStage) + f;
        flapDeflection = stages * stageDeflection;
        flapFraction = flapStageCount != 0 ? stages / static_cast<float>(flapStageCount) : 0.0f;
        return;
    }
    // Two-stage flaps have separate deflections for stage 1 and full, so each leg of the travel is
    // interpolated on its own. From stage 1, f at 0.5 lies midway to full and f at -0.5 is half
    // the stage 1 deflection.
    if (flapStage == 0)
        flapDeflection = flapMotion > 0 ? f * stageDeflection : 0.0f;
    else if (flapStage == 1)
        flapDeflection =
            flapMotion > 0 ? stageDeflection + f * (full - stageDeflection) : (1.0f + f) * stageDeflection;
    else
        flapDeflection = flapMotion < 0 ? full + f * (full - stageDeflection) : full;
    flapFraction = FLIGHT::InverseOrZero(full) * flapDeflection;
}

// Reverses ApplyFlapDeflection to give a position in stages, such as 1.5 midway between stages 1
// and 2.
float PLN_PHYS::GetFlapPosition() const {
    if (flapMotion == 0)
        return static_cast<float>(flapStage);
    if (flapStageCount != 2)
        return static_cast<float>(flapStageCount) * flapFraction;
    const float stageDeflection = TypeFloat(kFlapStageDeflection);
    const float full = TypeFloat(kFlapFullDeflection);
    if ((flapStage == 0 && flapMotion > 0) || (flapStage == 1 && flapMotion < 0))
        return FLIGHT::InverseOrZero(stageDeflection) * flapDeflection;
    return 1.0f + FLIGHT::InverseOrZero(full - stageDeflection) * (flapDeflection - stageDeflection);
}

// With stop set, the first 50 steps refuse as well, and that refusal or the data flag halts the
// legs. The refusals further down leave moving legs alone.
bool PLN_PHYS::GearCommandRefused(bool stop) {
    if (TypeByte(kDataFlags) > 1 || (stop && stepCount < 50)) {
        if (stop) {
            for (std::int16_t& m : gearLegMotion) m = 0;
            gearMotion = 0;
        }
        return true;
    }
    if ((stateFlags & PLN_STATE::kOutOfControl) != 0)
        return true;
    // The speed limit applies to raising as well as lowering, and only while gearOverspeedDamage
    // is 1.
    return gearOverspeedDamage == 1 && !(indicatedAirspeed < TypeFloat(kGearSpeedLimit));
}

bool PLN_PHYS::StartGear(std::int16_t direction) {
    if (GearCommandRefused(true))
        return false;
    bool result = true;
    // Cleared first so that gearMotion stays 0 when no leg is free to move.
    gearMotion = 0;
    for (int i = 0; i < 3; ++i) {
        // One stuck leg makes the result false, yet the free legs still start. A jammed leg keeps
        // its extension, while a lost one is set to 0.
        if ((stateFlags & (PLN_STATE::kGearLeg1Jammed << i)) != 0) {
            gearLegMotion[i] = 0;
            result = false;
        } else if ((stateFlags & (PLN_STATE::kGearLeg1Lost << i)) != 0) {
            gearLegExtension[i] = gearLegMotion[i] = 0;
            result = false;
        } else {
            gearLegMotion[i] = direction;
            gearMotion = direction;
        }
    }
    for (float& w : wheelSpin) w = 0.0f;
    return result;
}

bool PLN_PHYS::LowerGear() {
    return StartGear(1);
}

bool PLN_PHYS::RaiseGear() {
    return StartGear(-1);
}

// Moves the gear at once. It passes false to GearCommandRefused, so it also works during the first
// 50 steps and a refusal does not stop moving legs.
bool PLN_PHYS::PutGear(bool down) {
    if (GearCommandRefused(false))
        return false;
    for (std::int16_t& m : gearLegMotion) m = 0;
    gearMotion = 0;
    bool result = true;
    gearPosition = down ? static_cast<std::int16_t>(TypeByte(kGearTime)) : std::int16_t{0};
    for (int i = 0; i < 3; ++i) {
        const bool jammed = (stateFlags & (PLN_STATE::kGearLeg1Jammed << i)) != 0;
        const bool lost = (stateFlags & (PLN_STATE::kGearLeg1Lost << i)) != 0;
        if (jammed) {
            result = false;
            continue;
        }
        gearLegExtension[i] = down && !lost ? gearTimes[i] : std::int16_t{0};
        if (lost)
            result = false;
    }
    for (float& w : wheelSpin) w = 0.0f;
    return result;
}

bool PLN_PHYS::SetGearDown() {
    return PutGear(true);
}

bool PLN_PHYS::SetGearUp() {
    return PutGear(false);
}

// Where the data flag exceeds 1 the gear reads as fully out, although UpdateControlSurfaces keeps
// its counters at 0.
float PLN_PHYS::GetGearLegExtension(int leg) const {
    if (TypeByte(kDataFlags) > 1)
        return 1.0f;
    if (leg < 0 || leg > 2)
        return 0.0f;
    const float e = static_cast<float>(gearLegExtension[leg]) * gearRates[leg];
    // A leg's full count times its rate can round to just under 1; the threshold makes that
    // exactly 1.
    return e > 0.9999999f ? 1.0f : e;
}

float PLN_PHYS::GetGearPosition() const {
    if (TypeByte(kDataFlags) > 1)
        return 1.0f;
    const float p = static_cast<float>(gearPosition) * TypeFloat(kGearRateFixed);
    return p > 0.9999999f ? 1.0f : p;
}

// A refusal returns 0 but leaves the stored wheelBrake unchanged.
float PLN_PHYS::SetWheelBrake(float value) {
    if ((stateFlags & (PLN_STATE::kOutOfControl | PLN_STATE::kGearJammed | PLN_STATE::kGearLost)) != 0)
        return 0.0f;
    // A value that is no number brakes nothing.
    if (std::isnan(value))
        value = 0.0f;
    wheelBrake = value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value);
    return wheelBrake;
}

void PLN_PHYS::MoveGearLegs() {
    // Counters move only on odd steps, so a leg with a time of 60 needs about 120 steps.
    const bool odd = (stepCount & 1u) != 0;
    bool moving = false, allOut = true, allIn = true;
    for (int i = 0; i < 3; ++i) {
        std::int16_t& e = gearLegExtension[i];
        std::int16_t& m = gearLegMotion[i];
        if ((stateFlags & (PLN_STATE::kGearLeg1Lost << i)) != 0) {
            e = m = 0;
        } else if ((stateFlags & (PLN_STATE::kGearLeg1Jammed << i)) != 0) {
            m = 0;
        } else if (m > 0) {
            if (e >= gearTimes[i])
                m = 0;
            else if (odd)
                ++e;
        } else if (m < 0) {
            if (e <= 0)
                m = 0;
            else if (odd)
                --e;
        }
        moving = moving || m != 0;
        allOut = allOut && e >= gearTimes[i];
        allIn = allIn && e <= 0;
    }
    const std::int16_t full = static_cast<std::int16_t>(TypeByte(kGearTime));
    // The overall position runs on its own count up to the type's gear time, apart from the three
    // legs' times.
    if (odd && gearMotion != 0) {
        const int p = gearPosition + gearMotion;
        gearPosition = static_cast<std::int16_t>(p < 0 ? 0 : (p > full ? full : p));
    }
    // Once no leg moves, the overall position is matched to the legs if they agree. With a leg
    // stuck part-way or lost it can keep its last count.
    if (!moving) {
        gearMotion = 0;
        if (allOut)
            gearPosition = full;
        else if (allIn)
            gearPosition = 0;
    }
}

void PLN_PHYS::MoveFlaps() {
    if (flapStageCount == 0) {
        flapDeflection = flapFraction = 0.0f;
        flapMotion = 0;
        return;
    }
    if ((stateFlags & PLN_STATE::kFlapsJammed) != 0 || (lostPartsMask & PLN_LOST::kFlap) != 0) {
        flapMotion = 0;
        return;
    }
    // After finishing a stage the motion is 0, so a target further on starts the next stage here.
    if (flapMotion == 0) {
        if (flapTargetStage == flapStage)
            return;
        flapMotion = flapTargetStage > flapStage ? 1 : -1;
    }
    const int n = MoveSteps(TypeByte(kFlapStageSteps), flapStageCount, flapStage, flapMotion);
    if (flapMotion > 0 && flapStage + 1 <= flapStageCount) {
        // The count begins at 1, so a stage of 10 steps ends on the ninth advance.
        if (++flapMotion >= n) {
            ++flapStage;
            flapMotion = 0;
        }
    } else if (flapMotion < 0 && flapStage - 1 >= 0) {
        if (--flapMotion <= -n) {
            --flapStage;
            flapMotion = 0;
        }
    }
    ApplyFlapDeflection();
}

// Runs once per step. Loss of control stops the motions but keeps the flap target, so flaps resume
// on recovery, whereas the legs need a new command.
void PLN_PHYS::UpdateControlSurfaces() {
    if ((stateFlags & PLN_STATE::kOutOfControl) != 0) {
        for (std::int16_t& m : gearLegMotion) m = 0;
        gearMotion = 0;
        flapMotion = 0;
        return;
    }
    if (TypeByte(kDataFlags) > 1) {
        for (int i = 0; i < 3; ++i) gearLegExtension[i] = gearLegMotion[i] = 0;
        gearMotion = gearPosition = 0;
    } else {
        MoveGearLegs();
    }
    MoveFlaps();
}

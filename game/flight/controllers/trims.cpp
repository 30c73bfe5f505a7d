// The three trims: the setters the trim keys and the network use, the
// propeller torque corrections of the yaw and roll neutrals, and the
// automatic trims that balance the moments of the present flight.

#include <cmath>

#include "flight/engines/engine_element.h"
#include "flight/model/fast_maths.h"
#include "flight/model/plane_physics.h"
#include "flight/stores/gun_element.h"

namespace {

constexpr int kTorqueDirection = 256;
constexpr int kWingCount = 321;
constexpr int kEnginesOnWings = 327;
constexpr int kEngineY = 332;
constexpr int kEngineSpan = 336;
constexpr int kThrustLift = 344;
constexpr int kLiftArm = 372;
constexpr int kWingArea = 376;
constexpr int kWingIncidence = 388;
constexpr int kMachFactor = 400;
constexpr int kWingHeight = 408;
constexpr int kAileronEffect = 412;
constexpr int kWingArm = 416;
constexpr int kTailIncidence = 424;
constexpr int kTailArm = 428;
constexpr int kFinArm = 440;
constexpr int kFinHeight = 444;
constexpr int kRudderArm = 456;
constexpr int kHeight = 460;
constexpr int kGearRateFixed = 464;
constexpr int kCgOffset = 500;
constexpr int kCentreStationZ = 552;
constexpr int kWingStationX = 556;
constexpr int kWingStationZ = 560;
constexpr int kFlapMomentFactor = 644;
constexpr int kZeroLiftAngle = 664;
constexpr int kLiftSlope = 668;
constexpr int kGearDrag = 680;
constexpr int kAileronUpAngle = 688;
constexpr int kAileronDownAngle = 692;
constexpr int kTailLiftSlope = 696;
constexpr int kElevatorAnglePos = 700;
constexpr int kElevatorAngleNeg = 704;
constexpr int kRudderLiftSlope = 708;
constexpr int kRudderDeflection = 712;
constexpr int kWingMomentSlope = 716;
constexpr int kWingMomentZero = 720;
constexpr int kPropwashLift = 728;
constexpr int kPropwashSpeed = 732;
constexpr int kPropwashSlip = 736;
constexpr int kAileronTorqueTrim = 740;
constexpr int kRudderTorqueTrim = 744;
constexpr int kFlapsReduceAilerons = 829;

constexpr std::uint16_t kRearFuselage = 0x80;
constexpr std::uint16_t kNose = 0x100;

// The guns' recoil that applying their loads uses up, kept aside while the
// automatic trim measures the elements' moments, so the step's own moments
// still get it.
struct HELD_RECOIL {
    // Guns found beyond this count are not recorded. The pointers are borrowed and used only
    // within ElementMoments.
    static constexpr int kMaxGuns = 64;
    PLN_GUN* guns[kMaxGuns] = {};
    float recoil[kMaxGuns] = {};
    int count = 0;

    // Walks the element tree depth first, a gun's own children included, and skips empty child
    // slots.
    void Collect(PLN_ELEM& e) {
        if (auto* gun = dynamic_cast<PLN_GUN*>(&e); gun != nullptr && count < kMaxGuns) {
            guns[count] = gun;
            recoil[count++] = gun->recoil;
        }
        for (int i = 0; i < e.childCount; ++i)
            if (e.children[i] != nullptr)
                Collect(*e.children[i]);
    }
    void PutBack() const {
        for (int i = 0; i < count; ++i) guns[i]->recoil = recoil[i];
    }
};

float Clamp(float x, float lo, float hi) {
    return x < lo ? lo : (x > hi ? hi : x);
}

// The trim an axis's setter stores: held while jammed or out of control, 0
// without a trimmer, else the value within the axis's range.
float SetTrim(float& trim, float value, bool held, std::uint8_t trimmer, float lo, float hi) {
    // The returned value is the trim in force, so a caller can tell that a jam or loss of control
    // kept the old one.
    if (held)
        return trim;
    trim = trimmer != 0 ? Clamp(value, lo, hi) : 0.0f;
    return trim;
}

}  // namespace

// The elevator's range is not symmetric, unlike those of the rudder and ailerons. AutoTrimElevator
// clamps to the same two bounds.
float PLN_PHYS::SetElevatorTrim(float value) {
    const bool held = (stateFlags & (PLN_STATE::kElevatorJammed | PLN_STATE::kOutOfControl)) != 0;
    return SetTrim(elevatorTrim, value, held, hasElevatorTrimmer, -0.33f, 0.36f);
}

float PLN_PHYS::SetRudderTrim(float value) {
    const bool held = (stateFlags & (PLN_STATE::kRudderJammed | PLN_STATE::kOutOfControl)) != 0;
    return SetTrim(rudderTrim, value, held, hasRudderTrimmer, -0.7f, 0.7f);
}

float PLN_PHYS::SetAileronTrim(float value) {
    const bool held = (stateFlags & (PLN_STATE::kAileronsJammed | PLN_STATE::kOutOfControl)) != 0;
    return SetTrim(aileronTrim, value, held, hasAileronTrimmer, -0.25f, 0.25f);
}

float PLN_PHYS::GetRudderTorqueCorrection() const {
    // The correction fades as trim or input is used: a trim of 0.2 with a yaw input of 0.1 leaves
    // 0.6 of it, and half input removes it.
    const float free = FLIGHT::MaxOf(1.0f - std::fabs(rudderTrim) - 2.0f * std::fabs(yawInput), 0.0f);
    const float c =
        free * static_cast<float>(TypeInt(kTorqueDirection)) * TypeFloat(kRudderTorqueTrim) * 0.12f;
    return hasRudderTrimmer != 0 ? 0.5f * c : c;
}

float PLN_PHYS::GetAileronTorqueCorrection() const {
    // Roll input counts 3.5 times here, so a trim of 0.1 with an input of 0.2 leaves 0.2 of the
    // correction.
    const float free = FLIGHT::MaxOf(1.0f - std::fabs(aileronTrim) - 3.5f * std::fabs(rollInput), 0.0f);
    const float c =
        free * static_cast<float>(TypeInt(kTorqueDirection)) * TypeFloat(kAileronTorqueTrim) * 0.005f;
    return hasAileronTrimmer != 0 ? 0.5f * c : c;
}

// Gives the thrust difference between paired engines, which callers multiply by the engine span.
// An empty slot counts as zero thrust.
float PLN_PHYS::EngineAsymmetry() {
    float e[kEngineSlots] = {};
    for (int slot = 0; slot < engineCount && slot < kEngineSlots; ++slot) {
        PLN_ENGINE* engine = EngineAt(slot);
        e[slot] = engine != nullptr ? engine->ComputeThrust(false) : 0.0f;
    }
    // With three engines slot 0 has no partner and is left out. With four, slots 2 and 3 count
    // double: thrusts of 10, 10, 10 and 0 give 20. Other counts give 0.
    switch (engineCount) {
        case 2:
            return e[0] - e[1];
        case 3:
            return e[1] - e[2];
        case 4:
            return (e[0] - e[1]) + 2.0f * (e[2] - e[3]);
        default:
            return 0.0f;
    }
}

// Measures the elements' moments by running their loads on a zeroed moment, then restores it. The
// recoil must be collected before ApplyLoads and put back after.
VECTOR3 PLN_PHYS::ElementMoments() {
    const VECTOR3 saved = moment;
    HELD_RECOIL held;
    held.Collect(*this);
    moment = VECTOR3{0.0f, 0.0f, 0.0f};
    // The qualified name calls the base class's version directly, bypassing virtual dispatch.
    PLN_ELEM::ApplyLoads();
    const VECTOR3 elements = moment;
    moment = saved;
    held.PutBack();
    return elements;
}

bool PLN_PHYS::AutoTrimAll() {
    if ((stateFlags & PLN_STATE::kOutOfControl) != 0 || simulatedLocally == 0)
        return false;
    // The three results are stored before being combined, so a refusal on one axis does not skip
    // the others. The rudder comes first because the elevator's realistic airflow reads
    // rudderTrim.
    const bool rudder = AutoTrimRudder();
    const bool ailerons = AutoTrimAilerons();
    const bool elevator = AutoTrimElevator();
    return rudder && ailerons && elevator;
}

bool PLN_PHYS::AutoTrimForAI() {
    if ((stateFlags & PLN_STATE::kOutOfControl) != 0 || simulatedLocally == 0 ||
        std::fabs(attitude.up.y) < 0.6f || rotationRate > 0.5f)
        return false;
    const std::uint8_t saved[3] = {hasElevatorTrimmer, hasRudderTrimmer, hasAileronTrimmer};
    // Without a trimmer the automatic trims would just zero the axis. The flags are lent for this
    // one call and must be restored whatever its result; they also halve the torque corrections
    // meanwhile.
    hasElevatorTrimmer = hasRudderTrimmer = hasAileronTrimmer = 1;
    const bool result = AutoTrimAll();
    hasElevatorTrimmer = saved[0];
    hasRudderTrimmer = saved[1];
    hasAileronTrimmer = saved[2];
    return result;
}

bool PLN_PHYS::AutoTrimRudder() {
    if ((stateFlags & (PLN_STATE::kOutOfControl | PLN_STATE::kRudderJammed)) != 0)
        return false;
    // A missing trimmer counts as success, so it does not make AutoTrimAll report failure.
    if (hasRudderTrimmer == 0) {
        rudderTrim = 0.0f;
        return true;
    }
    const float r = angularVelocity.y;
    const float fins = finAreas[0] + finAreas[1] + finAreas[2];
    // Besides ruling out unsteady flight, the least airflow and fin area keep the divisor further
    // down away from zero.
    if (stalled != 0 || airflowSpeed < 5.0f || std::fabs(r) > 0.2f || attitude.absBank > 0.5f ||
        attitude.up.y < 0.0f || fins < 0.1f)
        return false;
    const bool realistic = level == 2;
    const bool wash = engineKind < 2 && thrust > 0.0f;
    const float torqueSign = static_cast<float>(TypeInt(kTorqueDirection));
    float b = 2.5f * EngineAsymmetry() * TypeFloat(kEngineSpan);
    if (realistic)
        b += (0.5f * TypeFloat(kFinArm) + 0.2f) * finSideForce * 0.5f +
             (rightWingDrag - leftWingDrag) * TypeFloat(kLiftArm);
    const float me = ElementMoments().y;
    // Dividing the yawing moment by the arm and by the fins' force per unit angle gives the angle
    // needed to balance it.
    const float c =
        (0.8f * me + b) / TypeFloat(kRudderArm) / (fins * dynamicPressure * TypeFloat(kRudderLiftSlope));
    float y0 = -0.1f * airflow.x, x0 = airflow.z;
    if (wash) {
        if (realistic && torque != 0)
            y0 -= torqueSign * TypeFloat(kPropwashSlip) * thrust * 0.895f;
        // Propeller wash adds forward flow at the fin, which makes the same sideways flow a
        // smaller angle.
        x0 += 0.8f * TypeFloat(kPropwashSpeed) * thrust;
    }
    // The bound is 3 degrees in radians, so a large slip cannot dominate the trim.
    const float f = Clamp(FLIGHT::FastAtan2(y0, x0), -0.05235988f, 0.05235988f);
    rudderTrim = (c - f) / TypeFloat(kRudderDeflection);
    // The correction reads rudderTrim, so the new value must already be stored.
    if (realistic && torque != 0)
        rudderTrim -= 1.1f * GetRudderTorqueCorrection();
    // Small feedback terms: a sideslip of 0.05 adds 0.005, and a yaw rate of 0.1 takes away 0.001.
    rudderTrim += 0.1f * Clamp(sideslip, -0.05f, 0.05f) - 0.01f * Clamp(r, -0.1f, 0.1f);
    rudderTrim = Clamp(rudderTrim, -0.75f, 0.75f);
    return true;
}

// Effectiveness climbs with speed up to 1.2 times cruise speed and then falls off.
float PLN_PHYS::AileronEffectiveness() const {
    const float vs = stallSpeed, vc = cruiseSpeed;
    const float ias = indicatedAirspeed;
    const float low = level == 2 ? airflowSpeed : ias;
    float f;
    if (low < 1.2f * vs)
        f = 0.351f * low * inverseStallSpeed + 0.2f;
    else if (ias < 1.2f * vc)
        f = 0.417f * ias * inverseCruiseSpeed + 0.5f;
    else
        f = 0.6f * vc / ias + 0.5f;
    // At a flap fraction of 0.1 the factor is 1.0, so the loss sets in smoothly; full flaps leave
    // 0.64.
    if (TypeByte(kFlapsReduceAilerons) != 0 && flapFraction > 0.1f)
        f *= 1.04f - 0.4f * flapFraction;
    // Below the realistic level this floor also bounds the division in AutoTrimAilerons.
    if (level != 2)
        f = FLIGHT::MaxOf(f, 0.2f);
    return f;
}

bool PLN_PHYS::AutoTrimAilerons() {
    if ((stateFlags & (PLN_STATE::kOutOfControl | PLN_STATE::kAileronsJammed)) != 0)
        return false;
    if (hasAileronTrimmer == 0) {
        aileronTrim = 0.0f;
        return true;
    }
    const float p = angularVelocity.z;
    const float ailerons = leftAileronArea + rightAileronArea;
    if (stalled != 0 || airflowSpeed < 12.0f || std::fabs(p) > 0.5f || attitude.absBank > 0.5f ||
        attitude.up.y < 0.0f || ailerons < 0.1f)
        return false;
    // In this state the trim is centred and reported as done, but only after the speed and
    // attitude tests have passed.
    if (flightState == 0) {
        aileronTrim = 0.0f;
        return true;
    }
    const bool realistic = level == 2;
    const float q = dynamicPressure;
    // b gathers the rolling moments known from the plane's own state; ElementMoments adds those of
    // its elements.
    float b = (leftWingArea - rightWingArea) * TypeFloat(kLiftArm) * liftCoefficient * q;
    if (realistic) {
        b += TypeFloat(kHeight) * rudderSideForce + TypeFloat(kFinHeight) * finSideForce;
        if (engineKind < 2 && torque != 0)
            b -= static_cast<float>(TypeInt(kTorqueDirection)) * thrust * 0.038f;
    }
    // Only the difference between racks 2 and 0 rolls the plane. In level flight, 100 more on rack
    // 2 at a station of 3 adds 100 * 3 * 9.81 = 2943.
    if (payloadWeight != 0)
        b += (dropTankFuel[2] + rackLoadMass[2] - rackLoadMass[0] - dropTankFuel[0]) *
             TypeFloat(kWingStationX) * attitude.cosBank * attitude.cosPitch * 9.81f;
    if (engineCount > 1)
        b += 0.05f * EngineAsymmetry() * TypeFloat(kEngineSpan);
    const float me = ElementMoments().z;
    float n = -2.6f * (b + me) * TypeFloat(kAileronEffect) /
              (ailerons * TypeFloat(kLiftSlope) * TypeFloat(kWingArm) * q);
    n /= AileronEffectiveness();
    // The ailerons move in opposite directions and their up and down travels differ, so the sign
    // of n decides which travel belongs to which side. With areas of 1, up 0.4 and down 0.3, an n
    // of 0.07 gives a trim of 0.1.
    const float up = TypeFloat(kAileronUpAngle), down = TypeFloat(kAileronDownAngle);
    aileronTrim = n > 0.0f ? n / (leftAileronArea * down + rightAileronArea * up)
                           : n / (leftAileronArea * up + rightAileronArea * down);
    // As with the rudder, the correction depends on the trim just stored.
    if (realistic && torque != 0)
        aileronTrim -= 1.6f * GetAileronTorqueCorrection();
    // Leans slightly against the present bank and roll rate, both capped so that they only nudge
    // the trim.
    aileronTrim -= 0.1f * Clamp(attitude.bank, -0.05f, 0.05f) + 0.05f * Clamp(p, -0.05f, 0.05f);
    aileronTrim = Clamp(aileronTrim, -0.25f, 0.25f);
    return true;
}

bool PLN_PHYS::ElevatorTrimRefused() const {
    if ((stateFlags & (PLN_STATE::kOutOfControl | PLN_STATE::kElevatorJammed | PLN_STATE::kElevatorLost)) !=
        0)
        return true;
    const std::uint16_t sections = pendingSectionMask | brokenSectionMask;
    if ((sections & kRearFuselage) != 0)
        return true;
    // A damaged nose matters for an odd number of engines, such as one or three, unless the type's
    // byte says 1.
    return (sections & kNose) != 0 && engineCount % 2 == 1 && TypeByte(kEnginesOnWings) != 1;
}

bool PLN_PHYS::AutoTrimElevator() {
    if (ElevatorTrimRefused())
        return false;
    if (hasElevatorTrimmer == 0) {
        elevatorTrim = 0.0f;
        return true;
    }
    const FLIGHT::ATTITUDE& a = attitude;
    const float q = angularVelocity.x, qd = angularAcceleration.x;
    const float vs = stallSpeed;
    const float st = leftStabilizerArea + rightStabilizerArea;
    // These limits also guard later divisions by the tail area, the forward airflow and the tail's
    // dynamic pressure.
    if (stalled != 0 || flightState == 2 || airflow.z < vs || airflowSpeed < 15.0f || std::fabs(q) > 0.5f ||
        a.absPitch > 0.95f || a.up.y < 0.0f || std::fabs(a.cosPitch) < 0.6f || st < 0.1f)
        return false;
    // A level other than 0 or 1 is handled as realistic here.
    const int lvl = level == 0 || level == 1 ? level : 2;
    const bool realistic = lvl == 2;
    const bool wash = engineKind < 2 && thrust > 0.0f;
    const float tailArm = TypeFloat(kTailArm);
    // Taken from the old trim, before it is overwritten; the easing near the end still needs this
    // value.
    const float oldA = std::fabs(pitchInput - 0.5f * elevatorTrim);

    // The airflow at the tail.
    float wy, c;
    if (realistic) {
        wy = airflow.y + 0.1f * tailArm * q;
        // Share of the sideways airflow that reaches the tail, from 0.25 in straight flight up to
        // 1. A bank with a sine of 0.2 gives 0.65.
        c = FLIGHT::MinOf(
            FLIGHT::MaxOf(2.0f * std::fabs(a.sinBank), 5.0f * std::fabs(yawInput - rudderTrim)) + 0.25f,
            1.0f);
    } else {
        // Nears 1 as the forward airflow falls to stall speed. There it holds v to at least 0.25
        // before the flap reduction, and m to at least 0.5.
        const float h = vs / std::fabs(airflow.z);
        float v, f, bFloor;
        if (lvl == 0) {
            const float l = FLIGHT::MinOf(4.0f * oldA + 0.001f, 1.1f);
            // 3.8197186 is the inverse of 15 degrees in radians, so v grows in proportion to the
            // angle of attack and reaches l at 15 degrees.
            v = FLIGHT::MaxOf(FLIGHT::MaxOf(3.8197186f * std::fabs(angleOfAttack) * l,
                                            FLIGHT::MinOf(0.9f * oldA + 0.001f, 0.9f)),
                              h - 0.75f);
            f = FLIGHT::MinOf(
                FLIGHT::MaxOf(3.5f * std::fabs(yawInput - yawNeutral), 0.25f * std::fabs(yawInput)), 1.0f);
            bFloor = 0.02f;
        } else {
            const float s = FLIGHT::MinOf(5.0f * oldA + 0.01f, 1.1f);
            v = FLIGHT::MaxOf(FLIGHT::MaxOf(3.8197186f * std::fabs(angleOfAttack) * s, 0.005f), h - 0.75f);
            f = FLIGHT::MinOf(FLIGHT::MinOf(0.25f * std::fabs(yawInput), 1.0f),
                              3.0f * std::fabs(yawInput - yawNeutral));
            bFloor = 0.05f;
        }
        v = FLIGHT::MinOf(v, 1.0f);
        // With upward airflow and flap lift, full flaps leave 0.2 of the vertical flow at level 0
        // and 0.5 at level 1.
        if (airflow.y > 0.0f && flapLift > 0.0f)
            v *= lvl == 0 ? 1.0f - 0.8f * flapFraction : 1.0f - 0.5f * flapFraction;
        wy = lvl == 0 ? v * airflow.y + 0.02f * tailArm * (q + 0.002f * qd)
                      : v * airflow.y + 0.05f * tailArm * (q + 0.004f * qd);
        float m = FLIGHT::MaxOf(f, sideslip * sideslip);
        m = FLIGHT::MaxOf(m, bFloor);
        m = FLIGHT::MaxOf(m, 1.3f * std::fabs(a.sinBank) * (1.1f - f));
        m = FLIGHT::MaxOf(m, h - 0.5f);
        c = FLIGHT::MinOf(m, 1.0f);
    }
    float wx = c * airflow.x, wz = airflow.z;
    if (wash) {
        if (realistic && torque != 0)
            wx -= static_cast<float>(TypeInt(kTorqueDirection)) * TypeFloat(kPropwashSlip) * thrust;
        wz += 0.8f * TypeFloat(kPropwashSpeed) * thrust;
    }
    // The tail gets its own dynamic pressure, since wash and the reduced cross-flow make its
    // airflow differ from the wing's.
    const float qt = 0.5f * airDensity * (wx * wx + wy * wy + wz * wz);

    // Tail efficiency.
    float eta = realistic ? 1.0f : 0.95f;
    if (realistic && stallWarning != 0) {
        // Clamping to the stall angles keeps eta from dropping below 0.7 on the positive side and
        // 0.8 on the negative, which matters because the trim is divided by it.
        const float w = Clamp(TypeFloat(kWingIncidence) + angleOfAttack, stallAngleNeg, stallAnglePos);
        eta = w >= 0.0f ? (stallAnglePos - w) * 3.0269468f + 0.7f : (w - stallAngleNeg) * 2.2918313f + 0.8f;
    }

    // The wing's moment (realistic level).
    float k = TypeFloat(kLiftSlope);
    if (wash)
        k += TypeFloat(kPropwashLift) * thrust;
    // The wing lift needed to hold the weight, less the part the thrust carries.
    const float lw = weight * a.cosPitch - TypeFloat(kThrustLift) * thrust;
    const float sq =
        (leftWingArea + rightWingArea) * static_cast<float>(TypeByte(kWingCount)) * dynamicPressure;
    const float m2 = effectiveMach;
    float mw = 0.0f;
    if (realistic) {
        // Subtracting 0.25 makes the Mach term start from 0 at Mach 0.5; at 0.7 it is 0.24.
        const float n = compressibility != 0 && m2 > 0.5f ? m2 * m2 - 0.25f : 0.0f;
        mw = sq * (TypeFloat(kWingMomentZero) -
                   (n + TypeFloat(kWingMomentSlope) - TypeFloat(kCgOffset)) * liftCoefficient +
                   5.0f * n * TypeFloat(kZeroLiftAngle) +
                   TypeFloat(kFlapMomentFactor) * TypeFloat(kLiftSlope) * flapLift);
        if (torque != 0)
            mw -= 0.2f * TypeFloat(kEngineY) * thrust;
    }

    // The payload's moment.
    float mp = 0.0f;
    if (payloadWeight != 0) {
        mp = ((dropTankFuel[0] + dropTankFuel[2] + rackLoadMass[0] + rackLoadMass[2]) *
                  TypeFloat(kWingStationZ) +
              (dropTankFuel[1] + rackLoadMass[1]) * TypeFloat(kCentreStationZ)) *
             a.cosBank * a.cosPitch * 9.81f;
        // Eases the payload's moment below the realistic level. For plane class 2 the factor is
        // 0.5, so level 1 keeps a half and level 0, which applies it twice, a quarter.
        const float f = 0.6f - 0.05f * static_cast<float>(planeClass);
        if (!realistic)
            mp *= f;
        if (lvl == 0)
            mp *= f;
    }
    // mt is the total pitching moment the tail has to cancel.
    float mt = mw - mp + ElementMoments().x;
    if (gearPosition > 0)
        mt -= TypeFloat(kGearDrag) * TypeFloat(kGearRateFixed) * TypeFloat(kWingArea) * dynamicPressure *
              static_cast<float>(gearPosition) * 0.05f;
    const float tailSlope = TypeFloat(kTailLiftSlope);
    // Solves for the tail angle whose lift times the arm cancels mt. With mt at 300 and an arm of
    // 5, the tail load lt comes out at -60.
    const float at = -mt / (st * tailArm * qt * tailSlope);
    const float lt = at * st * qt * tailSlope;

    // Lowers the trim at low speed: at 1.2 times stall speed g is 0.6, and the inner floor keeps
    // it from falling under 0.3.
    float g = 1.0f;
    if (flightState == 0)
        g = 0.35f;
    else if (airflowSpeed < 1.5f * vs)
        g = FLIGHT::MaxOf((airflowSpeed - vs) * inverseStallSpeed, -0.1f) + 0.4f;
    // Upward and downward elevator travel differ, so the sign of the needed angle picks the
    // divisor.
    auto reach = [this](float d) {
        return d >= 0.0f ? TypeFloat(kElevatorAnglePos) : TypeFloat(kElevatorAngleNeg);
    };
    const float ias = indicatedAirspeed;
    float t;
    if (!realistic) {
        const float d = -at;
        t = g * d / (reach(d) * eta);
        if (flapLift > 0.001f && ias > 2.0f * vs)
            t -= (ias - 2.0f * vs) * inverseStallSpeed * flapLift * 0.05f;
    } else {
        // Lift coefficient the wing needs once the tail's load is counted. The fallback of 1
        // avoids dividing by a vanishing wing force.
        float cw = sq > 1.0f ? (lw - lt) / sq : 1.0f;
        if (compressibility != 0) {
            cw /= 1.0f + 0.1f * m2;
            if (m2 > 0.65f)
                cw /= 1.0f - (m2 - 0.65f) * TypeFloat(kMachFactor);
        }
        const float aw = cw / k - flapLift;
        const float ac = Clamp(aw + TypeFloat(kZeroLiftAngle), stallAngleNeg, stallAnglePos);
        // Flow angle at the tail: the wash's extra forward speed flattens it, the tail's setting
        // is added, and a share of the wing's and flaps' lift angle is taken off as downwash.
        const float ta = std::atan(std::tan(ac - TypeFloat(kWingIncidence)) * airflow.z / wz) +
                         TypeFloat(kTailIncidence) -
                         0.3f * (aw + (TypeFloat(kWingHeight) + 0.25f) * flapLift);
        const float d = ta - at;
        t = g * d / (reach(d) * eta) + 0.001f;
    }
    t *= 0.998f;
    elevatorTrim = t;
    if (!realistic && std::fabs(mp) > 10.0f)
        elevatorTrim = t * FLIGHT::MinOf(0.93f - 0.06f * a.forward.y + 0.002f * acceleration.z, 1.01f);

    // Settle the climb and the pitch rate.
    const float v = groundVelocity.y;
    // Applies only while the stick is near the trim, so a pilot's deliberate climb is not trimmed
    // away.
    if (std::fabs(pitchInput - elevatorTrim) < 0.05f) {
        if (std::fabs(angularVelocity.y) < 0.2f)
            elevatorTrim += 0.001f * q;
        // Slow climbs are corrected directly: 0.4 takes 0.002 off the trim. Faster ones scale it
        // instead, shrinking a trim of the same sign as the climb by 1% and enlarging an opposite
        // one by 1%.
        if (std::fabs(v) < 0.6f)
            elevatorTrim -= 0.005f * v;
        else if (elevatorTrim * v > 0.0f)
            elevatorTrim *= 0.99f;
        else if (elevatorTrim * v < 0.0f)
            elevatorTrim *= 1.01f;
    }
    elevatorTrim = Clamp(elevatorTrim, -0.33f, 0.36f);
    if (realistic || ias <= 1.4f * vs || stalled != 0 || stallWarning != 0)
        return true;

    // Arcade and intermediate: ease off a trim that carries a large tail load.
    float big = 5.0f * (static_cast<float>(planeClass) + 30.0f);
    if (autoTrim != 0) {
        if (payloadWeight != 0)
            big *= 0.7f;
        if (payloadMoments != 0)
            big *= 0.7f;
    }
    const float alt = std::fabs(lt);
    // At half of big the factor is 1, so the easing begins without a jump; at three quarters it is
    // 0.5. It needs the stick to have rested almost exactly at half the old trim.
    if (0.5f * big < alt && alt < 2.0f * big && oldA < 0.01f && tailLift * pitchInput > 0.0f)
        elevatorTrim *= 2.0f - 2.0f * alt / big;
    if (elevatorTrim != 0.0f)
        elevatorTrim -= 0.0002f;
    // Damps the remaining pitch rate only when no command has come for more than 20 steps. The
    // steadier the plane, the stronger the correction: 0.25 of the rate when nearly still,
    // otherwise 0.1.
    if (autoTrim != 0 && stepCount > 500 && stepCount - lastCommandStep > 20u) {
        const float p = angularVelocity.z, r = angularVelocity.y;
        if (rotationRate < 0.01f)
            elevatorTrim -= 0.25f * q;
        else if (rotationRate < 0.02f && std::fabs(p) < 0.01f && std::fabs(r) < 0.01f)
            elevatorTrim -= 0.1f * q;
    }
    return true;
}

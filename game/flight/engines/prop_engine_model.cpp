// The propeller engine's step: cooling and temperatures, the boost time
// budget, the heating, negative-g and overrun rules, the power by altitude
// and the propeller's torque balance, or its windmilling when stopped.

#include <cmath>

#include "flight/data/phys_data.h"
#include "flight/engines/prop_engine.h"
#include "flight/model/fast_maths.h"
#include "flight/model/plane_physics.h"
#include "flight/model/random_draws.h"

namespace {
namespace AT {
// Positions in the type data, read with Int8 for the boost kind, Int16 for the boost time and
// Float for the rest.
constexpr int kBoostKind = 52;
constexpr int kBoostTime = 54;
constexpr int kBoostThrottle = 56;
constexpr int kBoostAltitude = 60;
constexpr int kRatedRpmFraction = 68;
constexpr int kGroundThrottle = 72;
constexpr int kEngineResponse = 76;
constexpr int kMaxContinuousRpm = 80;
constexpr int kMaxTemperature = 84;
constexpr int kNominalTemperature = 88;
constexpr int kCoolingTemperature = 92;
constexpr int kOverRpmHeat = 96;
constexpr int kHeatInput = 100;
constexpr int kCoolingFactor = 104;
constexpr int kOverheatLimit = 108;
constexpr int kEngineFlowFactor = 120;
constexpr int kRatedPower = 128;
constexpr int kFullThrottleHeight = 132;
constexpr int kGearChangeHeight = 136;
constexpr int kSecondFullThrottleHeight = 140;
constexpr int kHeightBand = 144;
constexpr int kSlopeBelow = 148;
constexpr int kSlopeAbove = 152;
constexpr int kSlopeSecondGear = 156;
constexpr int kSlopeAboveSecondGear = 160;
constexpr int kSlopeHigh = 164;
constexpr int kNominalPropSpeed = 172;
constexpr int kHeightPerRpm = 176;
constexpr int kCtBreak = 192;
constexpr int kCqZero = 216;
constexpr int kCqZeroSecond = 220;
constexpr int kCqLinear = 224;
constexpr int kCqLinearSecond = 232;
// In fixed pitch mode this entry serves as the floor of the torque coefficient beyond the break,
// not as a quadratic term.
constexpr int kCqQuadratic = 228;
constexpr int kCqQuadraticSecond = 236;
constexpr int kCqBreak = 240;
constexpr int kCqBreakSecond = 244;
constexpr int kCqHigh = 248;
constexpr int kCqHighSecond = 252;
constexpr int kPropOverrunFactor = 880;
}  // namespace AT

using FLIGHT::MaxOf;
using FLIGHT::MinOf;

constexpr std::uint32_t kOutOfControlOrDead = PLN_STATE::kOutOfControl | PLN_STATE::kPilotDead;
}  // namespace

// Joins straight lines over altitude, each starting where the one before it ends. The part below
// h0 is returned without the 0.08 floor that covers everything above it.
float PLN_PROP_ENGINE::AltitudeFactor(float a, float rpm) const {
    if (data == nullptr)
        return 1.0f;
    const PLN_PHYS_DATA& d = *data;
    const float rated = d.Float(AT::kRatedRpmFraction);
    const float perRpm = d.Float(AT::kHeightPerRpm);
    // Turning slower than rated moves the full-throttle height up: 2000 with rpm 0.1 below rated
    // and 5000 per rpm unit gives 2500.
    const float h0 = d.Float(AT::kFullThrottleHeight) + (rated - rpm) * perRpm;
    const float p = d.Float(AT::kSlopeAbove);
    if (a <= h0)
        return 1.0f + (a - h0) * d.Float(AT::kSlopeBelow);
    const float band = d.Float(AT::kHeightBand);
    float factor;
    // A second full-throttle height above 0 marks a two-gear type. The factor falls to the gear
    // change f, changes by the second slope up to g, and falls again beyond. From h0 = 2000 to f =
    // 3000 at 0.0001 it drops to 0.9; 1500 more at 0.00005 brings 0.975. The branches count on h0,
    // f and g lying in rising order.
    if (d.Float(AT::kSecondFullThrottleHeight) > 0.0f) {
        const float s = MaxOf(rated - rpm, 0.0f) * perRpm;
        const float f = d.Float(AT::kGearChangeHeight) + s;
        const float g = d.Float(AT::kSecondFullThrottleHeight) + s;
        const float e = g + band;
        const float second = d.Float(AT::kSlopeSecondGear);
        const float aboveSecond = d.Float(AT::kSlopeAboveSecondGear);
        if (a <= f)
            factor = 1.0f - (a - h0) * p;
        else if (a <= g)
            factor = 1.0f - (f - h0) * p + (a - f) * second;
        else if (a <= e)
            factor = 1.0f - (f - h0) * p + (g - f) * second - (a - g) * aboveSecond;
        else
            factor = 1.0f - (f - h0) * p + (g - f) * second - aboveSecond * band -
                     (a - e) * d.Float(AT::kSlopeHigh);
    } else if (a <= h0 + band) {
        factor = 1.0f - (a - h0) * p;
    } else {
        factor = 1.0f - p * band - (a - h0 - band) * d.Float(AT::kSlopeHigh);
    }
    return MaxOf(factor, 0.08f);
}

// Temperatures are worked out from the rpm and power of the previous step, since RunPropeller
// renews both at the very end. Throttle corrections made on the way do reach RunPropeller in this
// same step, because it reads the members and not the local u.
float PLN_PROP_ENGINE::RunEngineModel() {
    if (owner == nullptr || data == nullptr)
        return 0.0f;
    PLN_ELEM_OWNER& m = *owner;
    const PLN_PHYS_DATA& d = *data;
    const float dt = m.stepLength;
    const float maxT = d.Float(AT::kMaxTemperature);
    const float nominalT = d.Float(AT::kNominalTemperature);
    const float coolingT = d.Float(AT::kCoolingTemperature);
    const float idle = d.Float(AT::kGroundThrottle);

    // 1. Throttle lag, the cooling air.
    if (strength <= 0.0f)
        running = 0;
    // Each step closes 2 percent of the gap, so about 64 percent is covered after 50 steps.
    smoothedThrottle = 0.98f * smoothedThrottle + 0.02f * appliedThrottle;
    const float u = smoothedThrottle;
    const float rho = MinOf(MaxOf(m.airDensity, 0.2f), 1.25f);
    const float v = std::fabs(m.airflow.z - m.bodyVelocity.z) * 1.4f * rho + m.indicatedAirspeed;
    // Scale for the temperature margins below: the warning steps begin 2c before maxT, which is 8
    // degrees for engine kind 0 and 4 for the others.
    const float c = m.engineKind == 0 ? 4.0f : 2.0f;
    const float r = relativeRpm;
    const float w = power;
    float& t = temperature;

    // 2. Cooling demand and heat input.
    float demand = 0.3f, heat = 0.0f;
    if (running != 0) {
        if (t > coolingT) {
            // At nominal temperature, steady, with u = 1 and v = 50 this gives 0.3 + 0.6 - 0.5 =
            // 0.4. The steps that follow add up to 0.51 close to maxT, opening the flap before the
            // limit is reached.
            float e = (t - nominalT) * invNominalTemperature * 6.0f + 0.3f + 0.6f * u - 0.01f * v +
                      (temperatureRate > 0.0f ? temperatureRate * 60.0f : temperatureRate * 20.0f);
            if (t > nominalT)
                e += 0.07f;
            if (t >= maxT - 2.0f * c)
                e += 0.13f;
            if (t >= maxT - c)
                e += 0.15f;
            if (t >= maxT - 0.5f * c)
                e += 0.16f;
            demand = MinOf(MaxOf(e, 0.35f), 1.1f);
        }
        const float flow = d.Float(AT::kEngineFlowFactor);
        // A type without a power scale takes no heat from its power.
        const float powerShare = flow != 0.0f ? 0.5f * w / flow : 0.0f;
        heat = d.Float(AT::kHeatInput) * (0.4f * u * r + 0.1f + powerShare);
        const float maxContinuous = d.Float(AT::kMaxContinuousRpm);
        const float overRpmHeat = d.Float(AT::kOverRpmHeat);
        if (r > maxContinuous)
            heat += (r - maxContinuous) * overRpmHeat;
        if (u > 1.0001f)
            heat += 2.0f * overRpmHeat * (u - 0.95f);
    } else if (t > maxT - c) {
        // A stopped hot engine still asks for cooling, less of it the faster the air: 1.1 at rest,
        // 0.5 at v = 100.
        demand = MaxOf(0.3f, 1.1f - 0.006f * v);
    } else if (t >= nominalT - c) {
        demand = MaxOf(0.3f, 0.85f - 0.01f * v);
    }

    // 3. Cooling flap and temperature. The speed's power takes a base of at
    // least 0, so no negative base reaches powf.
    coolingFlap = 0.99f * coolingFlap + (demand - 0.3f) * 0.0125f;
    const float f = 0.8f * coolingFlap + 0.3f;
    const float outside = 15.0f - 0.0064f * static_cast<float>(m.worldPosition[1]);
    const float k = d.Float(AT::kCoolingFactor) * std::pow(MaxOf(v, 0.0f), 1.1f) * 0.008f;
    // A loss that does not depend on the flap, held between -0.05 and 0.6 so that a cold engine
    // gains only a little from it.
    const float g =
        MaxOf(MinOf((t - outside - 0.5f * coolingT) * invNominalTemperature * 0.6f, 0.6f), -0.05f);
    temperatureRate = dt * (heat - (f * f * k * (t - outside) * invNominalTemperature + g));
    // Keeps the engine from cooling below about 10 degrees above the outside air.
    if (temperatureRate < 0.0f && t < outside + 10.0f)
        temperatureRate = 0.0f;
    t += temperatureRate;

    // 4. Head temperature.
    float& h = headTemperature;
    const float boostTime = static_cast<float>(d.Int16(AT::kBoostTime));
    // Under boost the head heads for a point just above maxT, timed to arrive as the boost time
    // runs out. The first form divides by what is left only while more than a tenth of b remains,
    // so the divisor stays clear of zero.
    if (u > 1.0001f && h < maxT + 0.2f * c) {
        const float b = boostTime != 0.0f ? boostTime : 900.0f;
        const float left = maxT + 0.25f * c - h;
        const float rise =
            0.9f * b > boostHeatTime ? dt / (b - boostHeatTime) * left : dt * (boostHeatTime / b) * left;
        const float rate = temperatureRate;
        if (rate < 0.0f)
            h += 0.3f * rate + 0.7f * rise;
        else if (rate < rise)
            h += 0.8f * rise + 0.2f * rate;
        else
            h += 0.75f * rise + 0.25f * rate;
        // A head cooler than the engine is pulled halfway up to it at once.
        if (t > h)
            h = (t + h) * 0.5f;
    } else {
        // Without boost the head follows very slowly, covering about 63 percent of a gap in 500
        // steps.
        h = 0.998f * h + 0.002f * t;
    }

    // 5. The boost time budget.
    const bool shielded = m.invulnerable;
    if (boostOn != 0) {
        float step = dt;
        // A head still below maxT spends the budget faster than time passes: 10 percent below,
        // each step counts 1.2 dt.
        if (h < maxT)
            step = dt * (2.0f * (maxT - h) / maxT + 1.0f);
        boostTimeUsed += step;
        boostHeatTime += step;
        // With heating enabled, running out of time does not cut the boost here; the heating rules
        // in part 6 do that by temperature.
        if (heatingEnabled != 0) {
            if (shielded)
                boostTimeUsed = boostHeatTime = 0.0f;
        } else if (static_cast<float>(boostTimeLimit) <= boostTimeUsed || boostTime <= boostHeatTime) {
            boostOn = 0;
            const float top = MinOf(maxThrottle, 1.0f);
            // The three throttles are lowered together, or the lag would carry the smoothed one
            // back above 1.
            if (smoothedThrottle > top)
                appliedThrottle = smoothedThrottle = m.throttleCommand = top;
        }
    } else if (temperatureRate < 0.0f) {
        // Boost time comes back only while the engine cools. With a rate of -0.01 and t 10 percent
        // below maxT a step returns 1.41 dt; with the head at or over maxT the return is slower
        // but at least 0.2 dt.
        const float step = h < maxT
                               ? dt * (1.0f - 25.0f * temperatureRate + 1.6f * (maxT - t) / maxT)
                               : dt * MaxOf(1.0f - 10.0f * temperatureRate + 10.0f * (maxT - h) / maxT, 0.2f);
        boostHeatTime = MaxOf(boostHeatTime - step, 0.0f);
        if (d.Int8(AT::kBoostKind) == 1)
            boostTimeUsed = MaxOf(boostTimeUsed - step, 0.0f);
    }

    // 6. The heating rules.
    if (heatingEnabled != 0 && !shielded) {
        if (heatingSevere != 0) {
            // The excess builds up over steps by half the distance from nominalT and is wiped as
            // soon as the head is no longer above maxT.
            overheatExcess = h > maxT ? overheatExcess + (h - nominalT) * 0.5f : 0.0f;
            const float limit = d.Float(AT::kOverheatLimit);
            if (overheatExcess > limit) {
                // Damage needs high throttle and a head well past the limit, strikes about one
                // step in 128, and happens once, because overheatDamaged then closes this branch.
                if (u > 0.95f && overheatDamaged == 0 && h > maxT + 2.0f * c) {
                    if ((FLIGHT::Draw() & 0x7F) == 0) {
                        const float share = limit != 0.0f ? overheatExcess / limit : 0.0f;
                        // The loss is 0 to 31 scaled by how far the excess has passed its limit:
                        // at twice the limit up to 62. Strength stops at 0.
                        strength = MaxOf(strength - static_cast<float>(FLIGHT::Draw() & 0x1F) * share, 0.0f);
                        DamageCheck(0.0f, 0x40);
                        overheatDamaged = 1;
                        m.throttleCommand = 1.0f;
                    }
                } else if ((FLIGHT::Draw() & 0x1F) == 0) {
                    // Eases the throttle about one step in 32, by twice the head's excess over
                    // maxT relative to nominal: 2 percent over takes off 0.04.
                    smoothedThrottle = appliedThrottle - 2.0f * (h - maxT) * invNominalTemperature;
                    m.throttleCommand = 1.0f;
                    if (appliedThrottle > 1.0f && smoothedThrottle > 1.0f)
                        appliedThrottle = smoothedThrottle = 1.0f;
                    else
                        smoothedThrottle = MaxOf(smoothedThrottle, idle);
                    boostOn = 0;
                }
            }
        } else {
            overheatExcess = 0.0f;
            if (h > maxT) {
                if (boostOn != 0) {
                    // The counters are brought back to their limits when heat ends the boost, so
                    // recovery does not start from an overdrawn budget.
                    boostTimeUsed = MinOf(boostTimeUsed, static_cast<float>(boostTimeLimit));
                    boostHeatTime = MinOf(boostHeatTime, boostTime);
                    boostOn = 0;
                    if (appliedThrottle > 1.0f)
                        appliedThrottle = m.throttleCommand = 1.0f;
                    smoothedThrottle = MinOf(smoothedThrottle, 1.0f);
                } else if (m.stepCount % 10 != 0) {
                    smoothedThrottle = appliedThrottle - 2.0f * (t - maxT) * invNominalTemperature;
                    if (appliedThrottle > 1.0f)
                        appliedThrottle = m.throttleCommand = 1.0f;
                    smoothedThrottle = MinOf(MaxOf(smoothedThrottle, idle), 1.0f);
                }
            } else {
                // Within the limit the mild rule drops the lag altogether, and an applied throttle
                // above 1 switches the boost on again.
                smoothedThrottle = appliedThrottle;
                if (smoothedThrottle > 1.0f)
                    boostOn = 1;
            }
        }
    }

    // 7. The flight is over: the engine stops for good.
    if ((m.stateFlags & (PLN_STATE::kFlightOver | PLN_STATE::kLevelAtRest)) != 0 || m.flightState >= 3) {
        StopForGood();
        return 0.0f;
    }

    // 8. Negative g starves the engine; a pilot out of action leaves it idling.
    if (static_cast<float>((FLIGHT::Draw() & 0x7F) + 650) < m.negativeGLoad)
        PLN_ENGINE::Stop();
    // Placed after the heating rules so that idle overrides whatever throttle they chose, and
    // before RunPropeller, which uses it at once.
    if ((m.stateFlags & kOutOfControlOrDead) != 0)
        appliedThrottle = smoothedThrottle = idle;

    if (running == 0) {
        Windmill();
        return 0.0f;
    }
    return RunPropeller();
}

// The speeds and kOff are written after the base stop so that they are what remains. propSpeed
// must be cleared as well, because rpm is derived from it.
void PLN_PROP_ENGINE::StopForGood() {
    PLN_ENGINE::Stop();
    relativeRpm = propSpeed = rpmFraction = 0.0f;
    startState = PLN_ENGINE_STATE::kOff;
    Destroy();
}

// Turns throttle into filtered power, power into the speed at which the propeller's torque
// balances it, and lets propSpeed follow that speed. Altitude factor, torque and advance ratio use
// last step's rpm, as the new rpm is known only after the balance.
float PLN_PROP_ENGINE::RunPropeller() {
    PLN_ELEM_OWNER& m = *owner;
    const PLN_PHYS_DATA& d = *data;
    const float altitude = static_cast<float>(m.worldPosition[1]);
    const float nominalSpeed = d.Float(AT::kNominalPropSpeed);
    const float rho = MinOf(MaxOf(m.airDensity, 0.2f), 1.25f);
    const float a = AltitudeFactor(altitude, rpmFraction);

    // Boost fading with altitude and the supercharger's gap between gears.
    const float boostAltitude = d.Float(AT::kBoostAltitude);
    const float boostThrottle = d.Float(AT::kBoostThrottle);
    if (boostOn != 0 && boostAltitude > 0.0f && boostThrottle > 1.0001f) {
        const float s = smoothedThrottle;
        if (altitude > boostAltitude) {
            if (s > 1.0f) {
                if (altitude < boostAltitude + 1000.0f) {
                    // Fades the boost out over 1000 of altitude: with maxThrottle 1.1, 400 above
                    // the boost altitude leaves 1.1 - 0.1 x 0.4 = 1.06. At 1000 above, the boost
                    // is switched off.
                    throttleCap = maxThrottle - (maxThrottle - 1.0f) * (altitude - boostAltitude) * 0.001f;
                } else {
                    throttleCap = 1.0f;
                    m.throttleCommand = 1.0f;
                    boostOn = 0;
                }
            }
        } else {
            throttleCap = SuperchargerGapCap(altitude);
        }
        appliedThrottle = throttleCap;
    }

    // Clipping of the throttle.
    const bool hasBoost = d.Int8(AT::kBoostKind) > 0;
    const float top = hasBoost ? boostThrottle : 1.0f;
    if (hasBoost)
        maxThrottle = MinOf(maxThrottle, boostThrottle);
    const bool clipped = smoothedThrottle > top;
    const float clip = MinOf(smoothedThrottle, top);

    // Power, filtered.
    float w = d.Float(AT::kRatedPower) * smoothedThrottle * rpmFraction * a;
    // Above 1 the throttle counts twice: a setting of 1.1 gives 1.21 times the power.
    if (clip > 1.0f)
        w *= clip;
    const float response = d.Float(AT::kEngineResponse);
    w = response * w + (1.0f - response) * filteredPower;
    power = filteredPower = w;

    // The propeller's torque coefficient at this advance ratio.
    const float r = relativeRpm;
    const float vp = nominalSpeed * rpmFraction;
    // A propeller at rest gets ratio 0 rather than a division by zero.
    float j = vp != 0.0f ? MaxOf(m.trueAirspeed / vp, 0.0f) : 0.0f;
    float cq;
    const float cqZero = d.Float(AT::kCqZero);
    if (pitchMode == 0) {
        const float brk = d.Float(AT::kCqBreak);
        cq =
            j <= brk ? cqZero : MaxOf(cqZero + (j - brk) * d.Float(AT::kCqLinear), d.Float(AT::kCqQuadratic));
    } else {
        const bool second = pitchMode == 2;
        const float zero = second ? d.Float(AT::kCqZeroSecond) : cqZero;
        const float brk = d.Float(second ? AT::kCqBreakSecond : AT::kCqBreak);
        // Variable pitch follows a quadratic up to the break and then falls as 1 / j. The floor at
        // a tenth of the zero value keeps the torque from vanishing in a fast dive.
        if (j <= brk)
            cq = (d.Float(second ? AT::kCqQuadraticSecond : AT::kCqQuadratic) * j +
                  d.Float(second ? AT::kCqLinearSecond : AT::kCqLinear)) *
                     j +
                 zero;
        else
            cq = brk * d.Float(second ? AT::kCqHighSecond : AT::kCqHigh) / j;
        cq = MaxOf(cq, 0.1f * zero);
    }
    // Overspeed makes the propeller heavier: beyond 1 the torque grows with r, beyond 1.03 with
    // its square, so 1.05 gives about 1.10 times the torque and holds the speed back.
    if (r > 1.0f)
        cq *= r;
    if (r > 1.03f)
        cq *= r;
    torqueCoefficient = cq;

    // The shaft power and the speed the propeller would turn at.
    float b = r >= 0.9f ? w : r < 0.3f ? 0.7f * w : (0.6f * r + 0.45f) * w;
    if (clip > 1.02f)
        b *= 1.0f - 0.3f * (clip - 1.02f);
    if (pitchMode == 0 && thrustCoefficient < 2.0f)
        b *= 1.01f - MaxOf(0.005f * thrustCoefficient, -0.3f);
    // The cube root takes a base of at least 0; a torque of 0 turns nothing.
    const float load = rho * cq;
    // Absorbed power grows with the cube of the speed, hence the root: eight times the power turns
    // the propeller twice as fast.
    float target = std::cbrt(load != 0.0f ? MaxOf(b / load, 0.0f) : 0.0f);

    if (pitchMode == 0)
        target /= FixedPitchFactor(target, clip, j);
    else
        fixedPitchFactor = 1.0f;

    // The propeller's speed follows with a lag.
    float n = propSpeed;
    // A distant higher target is approached by 4 percent a step, a nearer one by 8, and a close or
    // lower one by 10, which softens large accelerations.
    if (target - n > 0.04f * r)
        n = 0.04f * target + 0.96f * n;
    else if (target - n > 0.02f * r)
        n = 0.08f * target + 0.92f * n;
    else
        n = 0.1f * target + 0.9f * n;
    propSpeed = n;
    // propSpeed is the leading value; both rpm figures follow from it.
    rpmFraction = nominalSpeed != 0.0f ? n / nominalSpeed : 0.0f;
    relativeRpm = rpmFraction * invRatedRpm;
    advanceRatio = n != 0.0f ? MaxOf(m.trueAirspeed / n, 0.0f) : 0.0f;

    // Catching: the start ends once the speed holds.
    const float rr = relativeRpm;
    if (startState == PLN_ENGINE_STATE::kStarting) {
        const float change = std::fabs(rpmFraction - prevRpmFraction);
        // The slower the engine turns, the steadier it must be: at 0.36 a change under 0.12 is
        // enough, at 0.24 it has to stay under 0.01.
        if ((rr > 0.35f && change < 0.12f) || (rr > 0.29f && change < 0.08f) ||
            (rr > 0.23f && change < 0.01f))
            startState = PLN_ENGINE_STATE::kRunning;
    }

    // Overrunning: held above rated speed too long, the engine is wrecked.
    if (startState == PLN_ENGINE_STATE::kRunning || startState == PLN_ENGINE_STATE::kOverrunning) {
        // The start step is noted on entry only, and the engine is lost after more than 500 steps
        // without a break. One step at 1.02 or below restarts the count.
        if (m.engineOverrunDamage != 0 && rr > 1.02f) {
            if (startState != PLN_ENGINE_STATE::kOverrunning)
                overrunStartStep = m.stepCount;
            startState = PLN_ENGINE_STATE::kOverrunning;
            if (m.stepCount - overrunStartStep > 500 && !m.invulnerable) {
                StopForGood();
                return 0.0f;
            }
        } else {
            overrunStartStep = 0;
            startState = PLN_ENGINE_STATE::kRunning;
        }
    }
    // Stored after the catching test, which needs the previous step's value.
    prevRpmFraction = rpmFraction;
    if (clipped)
        FLIGHT::Draw();
    return w;
}

// Lowers the boost between the gears and answers plain maxThrottle wherever the type or altitude
// does not call for it.
float PLN_PROP_ENGINE::SuperchargerGapCap(float altitude) const {
    const PLN_PHYS_DATA& d = *data;
    const float full = d.Float(AT::kFullThrottleHeight);
    const float change = d.Float(AT::kGearChangeHeight);
    const float gap = change - full;
    const bool applies = change > full && d.Float(AT::kSlopeAbove) > 0.0f && gap >= 450.0f &&
                         gap <= 3000.0f && change <= d.Float(AT::kSecondFullThrottleHeight) - 600.0f &&
                         d.Float(AT::kBoostAltitude) >= change + 950.0f;
    if (!applies)
        return maxThrottle;
    // The two forms agree at a gap of 1200 (400 and 700). Even at the smallest gap of 450, low
    // lies below high, so the divisions further down have a positive divisor.
    const float low = full - (gap >= 1200.0f ? 400.0f : 0.25f * gap + 100.0f);
    const float high = change - (gap >= 1200.0f ? 700.0f : 0.425f * gap + 190.0f);
    if (altitude <= low || altitude >= high)
        return maxThrottle;
    // For full = 2000 and change = 3500 the band runs from 1600 to 2800. k falls from 1 to 0.1 at
    // 1960, stays there up to 2200 and climbs back to 1 at 2800. With maxThrottle 1.1 the deepest
    // cap is 1.01.
    const float mid = 0.3f * high + 0.7f * low;
    float k;
    if (altitude <= mid) {
        k = 1.0f - 0.9f * (altitude - low) / (mid - low);
    } else {
        const float half = 0.5f * (high + low);
        k = altitude >= half ? 1.0f - 0.9f * (high - altitude) / (high - half) : 0.1f;
    }
    float cap = (maxThrottle - 1.0f) * k + 1.0f;
    if (cap > maxThrottle)
        cap = maxThrottle;
    if (cap < 1.0f && maxThrottle > 1.0f)
        cap = 1.0f;
    return cap;
}

float PLN_PROP_ENGINE::FixedPitchFactor(float target, float clip, float j) {
    const PLN_PHYS_DATA& d = *data;
    // Measures throttle above 0.3, scaled by relative rpm: 0.8 at rated speed gives 0.5. Airspeed
    // can stand in for throttle through j. At zero or less a fixed divisor of 1.05 is used.
    const float z = (MinOf(MaxOf(clip, 0.5f * j), 0.95f) - 0.3f) * rpmFraction * invRatedRpm;
    if (z <= 0.0f) {
        fixedPitchFactor = 1.05f;
        return fixedPitchFactor;
    }
    const float nominalSpeed = d.Float(AT::kNominalPropSpeed);
    const float spread = (MinOf(MaxOf(clip, MinOf(0.25f * j, 0.75f)), 1.0f) * 3.0f + 1.0f) * 0.25f;
    const float below = nominalSpeed * spread;
    // While this factor stays within its bounds, dividing the target by it cancels the target,
    // leaving a speed set by throttle and airspeed: nominal speed times spread, scaled by the
    // rated rpm. At clip 0.6 with a small j, spread is 0.7.
    const float factor = below != 0.0f ? invRatedRpm * target / below : 0.0f;
    const float lower = MaxOf(1.05f - 0.5f * z, 0.9f);
    const bool reduced = owner->engineOverrunDamage == 1;
    // With z = 0.5 the bound is 1.7, or 1.63 when the overrun setting is 1. A lower bound divides
    // less and so allows higher propeller speeds.
    float upper = MinOf(1.05f + z * (reduced ? 1.4f : 1.5f), reduced ? 1.63f : 1.7f);
    const float overrun = d.Float(AT::kPropOverrunFactor);
    if (thrust < 0.0f) {
        const float give = thrust * overrun * (0.7f * clip + 0.1f);
        upper += reduced ? give : 0.5f * give;
    } else if (factor > upper) {
        upper += MinOf(thrust * overrun * (0.4f - 0.1f * clip), 0.2f);
    }
    // The outer MaxOf lets the lower bound win should thrust have pushed the upper one beneath it.
    fixedPitchFactor = MaxOf(MinOf(factor, upper), lower);
    return fixedPitchFactor;
}

void PLN_PROP_ENGINE::Windmill() {
    PLN_ELEM_OWNER& m = *owner;
    const PLN_PHYS_DATA& d = *data;
    const float nominalSpeed = d.Float(AT::kNominalPropSpeed);
    const float rated = d.Float(AT::kRatedRpmFraction);
    const float tas = m.trueAirspeed;
    float n = propSpeed;
    float j = advanceRatio;
    if (tas > 20.0f) {
        // The airflow turns the propeller towards its windmilling advance ratio.
        const float jw = 1.8f * d.Float(AT::kCtBreak);
        // The ratio closes in on jw by a tenth each step and is cut straight down to it from
        // above; the speed then follows tas / j by 5 percent.
        j = MinOf(0.9f * j + 0.1f * jw, jw);
        if (j != 0.0f)
            n = 0.05f * tas / j + 0.95f * n;
    } else {
        // In slow air friction takes a fixed part plus one that grows with rpm: at 0.2 the loss is
        // 0.03 a step.
        n = n - (relativeRpm + 0.8f) * 0.03f;
        j = n > 0.5f ? tas / n : 0.0f;
    }
    rpmFraction = nominalSpeed != 0.0f ? n / nominalSpeed : 0.0f;
    // Limits the windmilling speed to 2 percent above rated, and recomputes n and j so that the
    // three values still agree.
    if (rpmFraction > 1.02f * rated) {
        rpmFraction = 1.02f * rated;
        n = rpmFraction * nominalSpeed;
        j = n != 0.0f ? tas / n : 0.0f;
    } else if (rpmFraction < 0.02f * rated) {
        // With rated at 0.9 this range ends at 0.018, so taking off 0.04 lands on 0. A resting
        // propeller therefore begins to turn only if the airflow lifts it past 2 percent of rated
        // in one step.
        rpmFraction = MaxOf(rpmFraction - 0.04f, 0.0f);
        n = rpmFraction * nominalSpeed;
        if (tas <= 10.0f)
            j = rpmFraction * 10.0f * tas * invRatedRpm;
    }
    propSpeed = n;
    advanceRatio = MaxOf(j, 0.0f);
    relativeRpm = rpmFraction * invRatedRpm;
    const float r = relativeRpm;
    const float ias = m.indicatedAirspeed;
    // Speeds between these ranges leave the state as it was, which keeps it from flickering
    // between two states.
    if (r < 0.0001f)
        startState = PLN_ENGINE_STATE::kOff;
    else if (r > 0.4f)
        startState = PLN_ENGINE_STATE::kWindmilling;
    else if ((r < 0.22f && ias < 3.0f) || (r < 0.15f && ias < 15.0f))
        startState = PLN_ENGINE_STATE::kSpinningDown;
    prevRpmFraction = rpmFraction;

    // Fast enough, the airflow may blow a fire out.
    if (burning != 0 && m.stepCount % 5 == 0 && ias > 70.0f && m.fireSteps < 3000 &&
        fireStartStep < m.stepCount + 1000) {
        const std::uint32_t mask = ias > 160.0f   ? 7
                                   : ias > 140.0f ? 15
                                   : ias > 120.0f ? 31
                                   : ias > 100.0f ? 63
                                                  : 127;
        if ((FLIGHT::Draw() & mask) == 0)
            SetBurning(false);
    }
}

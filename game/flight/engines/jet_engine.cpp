/*
 * Advances a jet engine by one simulation step and answers its thrust. ComputeThrust(true) drives
 * the step: it lags the throttle, updates the temperature through Thermal and HeatingRules, then
 * hands over to Run or SpinDown depending on the running flag. Thermal works from the rpm, gross
 * thrust and fuel flow left by the previous step, because Run refreshes them afterwards. The
 * throttle given to Run is read before Thermal, so corrections made by the heating rules are felt
 * one step later. Start and Stop switch the running flag and start state, and the following steps
 * carry the engine through catching or running down.
 */
#include "flight/engines/jet_engine.h"

#include <cmath>

#include "flight/data/phys_data.h"
#include "flight/elements/element_owner.h"
#include "flight/model/fast_maths.h"
#include "flight/model/random_draws.h"

namespace {
namespace AT {
// Positions of the values in the engine's type data. The accessor has to fit the entry: boost kind
// is read with Int8, boost time with Int16 and the rest with Float.
constexpr int kBoostKind = 52;
constexpr int kBoostTime = 54;
constexpr int kJetFlowFactor = 64;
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
constexpr int kCoolingDrag = 112;
constexpr int kStaticThrust = 260;
constexpr int kExhaustSpeedFactor = 264;
constexpr int kIdleRpm = 268;
constexpr int kEconomyRpm = 272;
constexpr int kMachThrustGain = 280;
constexpr int kMachBreak = 284;
constexpr int kMachThrustLoss = 288;
constexpr int kMachFlowSlope = 292;
constexpr int kRpmFlowFactor = 296;
constexpr int kFlameoutAoaHigh = 300;
constexpr int kFlameoutAoaLow = 304;
constexpr int kFlameoutSlip = 308;
constexpr int kFlameoutSideSlip = 312;
constexpr int kStallSpeed = 752;
}  // namespace AT

using FLIGHT::MaxOf;
using FLIGHT::MinOf;

// The blow-out masks above 160, 140, 120, 100 m/s indicated, and below.
constexpr std::uint32_t kStopMasks[5] = {0, 1, 3, 7, 15};
// Odds for an engine that is already stopped, tried again as the steps go on. With evenly spread
// draws, mask 7 passes one draw in 8 and mask 127 one in 128, while mask 0 in the table above
// passes every draw.
constexpr std::uint32_t kStoppedMasks[5] = {7, 15, 31, 63, 127};

// A zero divisor answers 0, so a zero entry in the type data switches its term off instead of
// spreading infinities through the step.
float Quotient(float a, float b) {
    return b != 0.0f ? a / b : 0.0f;
}
}  // namespace

// The divisor 1.225 cancels the air density in Run at sea level. Standing still at full rpm, gross
// thrust is then staticThrust / exhaustSpeedFactor, and multiplying by the exhaust factor gives
// back exactly the static thrust.
PLN_JET_ENGINE::PLN_JET_ENGINE(PLN_ELEM* parentElement, PLN_ELEM_OWNER* ownerModel)
    : PLN_ENGINE(parentElement, ownerModel) {
    if (data != nullptr) {
        const float exhaust = data->Float(AT::kExhaustSpeedFactor);
        thrustFactor = Quotient(data->Float(AT::kStaticThrust), exhaust * 1.225f);
        flowFactor = data->Float(AT::kJetFlowFactor) * exhaust;
    }
}

PLN_JET_ENGINE::PLN_JET_ENGINE(const PLN_JET_ENGINE& source, PLN_ELEM* parentElement,
                               PLN_ELEM_OWNER* ownerModel)
    : PLN_ENGINE(source, parentElement, ownerModel),
      thrustFactor(source.thrustFactor),
      grossThrust(source.grossThrust),
      exhaustFactor(source.exhaustFactor),
      flowFactor(source.flowFactor),
      fuelFlow(source.fuelFlow) {}

PLN_ELEM* PLN_JET_ENGINE::Clone(PLN_ELEM* parentElement, PLN_ELEM_OWNER* ownerModel) const {
    return new PLN_JET_ENGINE(*this, parentElement, ownerModel);
}

// An engine that already runs answers true with its state untouched. Otherwise this only opens the
// start: Run moves kStarting on to kRunning once the rpm holds.
bool PLN_JET_ENGINE::Start() {
    if (CrewCannotOperate())
        return false;
    if (strength <= 0.0f) {
        running = 0;
        return false;
    }
    if (running != 0)
        return true;
    if (owner->negativeGLoad > 400.0f)
        return false;
    running = 1;
    startState = PLN_ENGINE_STATE::kStarting;
    const float idle = data != nullptr ? data->Float(AT::kGroundThrottle) : 0.0f;
    // Both throttles are lifted to the ground setting, since the lagged one would otherwise begin
    // too low and pull the rpm down. The outer MinOf lets maxThrottle win if it is below that
    // setting.
    appliedThrottle = MinOf(MaxOf(appliedThrottle, idle), maxThrottle);
    smoothedThrottle = MinOf(MaxOf(smoothedThrottle, idle), maxThrottle);
    const float rated = data != nullptr ? data->Float(AT::kRatedRpmFraction) : 0.0f;
    rpmFraction = MaxOf(rpmFraction, 0.1f * rated);
    relativeRpm = rpmFraction * invRatedRpm;
    return true;
}

// The draw is made on every fifth step at most, and only after the other conditions pass. A mask
// with n low bits set puts the fire out once in 2^n evenly spread draws; at 130 m/s a stopped
// engine uses mask 31, one draw in 32.
void PLN_JET_ENGINE::BlowOutFire(const std::uint32_t masks[5]) {
    const PLN_ELEM_OWNER& m = *owner;
    if (burning == 0 || m.stepCount % 5 != 0 || !(m.indicatedAirspeed > 70.0f) || m.fireSteps >= 3000 ||
        fireStartStep >= m.stepCount + 1000)
        return;
    const float v = m.indicatedAirspeed;
    const std::uint32_t mask = v > 160.0f   ? masks[0]
                               : v > 140.0f ? masks[1]
                               : v > 120.0f ? masks[2]
                               : v > 100.0f ? masks[3]
                                            : masks[4];
    if ((FLIGHT::Draw() & mask) == 0)
        SetBurning(false);
}

// Answers the start state from before the call. Running, boost and fuel flow are cleared even when
// the crew cannot operate; only the fire attempt and the change to spinning down are withheld
// then.
std::uint32_t PLN_JET_ENGINE::Stop() {
    running = boostOn = 0;
    fuelFlow = 0.0f;
    const std::uint32_t previous = startState;
    if (CrewCannotOperate())
        return previous;
    BlowOutFire(kStopMasks);
    if (startState > 0 && startState != PLN_ENGINE_STATE::kWindmilling)
        startState = PLN_ENGINE_STATE::kSpinningDown;
    return previous;
}

// Stop may leave the state at spinning down, so kOff and the zero speeds are written after it, and
// Destroy comes last.
void PLN_JET_ENGINE::StopForGood() {
    Stop();
    running = 0;
    prevRpmFraction = relativeRpm = rpmFraction = 0.0f;
    startState = PLN_ENGINE_STATE::kOff;
    Destroy();
}

void PLN_JET_ENGINE::Thermal(float u) {
    PLN_ELEM_OWNER& m = *owner;
    const PLN_PHYS_DATA& d = *data;
    const float dt = m.stepLength;
    const float maxT = d.Float(AT::kMaxTemperature);
    const float nominalT = d.Float(AT::kNominalTemperature);
    const float coolingT = d.Float(AT::kCoolingTemperature);
    const float mcr = d.Float(AT::kMaxContinuousRpm);
    const float overRpmHeat = d.Float(AT::kOverRpmHeat);
    const float rho = m.airDensity;
    const float t = m.airflow.z;
    const float r = relativeRpm;
    float& T = temperature;

    // Cooling strength grows with the airflow and with air density; the added 0.4 leaves some
    // cooling in very thin air.
    const float k = t * d.Float(AT::kCoolingFactor) * (rho + 0.4f) * 0.003f;
    float c = 0.3f, q = 0.0f;
    if (running != 0) {
        // Flap demand between 0.3 and 1.1. The steps near the limit add up: within 1.5 degrees of
        // maxT all four apply, 0.42 in total, so the flap opens ahead of the limit. A rising
        // temperature weighs three times as much as a falling one.
        if (T > coolingT) {
            c = T * invNominalTemperature - 0.0016f * t +
                (temperatureRate > 0.0f ? temperatureRate * 60.0f : temperatureRate * 20.0f);
            if (T >= nominalT)
                c += 0.06f;
            if (T >= maxT - 6.0f)
                c += 0.08f;
            if (T >= maxT - 3.0f)
                c += 0.13f;
            if (T >= maxT - 1.5f)
                c += 0.15f;
            if (T < maxT && c > 0.93f) {
                if (r > mcr)
                    c += Quotient(r - mcr, mcr) * 4.0f;
                else if (r < 2.0f * d.Float(AT::kIdleRpm))
                    c += 0.4f;
            }
            c = MinOf(MaxOf(c, 0.3f), 1.1f);
        }
        const float e = grossThrust * d.Float(AT::kExhaustSpeedFactor) * r;
        const float flowScale = e * d.Float(AT::kJetFlowFactor);
        const float f = e > 1.0f ? Quotient(d.Float(AT::kHeatInput) * fuelFlow, flowScale) * 0.8f : 0.0f;
        // Below the continuous rpm the heat shrinks in proportion, so half that rpm gives half the
        // heat. Above it each excess of rpm adds heat on top.
        q = r < mcr ? f * (1.0f - Quotient(mcr - r, mcr)) : f + 2.0f * (r - mcr) * overRpmHeat;
        if (u > 1.0f)
            q += u * overRpmHeat * (1.0f - mcr);
    } else if (T > maxT - 3.0f) {
        c = MaxOf(0.3f, 1.1f - 0.003f * t);
    } else if (T >= nominalT - 3.0f) {
        c = MaxOf(0.3f, 0.85f - 0.008f * t);
    }

    // The flap lags and settles at 1.25 x (c - 0.3), which makes f settle at c itself: a demand of
    // 1.1 ends at flap 1.0 and f 1.1, a demand of 0.3 at flap 0 and f 0.3.
    coolingFlap = 0.99f * coolingFlap + (c - 0.3f) * 0.0125f;
    const float f = 0.8f * coolingFlap + 0.3f;
    // Outside air in degrees, falling with altitude: at 5000 it is 15 - 32 = -17.
    const float outside = 15.0f - 0.0064f * static_cast<float>(m.worldPosition[1]);
    const float g = T > outside + 0.5f * coolingT ? 1.0f : 0.2f;
    temperatureRate = dt * (q - 0.5f * f * (f * k * (T - outside) * invNominalTemperature + g));
    // Cooling ends 10 degrees above the outside air, so the steady loss g cannot drag a cold
    // engine below its surroundings.
    if (temperatureRate < 0.0f && T < outside + 10.0f)
        temperatureRate = 0.0f;

    // Boost heating.
    float& bht = boostHeatTime;
    const float boostTime = static_cast<float>(d.Int16(AT::kBoostTime));
    if (u > 1.0001f && T < maxT + 3.0f) {
        const float b = boostTime != 0.0f ? boostTime : 900.0f;
        const float gap = maxT + 0.5f - T;
        // The rise closes the gap to just above maxT over the boost time that is left: a gap of 60
        // with 300 left gives 0.2 per unit of time. From 90 percent of b on, another formula takes
        // over, because b - bht runs towards zero and would blow the quotient up.
        const float rise = 0.9f * b > bht ? Quotient(gap * dt, b - bht) : gap * dt * (bht / b) * 0.2f;
        const float rate = temperatureRate;
        temperatureRate =
            rate < 0.0f || rate < rise ? 0.8f * rise + 0.2f * rate : 0.75f * rise + 0.25f * rate;
    }
    T += temperatureRate;

    // The boost budget.
    if (boostOn != 0) {
        boostTimeUsed += dt;
        bht += dt;
        // Two counters run, each against its own limit. With heating enabled the boost is not cut
        // here, as HeatingRules governs it; an invulnerable owner has both counters reset.
        if (heatingEnabled != 0 || m.invulnerable) {
            if (m.invulnerable)
                boostTimeUsed = bht = 0.0f;
        } else if (static_cast<float>(boostTimeLimit) <= boostTimeUsed || boostTime <= bht) {
            boostOn = 0;
            const float top = MinOf(maxThrottle, 1.0f);
            // All three throttles drop together. If the applied one stayed high, the lag would
            // lift the smoothed throttle above 1 again.
            if (smoothedThrottle > top)
                appliedThrottle = smoothedThrottle = m.throttleCommand = top;
        }
    } else if (T < maxT) {
        // Recovery speeds up as the engine cools: a rate of -0.01 with T a quarter below maxT
        // gives back dt x (1 + 0.25 + 0.4) = 1.65 dt. Only boost kind 1 also regains its used
        // boost time here.
        const float s = dt * (1.0f - 25.0f * temperatureRate + 1.6f * Quotient(maxT - T, maxT));
        bht = MaxOf(bht - s, 0.0f);
        if (d.Int8(AT::kBoostKind) == 1)
            boostTimeUsed = MaxOf(boostTimeUsed - s, 0.0f);
    }
    HeatingRules();
}

// Called at the end of Thermal, so it sees the new temperature. With heating disabled it only
// derives a head temperature and leaves throttle and boost alone.
void PLN_JET_ENGINE::HeatingRules() {
    PLN_ELEM_OWNER& m = *owner;
    const PLN_PHYS_DATA& d = *data;
    const float T = temperature;
    const float maxT = d.Float(AT::kMaxTemperature);
    const float nominalT = d.Float(AT::kNominalTemperature);
    if (heatingEnabled == 0) {
        headTemperature = 0.8f * T + 0.2f * nominalT;
        return;
    }
    headTemperature = T;
    if (heatingSevere == 0 || m.invulnerable) {
        overheatExcess = 0.0f;
        // The mild rules act on four steps out of five; on the fifth the ordinary lag is left to
        // itself.
        if (m.stepCount % 5 == 0)
            return;
        const float r = relativeRpm;
        if (T > maxT) {
            const float mcr = d.Float(AT::kMaxContinuousRpm);
            const float economy = d.Float(AT::kEconomyRpm);
            if (r > mcr)
                smoothedThrottle = mcr;
            else if (r < 0.5f * economy)
                smoothedThrottle = 0.5f * economy;
            m.throttleCommand = 1.0f;
        }
        if (T < nominalT + 5.0f) {
            // Cool again, the smoothed throttle jumps to the applied one without lag, and a
            // setting above 1 switches the boost back on.
            smoothedThrottle = appliedThrottle;
            if (smoothedThrottle > 1.0f)
                boostOn = 1;
        }
        return;
    }
    // The excess grows by the distance from nominalT, not from maxT: with 600 nominal, 700 maximum
    // and T at 710 a step adds 110. Falling to maxT clears it at once.
    overheatExcess = T > maxT ? overheatExcess + (T - nominalT) : 0.0f;
    if (overheatExcess > d.Float(AT::kOverheatLimit) && overheatDamaged == 0)
        FLIGHT::Draw();
}

// The two curves meet at 0.83, where 1 - 10 x 0.067 x 0.067 = 0.95511, so thrust does not jump
// there. The line above it reaches zero near Mach 1.02. One evenly spread draw in 128 stops the
// engine, and its gross thrust for that step is zero.
float PLN_JET_ENGINE::MachFactor(float mach) {
    if (!(mach > 0.763f))
        return 1.0f;
    if (mach <= 0.83f) {
        const float x = mach - 0.763f;
        return MaxOf(1.0f - 10.0f * x * x, 0.0f);
    }
    if ((FLIGHT::Draw() & 0x7Fu) != 0)
        return MaxOf(0.95511f - 5.0f * (mach - 0.83f), 0.0f);
    Stop();
    return 0.0f;
}

void PLN_JET_ENGINE::Run(float u) {
    PLN_ELEM_OWNER& m = *owner;
    const PLN_PHYS_DATA& d = *data;
    const float rho = m.airDensity;
    float& r = relativeRpm;
    const float rated = d.Float(AT::kRatedRpmFraction);

    // Spool: down twice as fast as up.
    float a = d.Float(AT::kEngineResponse);
    if (u < r)
        a *= 2.0f;
    // The rpm chases at most 1 even under boost. With a response of 0.02, going from 0.5 towards 1
    // gives 0.51 after a step, while towards 0.4 the doubled response gives 0.496.
    r = MinOf(u, 1.0f) * a + r * (1.0f - a);
    rpmFraction = r * rated;

    const float mach = m.mach;
    const float gain = d.Float(AT::kMachThrustGain), brk = d.Float(AT::kMachBreak);
    const float slope = d.Float(AT::kMachFlowSlope);
    float Q, P;
    // Both branches give the same Q and P at the break, so thrust and fuel flow stay continuous
    // there.
    if (mach <= brk) {
        Q = 1.0f + mach * gain;
        P = 1.0f - mach * slope;
    } else {
        Q = 1.0f + brk * gain - (mach - brk) * d.Float(AT::kMachThrustLoss);
        P = 1.0f - brk * slope + 0.5f * (mach - brk) * slope;
    }
    // The power term is the ram effect: 1 at rest and about 1.41 at Mach 0.5.
    grossThrust = Q * rho * thrustFactor * r * std::pow(1.0f + 0.4f * mach * mach, 3.6f);
    grossThrust *= MachFactor(mach);

    // Airspeed takes away from the exhaust term, so at low rpm and high speed this goes negative
    // and the thrust becomes drag.
    exhaustFactor = d.Float(AT::kExhaustSpeedFactor) * r - m.trueAirspeed / 9.81f;
    thrust = grossThrust * exhaustFactor;
    const float economy = d.Float(AT::kEconomyRpm);
    // Peaks at 1 at the economy rpm and falls linearly to 0 at standstill and at full rpm. With
    // economy at 0.8, both 0.9 and 0.4 give 0.5.
    const float e =
        r >= economy ? 1.0f - Quotient(r - economy, 1.0f - economy) : 1.0f - Quotient(economy - r, economy);
    fuelFlow = grossThrust * flowFactor * P * (1.0f - 0.001f * m.trueAirspeed) * m.fuelUseFactor *
               (1.0f - d.Float(AT::kRpmFlowFactor) * e);
    if (u > 1.0f) {
        // Boost costs more than it yields: u = 1.1 gives 10 percent more thrust for 21 percent
        // more fuel.
        thrust = u * grossThrust * exhaustFactor;
        fuelFlow *= u * u;
    }

    // Catching, and overrunning held too long.
    if (startState == PLN_ENGINE_STATE::kStarting) {
        const float change = std::fabs(rpmFraction - prevRpmFraction);
        if ((r > 0.35f && change < 0.12f) || (r > 0.29f && change < 0.08f) || (r > 0.23f && change < 0.01f))
            startState = PLN_ENGINE_STATE::kRunning;
    }
    if (startState == PLN_ENGINE_STATE::kRunning || startState == PLN_ENGINE_STATE::kOverrunning) {
        if (m.engineOverrunDamage != 0 && r > 1.02f) {
            if (startState != PLN_ENGINE_STATE::kOverrunning)
                overrunStartStep = m.stepCount;
            startState = PLN_ENGINE_STATE::kOverrunning;
            if (m.stepCount - overrunStartStep > 500 && !m.invulnerable) {
                StopForGood();
                thrust = 0.0f;
                return;
            }
        } else {
            overrunStartStep = 0;
            startState = PLN_ENGINE_STATE::kRunning;
        }
    }
    // Kept until after the catching test, which compares this step's rpm with the last one's.
    prevRpmFraction = rpmFraction;

    // Inlet and cooling drag.
    const float s = 0.8f * m.indicatedAirspeed + 0.2f * m.trueAirspeed;
    const float vc = 1.6f * d.Float(AT::kStallSpeed);
    // The two branches meet at 0.9 when s equals vc (27 / 30), then the factor falls off with
    // speed. The loss is held to 5 percent of the thrust, and a factor of 0 or less costs nothing.
    const float k = s < vc ? 0.9f - (vc - s) * 0.005f : 27.0f / (s + 30.0f - vc) - (s - vc) * 0.003f;
    if (k > 0.0f)
        thrust *= 1.0f - MinOf(0.25f * rho * d.Float(AT::kCoolingDrag) * coolingFlap * k, 0.05f);
}

void PLN_JET_ENGINE::SpinDown() {
    const PLN_ELEM_OWNER& m = *owner;
    const PLN_PHYS_DATA& d = *data;
    float& r = relativeRpm;
    // Airflow slows the run-down: 0.005 a step at rest, 0.004 at 100 and no less than 0.0005. A
    // full-speed engine at rest needs about 200 steps to stop.
    const float step = MaxOf(0.005f - 0.00001f * m.indicatedAirspeed, 0.0005f);
    if (r > step) {
        r -= step;
        startState = PLN_ENGINE_STATE::kSpinningDown;
    } else {
        r = 0.0f;
        startState = PLN_ENGINE_STATE::kOff;
    }
    rpmFraction = prevRpmFraction = r * d.Float(AT::kRatedRpmFraction);
    fuelFlow = 0.0f;
    const float rho = m.airDensity;
    // Leftover thrust fades with the rpm while windmilling drag grows, until at r = 0 only the
    // drag remains.
    thrust = 0.5f * r * rho * d.Float(AT::kStaticThrust) - 0.2f * rho * m.airflowSpeedSquared * (1.0f - r);
}

float PLN_JET_ENGINE::ComputeThrust(bool update) {
    if (owner == nullptr || data == nullptr)
        return 0.0f;
    if (!update)
        return thrust;
    PLN_ELEM_OWNER& m = *owner;
    const PLN_PHYS_DATA& d = *data;
    if (strength <= 0.0f) {
        running = 0;
        startState = PLN_ENGINE_STATE::kOff;
        relativeRpm = prevRpmFraction = rpmFraction = 0.0f;
    }
    smoothedThrottle = 0.985f * smoothedThrottle + 0.015f * appliedThrottle;
    const float u = smoothedThrottle;
    if (running == 0)
        BlowOutFire(kStoppedMasks);
    // The limit is drawn anew each step between 650 and 777, so a load above 777 always stops the
    // engine and one of 650 or less does not.
    if (static_cast<float>((FLIGHT::Draw() & 0x7Fu) + 650u) < m.negativeGLoad)
        Stop();
    // Runs for a stopped engine too, which is how it cools down.
    Thermal(u);
    if ((m.stateFlags & (PLN_STATE::kFlightOver | PLN_STATE::kLevelAtRest)) != 0 || m.flightState >= 3) {
        StopForGood();
        thrust = -0.2f * m.airDensity * m.airflowSpeedSquared;
        return thrust;
    }
    const float vz = m.bodyVelocity.z;
    // Angles are tested only with real airflow along the body. Each of the two low id bits makes
    // the engine sensitive to slip towards one side, and clearing running sends this same step to
    // SpinDown.
    if (running != 0 && (vz > 50.0f || vz < -5.0f)) {
        const float aoa = m.angleOfAttack, slip = m.sideslip;
        const float side = d.Float(AT::kFlameoutSideSlip);
        if (aoa > d.Float(AT::kFlameoutAoaHigh) || aoa < d.Float(AT::kFlameoutAoaLow) ||
            std::fabs(slip) > d.Float(AT::kFlameoutSlip) || ((id & 0x2) != 0 && slip < -side) ||
            ((id & 0x1) != 0 && slip > side))
            running = 0;
    }
    if (running != 0)
        Run(u);
    else
        SpinDown();
    return thrust;
}

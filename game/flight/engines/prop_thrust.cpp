// The propeller's thrust: its thrust coefficient by advance ratio and speed,
// the fixed-pitch correction, a stopped propeller's drag and the drag of the
// cooling flaps.

#include "flight/data/phys_data.h"
#include "flight/engines/prop_engine.h"
#include "flight/model/fast_maths.h"
#include "flight/model/plane_physics.h"

namespace {
namespace AT {
// Positions read through d.Float. The names ending in Second serve pitch mode 2 and the plain ones
// the other modes, while kCtBreak also scales the fixed-pitch correction.
constexpr int kCtZero = 184;
constexpr int kCtZeroSecond = 188;
constexpr int kCtBreak = 192;
constexpr int kCtBreakSecond = 196;
constexpr int kCtSlope = 200;
constexpr int kCtSlopeHigh = 204;
constexpr int kCtSlopeSecond = 208;
constexpr int kCtSlopeHighSecond = 212;
constexpr int kCqBreak = 240;
constexpr int kCoolingDrag = 112;
constexpr int kStaticThrust = 260;
constexpr int kStallSpeed = 752;
}  // namespace AT

using FLIGHT::MaxOf;
using FLIGHT::MinOf;
}  // namespace

// Stores the result in thrust as well as returning it, except without an owner or data, when
// thrust keeps its old value. The early returns do not set thrustCoefficient here.
float PLN_PROP_ENGINE::ComputeThrust(bool update) {
    if (owner == nullptr || data == nullptr)
        return 0.0f;
    PLN_ELEM_OWNER& m = *owner;
    const PLN_PHYS_DATA& d = *data;
    if (strength <= 0.0f) {
        running = 0;
        startState = PLN_ENGINE_STATE::kOff;
        propSpeed = relativeRpm = prevRpmFraction = rpmFraction = 0.0f;
    }
    const float rho = m.airDensity;
    // A propeller standing still only drags.
    const float standingDrag = -0.4f * rho * m.airflowSpeedSquared;
    if ((m.stateFlags & (PLN_STATE::kFlightOver | PLN_STATE::kLevelAtRest)) != 0 || m.flightState >= 3) {
        StopForGood();
        thrust = standingDrag;
        return thrust;
    }
    // With update false the engine model is not stepped and the thrust follows from propSpeed as
    // it stands. propSpeed is read after this call, so a change made during the step counts at
    // once.
    if (update && RunEngineModel() <= 0.0f && running != 0)
        PLN_ENGINE::Stop();
    const float n = propSpeed;
    if (n <= 0.0f) {
        thrust = standingDrag;
        return thrust;
    }

    // The thrust coefficient by advance ratio, falling off at low and high speed.
    const float r = relativeRpm;
    const float j = advanceRatio;
    float ct;
    if (pitchMode == 2) {
        float c0 = d.Float(AT::kCtZeroSecond);
        // Overspeed cuts the coefficient: at r = 1.08 the divisor is 0.05 * 20 + 1 = 2, which
        // halves c0.
        if (r > 1.03f)
            c0 /= (r - 1.03f) * 20.0f + 1.0f;
        if (r < 0.5f)
            c0 *= r + 0.5f;
        const float brk = d.Float(AT::kCtBreakSecond);
        const float slope = d.Float(AT::kCtSlopeSecond);
        // Two straight lines that meet at brk, so the coefficient does not jump there. It may go
        // below zero at a high advance ratio.
        ct = j <= brk ? c0 - j * slope : c0 - brk * slope - (j - brk) * d.Float(AT::kCtSlopeHighSecond);
    } else {
        float c0 = d.Float(AT::kCtZero);
        float slope = d.Float(AT::kCtSlope);
        if (r > 1.03f)
            c0 /= (r - 1.03f) * 10.0f + 1.0f;
        if (r < 0.5f) {
            c0 *= r + 0.5f;
            slope *= 1.5f - r;
        }
        const float brk = d.Float(AT::kCtBreak);
        ct = j <= brk ? c0 - j * slope : c0 - brk * slope - (j - brk) * d.Float(AT::kCtSlopeHigh);
        const float cqBreak = d.Float(AT::kCqBreak);
        const float u = smoothedThrottle;
        // The extra loss at low throttle starts from zero at cqBreak and vanishes at a third of
        // throttle. At u = 0 it is about 0.83 * c0 * r * (j - cqBreak).
        if (running != 0 && pitchMode == 0 && j >= cqBreak && u < 0.333333f)
            ct -= c0 * r * (j - cqBreak) * (0.3333333f - u) * 2.5f;
    }
    if (running == 0 && ct < 0.0f)
        ct *= m.engineCount == 1 ? 1.4f : 0.8f;
    thrustCoefficient = ct;
    float t = rho * n * n * ct;

    // A fixed-pitch propeller off its design speed.
    if (pitchMode == 0) {
        const float ctBreak = d.Float(AT::kCtBreak);
        const float x = ctBreak != 0.0f ? j / ctBreak : 0.0f;
        // The pieces join: 1.9 * 0.5 = 0.95, and 0.931 / 0.98 = 0.95.
        const float p = x < 0.5f ? 1.9f * x : x < 0.98f ? 0.95f : 0.931f / x;
        const float sigma = rho * 0.8163265f;
        const float y = sigma > 0.38f ? (1.0f / sigma - 1.0f) * 0.373f : 0.609f;
        const float k = fixedPitchFactor;
        float a = k * ((k - 1.0f) * p + 1.0f) * (0.18f * y + 1.0f);
        // 5.5 is what the line below gives at a = 6, so the cap is reached without a step.
        if (a > 6.0f)
            a = 5.5f;
        else if (a > 2.0f)
            a = 2.0f + 0.875f * (a - 2.0f);
        t *= a;
    }
    if (running == 0 && m.engineCount > 1 && t < 0.0f)
        t *= 0.2f;

    // The cooling flaps' drag, largest near the climbing speed.
    const float s = 0.9f * m.indicatedAirspeed + 0.1f * m.trueAirspeed;
    const float vc = 1.6f * d.Float(AT::kStallSpeed);
    // Both sides give 0.9 at s = vc. At 100 below it k is 0.6, and at 100 above it k is about
    // -0.04, so the flaps add no drag.
    const float k = s < vc ? 0.9f - (vc - s) * 0.003f : 27.0f / (s + 30.0f - vc) - (s - vc) * 0.0025f;
    if (k > 0.0f) {
        float drag = FLIGHT::FastSqrt(MaxOf(coolingFlap, 0.0f)) * d.Float(AT::kCoolingDrag) *
                     m.dynamicPressure * (0.8f * rho + 0.245f) * k;
        const float u = smoothedThrottle;
        if (u > 1.000001f)
            drag /= u * u;
        if (running == 0)
            drag *= 0.1f;
        // The cap keeps the flaps from taking more than a quarter of rho times the static thrust
        // value.
        t -= MinOf(drag, rho * d.Float(AT::kStaticThrust) * 0.25f);
    }
    thrust = t;
    return thrust;
}

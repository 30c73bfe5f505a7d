// The coefficients of a wing over the whole circle of angles of attack: the
// linear range with its stall margin, reversed flow and the post-stall range.

#include <cmath>
#include <numbers>

#include "flight/data/phys_data.h"
#include "flight/model/fast_maths.h"
#include "flight/model/plane_physics.h"

namespace {
constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kDegree = kPi / 180.0f;
constexpr int kCompressibilityDrag = 384;
constexpr int kMachFactor = 400;
constexpr int kZeroLiftAngle = 664;
constexpr int kLiftSlope = 668;
constexpr int kPropwashLift = 728;

constexpr float kStallMargin = 0.0488692f;           // 2.8 degrees
constexpr float kMarginPerCriticalAOA = 0.0122173f;  // 0.7 degrees
constexpr float kWarningAbove = 0.0925025f;          // 5.3 degrees
constexpr float kWarningBelow = 0.0785398f;          // 4.5 degrees
constexpr float kBlendBand = 0.0698132f;             // 4 degrees
}  // namespace

// Returns true while the flow is attached, forward or reversed, and false past the stall; cn and
// ca are written on each path. The stall angles of the step must be set first. buffeting and
// stallWarning must be cleared before the first wing, since a call for the second wing can only
// add to them.
bool PLN_PHYS::WingCoefficients(float a, float f, float d0, float& cn, float& ca) {
    float k = TypeFloat(kLiftSlope);
    if (engineKind != 2 && thrust > 0.0f)
        k += TypeFloat(kPropwashLift) * thrust;
    if (diveBrakesOut != 0 && TypeByte(PHYS_FIELD::kHasDiveBrakes) != 0)
        k *= 1.01f;
    // The callers pass a with the wing incidence added, so it is taken out here: cn and ca are
    // resolved along the body, not along the chord.
    const float ab = a - TypeFloat(PHYS_FIELD::kWingIncidence);
    const float s = std::sin(ab);
    const float c = std::cos(ab);
    const float zeroLift = TypeFloat(kZeroLiftAngle);
    const bool flying = flightState == 1 || flightState == 2;

    if (stallAngleNeg <= a && a <= stallAnglePos) {
        // Flap lift acts as a shift of the angle, so the lift is zero at a = zeroLift - f.
        const float cl = (a - zeroLift + f) * k;
        const float cd = d0 + inducedDragFactor * cl * cl;
        cn = s * cd + cl * std::fabs(c);
        // The lift leans forward with s, so ca can go negative, which is a forward pull.
        ca = (std::fabs(s) + 1.0f) * cd * std::fabs(c) - s * cl;
        // With criticalAOA at 1 the margin is 2.8 degrees, at 2 it is 3.5 degrees.
        const float margin =
            realisticModel != 0 ? kStallMargin : kStallMargin + (criticalAOA - 1.0f) * kMarginPerCriticalAOA;
        // A stall angle of 0 (no data) gives no buffet instead of 1 / 0.
        float r = -1.0f;
        // r rises from 0 at the edge of the margin to margin / stall angle at the stall. With a
        // stall at 14 degrees and a margin of 2.8, r ends at 0.2 and cn loses 8 percent. On the
        // negative side both factors are negative, so r is positive there too.
        if (a >= 0.0f && a >= stallAnglePos - margin)
            r = (a - stallAnglePos + margin) * FLIGHT::InverseOrZero(stallAnglePos);
        else if (a < 0.0f && a <= stallAngleNeg + margin)
            r = (a - stallAngleNeg - margin) * FLIGHT::InverseOrZero(stallAngleNeg);
        if (r >= 0.0f) {
            cn *= 1.0f - 0.4f * r;
            buffeting = flying ? 1 : 0;
        }
        // A warning raised by one wing stays when the other wing is computed.
        if (stallWarning == 0) {
            if (a - zeroLift >= 0.0f)
                stallWarning = a > stallAnglePos - kWarningAbove ? 1 : 0;
            else
                stallWarning = a < stallAngleNeg + kWarningBelow ? 1 : 0;
        }
        if (ca < 0.0f && realisticModel == 0) {
            const float A = std::fabs(a);
            if (level == 0) {
                if (A > 7.0f * kDegree)
                    ca *= 1.0f + FLIGHT::MinOf((A - 7.0f * kDegree) * 1.5f, 0.3f);
            } else if (A > 4.0f * kDegree && A <= 6.5f * kDegree) {
                // The factor is 1 at 4 degrees, sinks to 0.88 at 6.5 and is back at 1 at 8
                // degrees, so the pull has no jump at the joints.
                ca *= (6.5f * kDegree - A) * 2.7501974f + 0.88f;
            } else if (A >= 6.5f * kDegree && A < 8.0f * kDegree) {
                ca *= std::fabs(A - 6.5f * kDegree) * 4.5836624f + 0.88f;
            } else if (A > 8.0f * kDegree) {
                ca *= 1.0f + FLIGHT::MinOf((A - 8.0f * kDegree) * 0.5f, 0.15f);
            }
        }
        if (realisticModel != 0 && compressibility != 0) {
            cn *= 1.0f + 0.1f * effectiveMach;
            if (effectiveMach > 0.65f) {
                const float x = (effectiveMach - 0.65f) * TypeFloat(kMachFactor);
                cn *= 1.0f - x;
                ca += x * x * TypeFloat(kCompressibilityDrag) * cd * 0.6f;
            }
        }
        return true;
    }

    if ((a > 0.0f && a >= kPi - stallAnglePos) || (a <= 0.0f && a <= -kPi - stallAngleNeg)) {
        // Measures the angle from the trailing edge: with ab at 170 degrees ar is 10, at -170 it
        // is -10. The wing then works as in forward flow with 80 percent of the lift slope.
        const float ar = a > 0.0f ? kPi - ab : -kPi - ab;
        const float cl = (ar + f) * k * 0.8f;
        const float cd = d0 + inducedDragFactor * cl * cl;
        const float sr = std::sin(ar);
        cn = sr * cd + cl * std::fabs(c);
        ca = (std::fabs(s) + 1.0f) * cd * std::fabs(c) - sr * cl * 0.5f;
        return true;
    }

    if (flightState == 1 || (flightState == 2 && (stallTime < 3.0f || rotationRate < 0.75f)))
        buffeting = 1;
    // Brought back into -pi to pi, as the sign and quarter-turn tests below expect.
    float x = a - zeroLift + f;
    if (x > kPi)
        x -= 2.0f * kPi;
    else if (x < -kPi)
        x += 2.0f * kPi;
    const float sx = std::sin(x);
    const float spin = TypeFloat(PHYS_FIELD::kSpinFactor);
    float g, cs;
    // Near the stall the law is that of the stall angle passed: flaps can
    // carry x above zero past the negative stall angle, where the positive
    // law would give the wing its largest lift.
    bool positive = x > 0.0f;
    if (std::fabs(x) < 0.5f * kPi)
        positive = a > 0.0f;
    if (positive) {
        // g is the share of the stall-angle lift that is kept. With a spin factor of 1 it falls
        // from 0.95 near x = 0 to 0.4 at 90 degrees, where both forms meet.
        g = x <= 0.5f * kPi ? 0.95f - sx * spin * 0.55f : 0.9f - sx * spin * 0.5f;
        cs = (f + stallAnglePos) * k;
    } else {
        g = x >= -0.5f * kPi ? 0.85f + sx * spin * 0.55f : 0.8f + sx * spin * 0.5f;
        cs = (f + stallAngleNeg) * k;
    }
    const float cd = d0 + inducedDragFactor * cs * cs;
    // The sine term keeps some normal force near 90 degrees, where the cosine vanishes.
    cn = FLIGHT::MaxOf(std::fabs(c), 0.3f * std::fabs(sx)) * g * cs + s * cd;
    // Within 4 degrees past the stall h climbs from -1.5 to 0.5, so the forward pull fades out
    // instead of ending at once. Towards reversed flow it goes from 0.5 down to -0.5.
    float h = 0.5f;
    if (a > 0.0f && a <= stallAnglePos + kBlendBand)
        h = 0.5f - (stallAnglePos + kBlendBand - a) * 28.6478898f;
    else if (a < 0.0f && a >= stallAngleNeg - kBlendBand)
        h = (stallAngleNeg - kBlendBand - a) * 28.6478898f + 0.5f;
    else if (a > 0.0f && a >= kPi - stallAnglePos - kBlendBand)
        h = 0.5f - (a + stallAnglePos + kBlendBand - kPi) * 14.3239449f;
    else if (a < 0.0f && a <= kBlendBand - kPi - stallAngleNeg)
        h = 0.5f - (kBlendBand - kPi - stallAngleNeg - a) * 14.3239449f;
    ca = (s * h * cs + cd) * c * (1.3f - std::fabs(c));
    if (realisticModel == 0 && ca > 0.0f) {
        ca *= 0.8f;
        if (level == 0)
            ca *= 0.7f;
    }
    return false;
}

// The cockpit controller's gauge and control channels: the seventeen gauge
// needles scaled by their records, the clock's hands, the stick and the
// throttle levers.

#include <cmath>

#include "cockpit/cockpit_descr.h"
#include "cockpit/cockpit_draw_controller.h"
#include "planes/drawing/draw_nodes.h"
#include "scene/objects/scene_object.h"

namespace COCKPIT {
namespace {

constexpr float kTurn = 6.28318530718f;
constexpr float kQuarterPi = 0.7853981633974483f;
constexpr float kPi = 3.14159265358979f;
// One hour is a twelfth of a turn, one minute a sixtieth.
constexpr float kHourAngle = 0.5235987755982988f;
constexpr float kMinuteAngle = 0.10471975511965977f;

// The record of each gauge channel.
enum : int {
    // The values index the description's gauge records, so their order must match it. Both
    // airspeed records drive the same nodes at 200.
    kAirspeedMetric = 0,
    kAirspeedBritish = 1,
    kAltimeter = 2,
    kClimb = 3,
    kHeadingA = 4,
    kHeadingB = 5,
    kBank = 6,
    kPitch = 7,
    kSideslip = 8,
    kRotation = 9,
    kFlaps = 10,
    kFuelA = 11,
    kFuelB = 12,
    kPower = 13,
    kThrottle = 14,
    kTemperature = 15,
    kLoad = 16,
};

float Ratio(float content, float capacity) {
    return capacity != 0.0f ? content / capacity : 0.0f;
}

}  // namespace

// One value is shared by all controllers, so a newly attached cockpit starts its smoothing from
// whatever the last one left.
float& CBN_DRAW_CNTRL::SmoothedSideslip() {
    static float value = 0.0f;
    return value;
}

float& CBN_DRAW_CNTRL::SmoothedRotationRate() {
    static float value = 0.0f;
    return value;
}

// Maps a value linearly onto the dial. With low 0, high 100, offset 0 and angles 0 to 5, the value
// 40 gives 40 * 5 / 100 = 2 radians.
float CBN_DRAW_CNTRL::GaugeAngle(const COCKPIT_GAUGE_DESCR& g, float value) {
    if (g.clamp != 0) {
        const float top = g.high > 0.0f ? 1.3f * g.high : 0.8f * g.high;
        if (value > top)
            value = top;
    }
    // The lower limit holds even without the clamp flag. It leaves some play beyond the dial's
    // end: low -10 lets the value fall to -11.
    const float bottom = g.low > 0.0f ? 0.95f * g.low : 1.1f * g.low;
    if (value < bottom)
        value = bottom;
    const float range = g.high - g.low;
    float angle = range != 0.0f ? (value - g.valueOffset) * (g.angleB - g.angleA) / range : 0.0f;
    // Takes off one turn at most: 7.0 becomes about 0.717.
    if (angle > kTurn)
        angle -= kTurn;
    else if (angle < -kTurn)
        angle += kTurn;
    if (g.clamp != 0) {
        // angleA and angleB may run either way, so the direction tells which one is the upper
        // stop.
        const float high = g.direction > 0 ? g.angleB : g.angleA;
        const float low = g.direction > 0 ? g.angleA : g.angleB;
        if (angle > high)
            angle = high;
        if (angle < low)
            angle = low;
    }
    return angle;
}

// Solves GaugeAngle's linear step for the value and undoes neither its wrap nor its limits. A dial
// with no sweep reads as its offset.
float CBN_DRAW_CNTRL::GaugeReading(const COCKPIT_GAUGE_DESCR& g, float angle) {
    const float sweep = g.angleB - g.angleA;
    return sweep != 0.0f ? angle * (g.high - g.low) / sweep + g.valueOffset : g.valueOffset;
}

const CBN_DRAW_CNTRL::SHOWN_GAUGE& CBN_DRAW_CNTRL::ShownGauge(int id) const {
    static const SHOWN_GAUGE kNone;
    return id >= kFirstGauge && id <= kLastGauge ? shownGauges_[id - kFirstGauge] : kNone;
}

void CBN_DRAW_CNTRL::SetGauge(const NODES& nodes, const COCKPIT_GAUGE_DESCR& gauge, float value) {
    const float angle = GaugeAngle(gauge, value);
    const int axis = gauge.axis == 0 ? 0 : (gauge.axis == 1 ? 1 : 2);
    for (OBJECT* node : nodes) PLANES::SetNodeRotation(*node, axis, angle);
}

// A channel without nodes is skipped and keeps its earlier record, so callers may name needles the
// cockpit lacks.
void CBN_DRAW_CNTRL::Gauge(int id, int record, float value) {
    if (!Has(id))
        return;
    const COCKPIT_GAUGE_DESCR& gauge = header_->gauges[record];
    SetGauge(Nodes(id), gauge, value);
    if (id >= kFirstGauge && id <= kLastGauge)
        shownGauges_[id - kFirstGauge] = SHOWN_GAUGE{true, record, value, GaugeAngle(gauge, value)};
}

void CBN_DRAW_CNTRL::UpdateGauges(const CBN_DRAW_STATE& s) {
    if (Has(200)) {
        float v = s.forwardAirVelocity;
        if (v < 0.0f)
            v *= 0.5f;
        // The factor is about 1 at a density of 1.225 and about 0.71 at half that, so 100 m/s then
        // shows as roughly 71 m/s.
        if (s.indicatedAirspeed)
            v *= std::sqrt(s.airDensity * 0.8161473f);
        Gauge(200, s.metric ? kAirspeedMetric : kAirspeedBritish, s.metric ? v * 3.6f : v * 2.236936f);
    }
    if (Has(203) && Has(204)) {
        const int h = s.altitude;
        // All three needles share one record, each reading a tenth as fast as the one before. An
        // altitude of 12340 gives 340, then 1234 % 1000 = 234, and 123.4 for the third, which is
        // set only in non-metric units.
        Gauge(203, kAltimeter, static_cast<float>(h % 1000));
        Gauge(204, kAltimeter, static_cast<float>(static_cast<int>(std::lround(h * 0.1f)) % 1000));
        if (!s.metric)
            Gauge(205, kAltimeter, static_cast<float>(h) * 0.1f * 0.1f);
    }
    if (Has(206)) {
        float c = s.verticalSpeed * (s.metric ? 100.0f : 196.72131f);
        // Each frame moves the needle a tenth of the way: a jump from 0 to 500 shows 50, then 95.
        // The first frame takes the value whole, as there is no earlier one to blend with.
        if (!firstFrame_)
            c = 0.1f * c + 0.9f * climbRate_;
        climbRate_ = c;
        Gauge(206, kClimb, c);
    }
    Gauge(207, kHeadingA, s.heading);
    Gauge(208, kHeadingB, s.heading);
    Gauge(209, kBank, s.bank);
    Gauge(210, kPitch, s.pitch);
    if (Has(211)) {
        // Angles past a quarter turn are folded back, so 2.5 becomes about 0.64, and the result is
        // held within 45 degrees either side.
        float x = s.sideslip;
        if (x > kPi * 0.5f)
            x = kPi - x;
        else if (x < -kPi * 0.5f)
            x = -kPi - x;
        x = x > kQuarterPi ? kQuarterPi : (x < -kQuarterPi ? -kQuarterPi : x);
        const float m = s.flightState == 1 || s.flightState == 2 ? s.indicatedSpeed : s.horizontalSpeed;
        // Below 10 the deflection fades with speed, to half at 5, and it joins the full value
        // without a jump at 10.
        if (m < 10.0f)
            x = m * x * 0.1f;
        float& value = SmoothedSideslip();
        value = (value + x) * 0.5f;
        Gauge(211, kSideslip, value);
    }
    if (Has(212)) {
        float& value = SmoothedRotationRate();
        value = (s.yawRate * 3.0f + value) * 0.5f;
        // Here the stored average itself is scaled, so at low speed the reading dies away from
        // frame to frame.
        if (s.trueAirspeed < 10.0f)
            value = s.trueAirspeed * value * 0.1f;
        Gauge(212, kRotation, value);
    }
    Gauge(213, kFlaps, s.flapExtension);
    UpdateFuel(s);
    UpdateEngines(s);
    UpdateThrottleGauges(s, !firstFrame_);
    if (Has(246))
        Gauge(246, kLoad, s.load);
    UpdateClock(s);
}

void CBN_DRAW_CNTRL::UpdateFuel(const CBN_DRAW_STATE& s) {
    const float* t = s.tankContent;
    const float* c = s.tankCapacity;
    if (!Has(215)) {
        Gauge(214, kFuelA, s.fuelFraction);
        return;
    }
    switch (s.tankLayout) {
        case 0:
            Gauge(214, kFuelA, s.fuelFraction);
            // With one drop-tank slot or none the second needle is left where it stands.
            if (s.dropTankSlots > 1)
                Gauge(215, kFuelB, s.dropTankContent / static_cast<float>(s.dropTankSlots));
            return;
        case 1:
            Gauge(214, kFuelA, Ratio(t[2], c[2]));
            Gauge(215, kFuelB, Ratio(t[3], c[3]));
            return;
        case 2:
            Gauge(214, kFuelA, Ratio(t[0], c[0]));
            Gauge(215, kFuelB, Ratio(t[1], c[1]));
            return;
        case 3:
            // Contents and capacities are summed before dividing, so a large tank counts for more:
            // 50 of 100 with 30 of 300 gives 0.2, not the mean 0.3.
            Gauge(214, kFuelA, Ratio(t[2] + t[3], c[2] + c[3]));
            Gauge(215, kFuelB, Ratio(t[0] + t[1], c[0] + c[1]));
            return;
        default:
            Gauge(214, kFuelA, Ratio(t[0] + t[2], c[0] + c[2]));
            Gauge(215, kFuelB, Ratio(t[1] + t[3], c[1] + c[3]));
    }
}

void CBN_DRAW_CNTRL::UpdateEngines(const CBN_DRAW_STATE& s) {
    const int n = s.engineCount;
    const float* p = s.enginePower;
    // The needles present and the engine count together choose the layout: one needle shows the
    // mean, and four engines on two needles show the pairs 0 and 2, 1 and 3.
    if (!Has(217) || n < 2) {
        Gauge(216, kPower, s.meanEnginePower);
    } else if (Has(218) && n >= 3) {
        for (int k = 0; k < 3; ++k) Gauge(216 + k, kPower, p[k]);
        if (n >= 4)
            Gauge(219, kPower, p[3]);
    } else if (n == 4) {
        Gauge(216, kPower, (p[0] + p[2]) * 0.5f);
        Gauge(217, kPower, (p[1] + p[3]) * 0.5f);
    } else {
        Gauge(216, kPower, p[0]);
        Gauge(217, kPower, p[1]);
    }
    const float* t = s.engineTemperature;
    if (!Has(231) || n < 2) {
        static constexpr float kMeans[] = {0.0f, 1.0f, 0.5f, 0.3333333f, 0.25f};
        // The count indexes kMeans, which holds its reciprocals, so it must stay within 1 to 4.
        if (n >= 1 && n <= 4) {
            float sum = 0.0f;
            for (int k = 0; k < n; ++k) sum += t[k];
            Gauge(230, kTemperature, sum * kMeans[n]);
        }
    } else if (Has(232) && Has(233) && n == 4) {
        for (int k = 0; k < 4; ++k) Gauge(230 + k, kTemperature, t[k]);
    } else if (Has(232) && n == 3) {
        for (int k = 0; k < 3; ++k) Gauge(230 + k, kTemperature, t[k]);
    } else if (n == 4) {
        Gauge(230, kTemperature, (t[0] + t[2]) * 0.5f);
        Gauge(231, kTemperature, (t[1] + t[3]) * 0.5f);
    } else {
        Gauge(230, kTemperature, t[0]);
        Gauge(231, kTemperature, t[1]);
    }
}

void CBN_DRAW_CNTRL::UpdateThrottleGauges(const CBN_DRAW_STATE& s, bool filtered) {
    const int n = s.engineCount;
    float shown[CBN_DRAW_STATE::kEngines] = {};
    // A stopped engine, or one the plane lacks, counts as 0, also within the pair means below.
    for (int k = 0; k < CBN_DRAW_STATE::kEngines; ++k)
        shown[k] = k < n && s.engineRunning[k] ? s.smoothedThrottle[k] : 0.0f;
    int count = 2;
    if (!Has(221) || n < 2) {
        shown[0] = s.anyEngineRunning ? s.meanSmoothedThrottle : 0.0f;
        count = 1;
    } else if (Has(222) && Has(223) && n == 4) {
        count = 4;
    } else if (Has(222) && n == 3) {
        count = 3;
    } else if (n == 4) {
        const float a = (shown[0] + shown[2]) * 0.5f, b = (shown[1] + shown[3]) * 0.5f;
        shown[0] = a, shown[1] = b;
    }
    for (int k = 0; k < count; ++k) {
        // Closes 4 percent of the gap each frame: from 0 towards 1 it shows 0.04, then 0.0784. The
        // unfiltered first frame seeds the stored value.
        throttleShown_[k] = filtered ? 0.04f * shown[k] + 0.96f * throttleShown_[k] : shown[k];
        Gauge(220 + k, kThrottle, throttleShown_[k]);
    }
}

float CBN_DRAW_CNTRL::HourHandHours(int hour, int minute) {
    // 18:15 gives 18.25 and then 6.25, and 12:30 gives 0.5. Exactly 12 stays 12, which is a full
    // turn of the hand.
    float t = static_cast<float>(minute) * 0.016666666666666666f + static_cast<float>(hour);
    if (t > 24.0f)
        t -= 24.0f;
    else if (t > 12.0f)
        t -= 12.0f;
    return t;
}

void CBN_DRAW_CNTRL::UpdateClock(const CBN_DRAW_STATE& s) {
    Rotate(256, 1, HourHandHours(s.hour, s.minute) * kHourAngle);
    Rotate(255, 1, static_cast<float>(s.minute) * kMinuteAngle);
}

void CBN_DRAW_CNTRL::AnimateControls(const CBN_DRAW_STATE& s) {
    const float roll = header_->stickRoll, pitch = header_->stickPitch;
    // With nodes at 249 roll and pitch turn separate parts; without them the nodes at 247 must
    // take both.
    if (Has(249)) {
        if (s.aileron != prevAileron_)
            Rotate(249, 1, roll * s.aileron);
        if (Has(247) && s.elevator != prevElevator_)
            Rotate(247, 0, pitch * s.elevator);
    } else if (Has(247) && (s.aileron != prevAileron_ || s.elevator != prevElevator_)) {
        MATRIX4 x, y, stick;
        x.SetRotationX(pitch * s.elevator);
        y.SetRotationY(roll * s.aileron);
        MatrixMultiply(stick, x, y);
        for (OBJECT* node : Nodes(247)) {
            // The matrix is replaced outright, so both cached matrices are marked stale to keep
            // the old pose from being used.
            node->localMatrix = stick;
            node->worldCached = 0;
            node->inverseCached = 0;
        }
    }
    // This leaves the whole method, so the levers must remain its last step.
    if (s.meanThrottle == prevThrottle_)
        return;
    const float base = s.leverBase + 0.25f - header_->leverZero;
    for (int k = 0; k < CBN_DRAW_STATE::kEngines; ++k) {
        if (!Has(251 + k) || (k > 0 && engines_ <= k))
            continue;
        float t = s.engineThrottle[k];
        // Travel above 1 is doubled without a jump at 1: a throttle of 1.1 places the lever at
        // 1.2.
        if (t > 1.0f)
            t = 2.0f * t - 1.0f;
        Rotate(251 + k, 0, (base - t) * header_->leverFactor);
    }
}

}  // namespace COCKPIT

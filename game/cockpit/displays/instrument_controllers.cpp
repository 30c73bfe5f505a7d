/*
 * Turns the needles of the on-screen gauges to match the plane shown. AttachGaugeController picks
 * a controller by gauge kind; on Attach the controller looks up its needle objects by id and keeps
 * raw pointers to them. On each Process step it reads a fresh PRIBOR_VALUES through the one shared
 * source, converts it to angles and overwrites the needles' local matrices. Without a source or a
 * plane the step ends early and the needles keep their last position.
 */
#include "cockpit/displays/instrument_controllers.h"

#include <algorithm>
#include <cmath>

#include "cockpit/displays/on_screen_instruments.h"
#include "core/runtime/wakeup.h"
#include "scene/objects/scene_object.h"

namespace FS_PRIBORS {

namespace {

// Shared by all the controllers here and not owned: SetPriborSource has to replace or clear it
// before the source object goes away.
const PRIBOR_SOURCE* g_source = nullptr;

bool ReadShown(PRIBOR_VALUES& values) {
    return g_source != nullptr && g_source->ReadPriborValues(values);
}

// Null when the gauge has no object with the id; callers must test for it. The controllers hold
// the pointer from Attach on, so the needle has to outlive their steps.
OBJECT* FirstWithId(OBJECT& gauge, int id) {
    OBJECT::OBJECTS found;
    gauge.CollectById(id, found);
    return found.IsEmpty() ? nullptr : found[0];
}

// Two hands are required and the third is optional. Whether the third is hidden is settled at
// Attach from metric_, while the angles follow the units in the values read at each step.
class ALTITUDE_DRAW_CNTRL : public OBJECTCONTROLLERQ<ALTITUDE_DRAW_CNTRL> {
public:
    static constexpr const char kClassName[] = "FS_PRIBORS::ALTITUDE_DRAW_CNTRL";
    static constexpr const char kTypeName[] = "C_ALTITUDE_DRAW";

    explicit ALTITUDE_DRAW_CNTRL(bool metric = true) : metric_(metric) {}
    void Attach(OBJECT& gauge) override {
        hands_[0] = FirstWithId(gauge, 203), hands_[1] = FirstWithId(gauge, 204),
        hands_[2] = FirstWithId(gauge, 205);
        // The hiding is registered under this controller, and OnDetach withdraws it with the same
        // key, so the hand is not left hidden on this controller's account.
        if (metric_ && hands_[2] != nullptr)
            hands_[2]->SetHiddenBy(true, this);
    }
    void OnDetach(OBJECT&) override {
        if (hands_[2] != nullptr)
            hands_[2]->SetHiddenBy(false, this);
    }
    int Process(OBJECT&) override {
        // Returning 0 gives the controller up, since the hands are looked up in Attach and not
        // again; the 1 below keeps it while no plane is shown.
        if (hands_[0] == nullptr || hands_[1] == nullptr)
            return 0;
        PRIBOR_VALUES v;
        if (!ReadShown(v))
            return 1;
        const COCKPIT::ALTIMETER_HANDS hands = COCKPIT::AltimeterHands(v.altitude, v.metric);
        TurnAboutViewAxis(*hands_[0], hands.thousands);
        TurnAboutViewAxis(*hands_[1], hands.tenThousands);
        if (hands_[2] != nullptr && hands.third)
            TurnAboutViewAxis(*hands_[2], hands.hundredThousands);
        return 1;
    }

private:
    bool metric_;
    OBJECT* hands_[3] = {};
};

// One needle at an id turned by the values.
template <class T>
class NEEDLE_CNTRL : public OBJECTCONTROLLERQ<T> {
public:
    // T supplies kNeedleId and Angle, resolved at compile time through the cast in Process. Angle
    // is called once per step with a plane shown, so a T may keep state between calls.
    void Attach(OBJECT& gauge) override { needle_ = FirstWithId(gauge, T::kNeedleId); }
    int Process(OBJECT&) override {
        if (needle_ == nullptr)
            return 0;
        PRIBOR_VALUES v;
        if (!ReadShown(v))
            return 1;
        TurnAboutViewAxis(*needle_, static_cast<T*>(this)->Angle(v));
        return 1;
    }

private:
    OBJECT* needle_ = nullptr;
};

// The units are fixed by the template argument; the metric flag in the values is not consulted.
// The needle_ here is the needle's motion state, carried from step to step, and is separate from
// the base's object pointer of the same name.
template <bool kMetric>
class VARIOMETER_CNTRL : public NEEDLE_CNTRL<VARIOMETER_CNTRL<kMetric>> {
public:
    static constexpr const char* kClassName =
        kMetric ? "FS_PRIBORS::VAR_METER_DRAW_CNTRL" : "FS_PRIBORS::VAR_FEET_DRAW_CNTRL";
    static constexpr const char* kTypeName = kMetric ? "C_VAR_METER_DRAW" : "C_VAR_FEET_DRAW";
    static constexpr int kNeedleId = 206;
    float Angle(const PRIBOR_VALUES& v) { return needle_.Update(v.verticalSpeed, v.steps, kMetric); }

private:
    COCKPIT::VARIOMETER_NEEDLE needle_;
};

template <bool kMetric>
class SPEED_CNTRL : public NEEDLE_CNTRL<SPEED_CNTRL<kMetric>> {
public:
    static constexpr const char* kClassName =
        kMetric ? "FS_PRIBORS::SPEED_METER_DRAW_CNTRL" : "FS_PRIBORS::SPEED_FEET_DRAW_CNTRL";
    static constexpr const char* kTypeName = kMetric ? "C_SPEED_METER_DRAW" : "C_SPEED_FEET_DRAW";
    static constexpr int kNeedleId = 200;
    float Angle(const PRIBOR_VALUES& v) {
        return COCKPIT::AirspeedNeedle(v.forwardAirVelocity, v.airDensity, v.airspeedType, kMetric);
    }
};

class COMPAS_DRAW_CNTRL : public NEEDLE_CNTRL<COMPAS_DRAW_CNTRL> {
public:
    static constexpr const char kClassName[] = "FS_PRIBORS::COMPAS_DRAW_CNTRL";
    static constexpr const char kTypeName[] = "C_COMPAS_DRAW";
    static constexpr int kNeedleId = 207;
    // The turn is opposite to the heading: a heading of 0.5 radians turns the object by -0.5.
    float Angle(const PRIBOR_VALUES& v) { return -v.heading; }
};

// The three parts are independent, and a missing one is skipped. Unlike the other controllers,
// this one stays attached even when it finds none of them.
class HORIZONT_DRAW_CNTRL : public OBJECTCONTROLLERQ<HORIZONT_DRAW_CNTRL> {
public:
    static constexpr const char kClassName[] = "FS_PRIBORS::HORIZONT_DRAW_CNTRL";
    static constexpr const char kTypeName[] = "C_HORIZONT_DRAW";

    void Attach(OBJECT& gauge) override {
        bank_ = FirstWithId(gauge, 209), pitch_ = FirstWithId(gauge, 210), slip_ = FirstWithId(gauge, 211);
    }
    int Process(OBJECT&) override {
        PRIBOR_VALUES v;
        if (!ReadShown(v))
            return 1;
        if (bank_ != nullptr)
            TurnAboutViewAxis(*bank_, v.bank);
        if (pitch_ != nullptr)
            TurnAboutHorizontalAxis(*pitch_, v.pitch);
        if (slip_ != nullptr) {
            // The smoothing advances once per step, not by elapsed time, and holds its value while
            // no plane is shown.
            smoothedSlip_ = SmoothedSlip(smoothedSlip_, v);
            TurnAboutViewAxis(*slip_, smoothedSlip_);
        }
        return 1;
    }

private:
    OBJECT *bank_ = nullptr, *pitch_ = nullptr, *slip_ = nullptr;
    float smoothedSlip_ = 0.0f;
};

// Each instantiation of a template is a type with its own class name, so the metric and non-metric
// forms are registered separately.
WAKEUP<ALTITUDE_DRAW_CNTRL::TYPE_REGISTRATOR, 0> altitudeType;
WAKEUP<VARIOMETER_CNTRL<true>::TYPE_REGISTRATOR, 0> varMeterType;
WAKEUP<VARIOMETER_CNTRL<false>::TYPE_REGISTRATOR, 0> varFeetType;
WAKEUP<SPEED_CNTRL<true>::TYPE_REGISTRATOR, 0> speedMeterType;
WAKEUP<SPEED_CNTRL<false>::TYPE_REGISTRATOR, 0> speedFeetType;
WAKEUP<COMPAS_DRAW_CNTRL::TYPE_REGISTRATOR, 0> compassType;
WAKEUP<HORIZONT_DRAW_CNTRL::TYPE_REGISTRATOR, 0> horizonType;

}  // namespace

void SetPriborSource(const PRIBOR_SOURCE* source) {
    g_source = source;
}

// For kinds 1 and 2 the units choose the controller type, so changing them takes a different
// controller. Kinds 3 and 4 ignore metric, and an unknown kind attaches nothing.
void AttachGaugeController(OBJECT& gauge, int kind, bool metric) {
    switch (kind) {
        case 0:
            gauge.controllers.AddAttached(ALTITUDE_DRAW_CNTRL(metric), false, gauge);
            break;
        case 1:
            if (metric)
                gauge.controllers.AddAttached(VARIOMETER_CNTRL<true>(), false, gauge);
            else
                gauge.controllers.AddAttached(VARIOMETER_CNTRL<false>(), false, gauge);
            break;
        case 2:
            if (metric)
                gauge.controllers.AddAttached(SPEED_CNTRL<true>(), false, gauge);
            else
                gauge.controllers.AddAttached(SPEED_CNTRL<false>(), false, gauge);
            break;
        case 3:
            gauge.controllers.AddAttached(COMPAS_DRAW_CNTRL(), false, gauge);
            break;
        case 4:
            gauge.controllers.AddAttached(HORIZONT_DRAW_CNTRL(), false, gauge);
            break;
        default:
            break;
    }
}

// The angle is in radians and absolute: the matrix is rebuilt from identity, so turns do not add
// up and any offset in the old matrix is lost. The second axis stays fixed.
void TurnAboutViewAxis(OBJECT& needle, float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    MATRIX4 m = MATRIX4::Identity;
    m.m[0][0] = c, m.m[0][2] = -s;
    m.m[2][0] = s, m.m[2][2] = c;
    needle.SetLocalMatrix(m);
}

// As above, but the first axis stays fixed.
void TurnAboutHorizontalAxis(OBJECT& needle, float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    MATRIX4 m = MATRIX4::Identity;
    m.m[1][1] = c, m.m[1][2] = s;
    m.m[2][1] = -s, m.m[2][2] = c;
    needle.SetLocalMatrix(m);
}

float SmoothedSlip(float smoothed, const PRIBOR_VALUES& v) {
    constexpr float kHalfPi = 1.5707963267948966f, kPi = 3.141592653589793f;
    float b = v.sideslip;
    // Slip past a right angle is folded back, so flying backwards reads as the mirrored slip: 2.0
    // becomes about 1.14.
    if (b > kHalfPi)
        b = kPi - b;
    else if (b < -kHalfPi)
        b = -kPi - b;
    b = std::clamp(b, -0.7853982f, 0.7853982f);
    const float speed = v.motionState == 1 || v.motionState == 2 ? v.indicatedSpeed : v.horizontalSpeed;
    // Below 10 the slip fades in proportion to speed, reaching the full value at 10 without a
    // jump. At speed 5 a slip of 0.1 becomes 0.05.
    if (speed < 10.0f)
        b = b * speed * 0.1f;
    // The pointer swings against the slip at double size, up to 17 degrees. From rest, a slip of
    // 0.05 gives a target of -0.1 and a first step to -0.025; each further step removes a quarter
    // of the remaining difference.
    const float d = std::clamp(b * -2.0f, -0.296705961227417f, 0.296705961227417f);
    return smoothed * 0.75f + d * 0.25f;
}

}  // namespace FS_PRIBORS

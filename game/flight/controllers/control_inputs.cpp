// The control inputs: the filters a pilot's stick and pedal commands pass
// through (a pilot of limited strength, lag away from neutral, jammed and
// lost controls, the out-of-control deflections), the received samples of a
// replicated plane and their smoothing, and the stiffness of each control.

#include <cmath>
#include <limits>

#include "flight/model/fast_maths.h"
#include "flight/model/plane_physics.h"

namespace {

// Turns commands and received samples into the stored roll, pitch and yaw inputs. Commands reach
// FilterInput through the three Filter methods; it deals with jammed, lost and out-of-control axes
// first, then limits the command to the pilot's strength and lets the input lag behind it.
// Received samples go through PushSample into one ring per axis and their step numbers through
// PushSampleTime into another, and SmoothReplicatedInputs later steers the inputs from these.
// StickStiffness reads the same force constants but changes nothing.
constexpr int kTorqueDirection = 256;
constexpr int kTailKind = 323;

// These numbers index kAxes and the local pointer arrays of the methods below, which list roll,
// pitch and yaw in this order.
constexpr int kRoll = 0;
constexpr int kPitch = 1;
constexpr int kYaw = 2;

// The constants of one axis.
struct AXIS {
    // While this bit is set in stateFlags the axis stays frozen at its last input.
    std::uint32_t heldBit;
    // Key of the force gradient; times the dynamic pressure it gives the force for a full unit of
    // deflection.
    int gradientOffset;
    // Key of the force that a pilot at health 100 can hold.
    int limitOffset;
    // Least health counted for strength, so an exhausted pilot keeps some reach on this axis.
    float healthFloor;
};
constexpr AXIS kAxes[3] = {
    {PLN_STATE::kAileronsJammed, 804, 816, 1.0f},
    {PLN_STATE::kElevatorJammed, 800, 812, 1.0f},
    {PLN_STATE::kRudderJammed, 808, 820, 5.0f},
};

float Clamp(float x, float lo, float hi) {
    return x < lo ? lo : (x > hi ? hi : x);
}

// NaN or an infinite command is no command; beyond full travel is full travel.
float SanitiseCommand(float c) {
    if (std::isnan(c) || std::fabs(c) > std::numeric_limits<float>::max())
        return 0.0f;
    if (std::fabs(c) > 1.0f)
        return c > 0.0f ? 1.0f : -1.0f;
    return c;
}

// The factor by which compressibility narrows the pilot's reach above Mach 0.5.
float MachReach(float trueAirspeed) {
    // The speed as a fraction of 320. The factor starts at exactly 1 for 0.5, so nothing jumps
    // there; a speed of 256 gives 0.8 and a factor of 0.61.
    const float m = trueAirspeed * 0.003125f;
    return m > 0.5f ? 1.25f - m * m : 1.0f;
}

}  // namespace

// Reports a jam and nothing else; lost surfaces are judged in FilterInput.
bool PLN_PHYS::AxisHeld(int axis) const {
    return (stateFlags & kAxes[axis].heldBit) != 0;
}

float PLN_PHYS::OutOfControlInput(int axis) const {
    const float d = pendingSectionValues[0] + pendingSectionValues[1];
    float s;
    // The summed section values choose the side; when they nearly cancel, the type's torque
    // direction does, and failing that the positive side.
    if (std::fabs(d) < 0.01f) {
        const std::int32_t torque = TypeInt(kTorqueDirection);
        s = torque != 0 ? -static_cast<float>(torque) : 1.0f;
    } else {
        s = d < 0.0f ? 1.0f : -1.0f;
    }
    // A sum of 0.3 makes s = -1: roll -1, full positive pitch and yaw +1. With the realistic model
    // and a stall, roll becomes +0.5 instead, against the rest.
    if (axis == kRoll)
        return realisticModel != 0 && stall != 0 ? -0.5f * s : s;
    if (axis == kPitch)
        return 1.0f;
    return -s;
}

// Stores the new input of one axis and returns it. The early exits for a jam, a loss and lost
// control leave the stick force and lastCommandStep as they were.
float PLN_PHYS::FilterInput(int axis, float command, int commanded) {
    float* const inputs[3] = {&rollInput, &pitchInput, &yawInput};
    float* const neutrals[3] = {&rollNeutral, &pitchNeutral, &yawNeutral};
    float* const forces[3] = {&rollStickForce, &pitchStickForce, &yawStickForce};
    float& input = *inputs[axis];
    float& neutral = *neutrals[axis];
    // Tested first, so a jammed control stays put even if it is also lost or the plane is out of
    // control.
    if (AxisHeld(axis))
        return input;
    bool lost = false;
    if (axis == kRoll) {
        // One remaining aileron still gives roll control; both must be gone.
        lost = (stateFlags & (PLN_STATE::kAileron1Lost | PLN_STATE::kAileron2Lost)) ==
               (PLN_STATE::kAileron1Lost | PLN_STATE::kAileron2Lost);
    } else if (axis == kPitch) {
        lost = (stateFlags & PLN_STATE::kElevatorLost) != 0;
    } else {
        // Every fin of the layout gone leaves no rudder to move.
        const int tailKind = TypeByte(kTailKind);
        const std::uint32_t fins = tailKind == 1 ? PLN_LOST::kFinCentre
                                                 : (tailKind == 2 ? PLN_LOST::kFins & ~PLN_LOST::kFinCentre
                                                                  : (tailKind == 3 ? PLN_LOST::kFins : 0u));
        // The fins != 0 test is needed: for other tail kinds the mask is empty, and an empty mask
        // would always compare as fully lost.
        lost = (stateFlags & PLN_STATE::kRudderLost) != 0 || (fins != 0 && (lostPartsMask & fins) == fins);
    }
    if (lost) {
        input = 0.0f;
        return 0.0f;
    }
    if ((stateFlags & PLN_STATE::kOutOfControl) != 0) {
        // The neutral moves along with the input, so later limits and lag are measured from this
        // deflection until the neutral is changed.
        input = neutral = OutOfControlInput(axis);
        return input;
    }
    float c = SanitiseCommand(command);
    const float h = pilotHealth;
    const float g = TypeFloat(kAxes[axis].gradientOffset) * dynamicPressure;
    const float limit = TypeFloat(kAxes[axis].limitOffset);
    float lo = -1.0f, hi = 1.0f;
    // With almost no air force the full travel is open, which also avoids dividing by a vanishing
    // g.
    if (g > 0.1f) {
        // The reach to each side of neutral. Health 80, a limit of 200 and g = 400 give 0.4, so a
        // neutral of 0.1 allows -0.3 to 0.5.
        float u = FLIGHT::MaxOf(h, kAxes[axis].healthFloor) * limit / g * 0.01f;
        if (compressibility != 0)
            u *= MachReach(trueAirspeed);
        hi = FLIGHT::MinOf(neutral + u, 1.0f);
        lo = FLIGHT::MaxOf(neutral - u, -1.0f);
    }
    if (c > hi)
        c = hi;
    else if (c < lo)
        c = lo;
    const float d = input - neutral;
    const float e = c - input;
    // Lag applies just to movement further out on the side where the stick already is; the way
    // back to neutral is free of it.
    if (d * e > 0.0f && std::fabs(e) > 0.01f) {
        // A control without a force limit offers no resistance to lag against.
        const float ratio = limit > 0.0f ? e * g / limit : 0.0f;
        // a is the share of the way covered. For pitch at health 100, limit 200, g = 400 and
        // neutral 0, going from 0.2 to 0.4 makes the ratio 0.4 and a = 0.4, so c becomes 0.28.
        const float a = axis == kRoll ? Clamp(std::fabs(0.9f - 0.01f * h * ratio), 0.05f, 0.85f)
                                      : Clamp(std::fabs(0.8f - ratio) * 0.01f * h, 0.05f, 0.75f);
        c = (1.0f - a) * input + a * c;
    }
    float next = c;
    // Changes still larger than 0.05 are smoothed once more. Moving outwards keeps more of the old
    // input than returning. In the pitch example the realistic model keeps 0.4, and 0.28 ends as
    // 0.248.
    if (std::fabs(c - input) > 0.05f) {
        float keep = 0.2f;
        if (std::fabs(d) < std::fabs(c - neutral)) {
            if (axis == kRoll)
                keep = 0.6f;
            else if (axis == kPitch)
                keep = realisticModel != 0 ? 0.4f : (level == 0 ? 0.6f : 0.5f);
            else
                keep = level == 0 ? 0.5f : 0.4f;
        }
        next = keep * input + (1.0f - keep) * c;
    }
    *forces[axis] = g * (next - neutral);
    input = next;
    // Only commands on a locally simulated plane are stamped; automatic corrections pass zero to
    // stay out.
    if (simulatedLocally != 0 && commanded != 0)
        lastCommandStep = stepCount;
    return next;
}

float PLN_PHYS::FilterRollInput(float command, int commanded) {
    return FilterInput(kRoll, command, commanded);
}

float PLN_PHYS::FilterPitchInput(float command, int commanded) {
    return FilterInput(kPitch, command, commanded);
}

float PLN_PHYS::FilterYawInput(float command, int commanded) {
    return FilterInput(kYaw, command, commanded);
}

// Centres the input and trim of each axis that is not jammed, bypassing the filter, so neither
// strength nor lag applies. The neutrals stay as they are, and an out-of-control plane is left
// alone.
void PLN_PHYS::ResetUnheldInputs() {
    if ((stateFlags & PLN_STATE::kOutOfControl) != 0)
        return;
    if (!AxisHeld(kPitch))
        pitchInput = elevatorTrim = 0.0f;
    if (!AxisHeld(kRoll))
        rollInput = aileronTrim = 0.0f;
    if (!AxisHeld(kYaw))
        yawInput = rudderTrim = 0.0f;
    if (simulatedLocally != 0)
        lastCommandStep = stepCount;
}

void PLN_PHYS::PushSample(int axis, float value) {
    float* const inputs[3] = {&rollInput, &pitchInput, &yawInput};
    float* const neutrals[3] = {&rollNeutral, &pitchNeutral, &yawNeutral};
    float* const rings[3] = {rollSamples, pitchSamples, yawSamples};
    // A jammed axis takes no sample: its ring and its input both stay unchanged.
    if (AxisHeld(axis))
        return;
    if ((stateFlags & PLN_STATE::kOutOfControl) != 0) {
        *inputs[axis] = *neutrals[axis] = OutOfControlInput(axis);
        return;
    }
    // Received samples are sanitised like commands.
    const float v = SanitiseCommand(value);
    float* ring = rings[axis];
    // Index 0 is the oldest sample and the last index the newest; the oldest drops out.
    for (int i = 0; i + 1 < kSampleRing; ++i) ring[i] = ring[i + 1];
    ring[kSampleRing - 1] = v;
    *inputs[axis] = v;
}

void PLN_PHYS::PushRollSample(float value) {
    PushSample(kRoll, value);
}

void PLN_PHYS::PushPitchSample(float value) {
    PushSample(kPitch, value);
}

void PLN_PHYS::PushYawSample(float value) {
    PushSample(kYaw, value);
}

// Meant to go with one set of pushed samples, since SmoothReplicatedInputs reads sampleSteps and
// the value rings by the same index. A step number of zero marks an empty slot there.
void PLN_PHYS::PushSampleTime() {
    for (int i = 0; i + 1 < kSampleRing; ++i) sampleSteps[i] = sampleSteps[i + 1];
    sampleSteps[kSampleRing - 1] = stepCount;
}

void PLN_PHYS::SmoothReplicatedInputs() {
    if (simulatedLocally != 0)
        return;
    int n = 0, fresh = 0;
    std::uint32_t oldestAge = 0;
    // Counts from the newest slot back to the first empty one; fresh counts those at most 150
    // steps old.
    for (int i = kSampleRing - 1; i >= 0 && sampleSteps[i] != 0; --i) {
        const std::uint32_t age = stepCount - sampleSteps[i];
        ++n;
        if (age <= 150)
            ++fresh;
        oldestAge = age;
    }
    // The mean spacing: ages of 10, 20, 30 and 40 steps give 40 / 4 = 10. It is set before the
    // exits below, so it stays current even when no smoothing follows.
    sampleInterval = static_cast<std::int16_t>(n > 0 ? oldestAge / static_cast<std::uint32_t>(n) : 0);
    if (n < 4 || (stateFlags & PLN_STATE::kOutOfControl) != 0)
        return;
    if (fresh < 2) {
        // Stale samples: a plane in flight is held wings-level.
        if (flightState == 1) {
            if (!AxisHeld(kRoll))
                AutoRoll(0.0f);
            if (!AxisHeld(kPitch))
                AutoPitch();
            if (!AxisHeld(kYaw))
                AutoRudder();
        }
        return;
    }
    const int first = FLIGHT::MaxOf(kSampleRing - 1 - fresh, 0);
    // The time for which the newest sample may be extrapolated: the mean spacing, but no more than
    // 25 steps.
    const std::uint32_t window =
        FLIGHT::MinOf<std::uint32_t>(static_cast<std::uint32_t>(sampleInterval), 25u);
    const std::uint32_t ageNew = stepCount - sampleSteps[kSampleRing - 1];
    const float span = static_cast<float>(stepCount - sampleSteps[first]);
    if (flightState == 1) {
        float rate = FLIGHT::MaxOf(pilotHealth, 5.0f) * 0.01f;
        if (compressibility != 0)
            rate *= MachReach(trueAirspeed);
        for (const int axis : {kPitch, kRoll, kYaw}) {
            if (AxisHeld(axis))
                continue;
            float* const inputs[3] = {&rollInput, &pitchInput, &yawInput};
            const float neutrals[3] = {rollNeutral, pitchNeutral, yawNeutral};
            const float* const rings[3] = {rollSamples, pitchSamples, yawSamples};
            const float* ring = rings[axis];
            float& in = *inputs[axis];
            const float neutral = neutrals[axis];
            const float cur = ring[kSampleRing - 1];
            float sum = 0.0f, mx = ring[first], mn = ring[first];
            for (int i = first; i < kSampleRing; ++i) {
                sum += ring[i];
                mx = FLIGHT::MaxOf(mx, ring[i]);
                mn = FLIGHT::MinOf(mn, ring[i]);
            }
            const float avg = sum / static_cast<float>(kSampleRing - first);
            float est;
            if (ageNew < window) {
                // Carries the trend onwards: a newest value of 0.4, a mean of 0.3 and an age of 10
                // steps give 0.415, or 0.405 for yaw.
                est = cur + (cur - avg) * static_cast<float>(ageNew) * (axis == kYaw ? 0.005f : 0.015f);
            } else {
                const float floorT = axis == kPitch ? 0.4f : (axis == kRoll ? 0.25f : 0.15f);
                const float thr = FLIGHT::MaxOf(span * 0.002f, floorT);
                // Samples that swing widely or change sign are no guide once they are overdue, so
                // the estimate falls back towards neutral. With neutral 0, newest 0.4 and mean
                // 0.2, pitch and roll get 0.075.
                if (mx - mn > thr || mn * mx < 0.0f)
                    est = axis == kYaw ? neutral : (6.0f * neutral + cur + avg) / 8.0f;
                else
                    est = axis == kYaw ? (2.0f * avg + 2.0f * in + neutral) / 4.0f
                                       : (2.0f * in + neutral + cur + avg) / 4.0f;
            }
            if (axis != kYaw)
                est = Clamp(est, -1.0f, 1.0f);
            // The input creeps towards the estimate instead of jumping. A pitch gap of 0.3 closes
            // by 0.006 in one call, while a gap of 1 is capped at 0.004.
            const float d = in - est;
            if (axis == kPitch) {
                const float step = std::fabs(d) > 0.32f
                                       ? FLIGHT::Sign(d) * FLIGHT::MinOf(std::fabs(d) * 0.012f, 0.01f)
                                       : 0.05f * d;
                in -= 0.4f * step;
            } else if (axis == kRoll) {
                const float step = std::fabs(d) > 0.32f
                                       ? FLIGHT::Sign(d) * FLIGHT::MinOf(std::fabs(d) * 0.04f, 0.02f)
                                       : 0.05f * d;
                in -= 0.3f * step;
            } else {
                in -= 0.004f * d;
            }
            const float gq = TypeFloat(kAxes[axis].gradientOffset) * dynamicPressure;
            if (dynamicPressure > 0.1f && gq > 0.0f) {
                const float u =
                    TypeFloat(kAxes[axis].limitOffset) / gq * (axis == kPitch ? rate : pilotHealth);
                in = Clamp(in, FLIGHT::MaxOf(neutral - u, -1.0f), FLIGHT::MinOf(neutral + u, 1.0f));
            } else {
                in = Clamp(in, -1.0f, 1.0f);
            }
        }
        // Everything below is for a plane whose flightState is not 1.
        return;
    }
    // Not flying: the controls drift back to neutral and the brake bleeds off.
    if (!AxisHeld(kPitch))
        pitchInput += (pitchNeutral - pitchInput) * 0.008f;
    if (!AxisHeld(kRoll))
        rollInput += (rollNeutral - rollInput) * 0.02f;
    if (!AxisHeld(kYaw))
        yawInput += (yawNeutral - yawInput) * 0.002f;
    // Either of these two neighbouring bits stops the bleed, as does a nearly standing plane or a
    // pedal away from neutral.
    if ((stateFlags & (PLN_STATE::kGearLeg1Lost | (PLN_STATE::kGearLeg1Lost << 1))) == 0 &&
        wheelBrake > 0.0001f && groundSpeed > 1.0f && std::fabs(yawInput - yawNeutral) < 0.05f)
        wheelBrake -= 0.0001f;
}

// The ratio of the force on a control to the force its pilot can hold, kept between 0.25 and 4 in
// normal flow. A limit of 200 and g = 400 at low speed give (40 + 320) / 200 = 1.8.
float PLN_PHYS::StickStiffness(int axis) const {
    const float inputs[3] = {rollInput, pitchInput, yawInput};
    const float limit = TypeFloat(kAxes[axis].limitOffset);
    const float g = TypeFloat(kAxes[axis].gradientOffset) * dynamicPressure;
    const float m = trueAirspeed * 0.003125f;
    // Grows with speed from exactly 1 times the limit at m = 0.5, so the two cases meet without a
    // step.
    const float e = m > 0.5f ? limit * (m * m + 0.75f) : limit;
    // A control without a force limit has no reference to be stiff against.
    if (!(e > 0.0f))
        return 1.0f;
    float x, floor;
    // Air from behind: here the force follows the deflection, with 0.01 added so that a centred
    // control still has some.
    if (std::fabs(angleOfAttack) > 1.570796326795f) {
        x = (std::fabs(inputs[axis]) + 0.01f) * (g + limit) * 0.5f;
        if (flightState != 0)
            x *= 5.0f;
        floor = e * 0.125f;
    } else {
        // Returned without the limits below: 0.5 just after one unit of stall time, 3.5 at seven,
        // and approaching 4.
        if (stallTime > 1.0f)
            return 4.0f - 3.5f / stallTime;
        x = 0.2f * limit + 0.8f * g;
        floor = e * 0.25f;
    }
    x = FLIGHT::MinOf(FLIGHT::MaxOf(x, floor), 4.0f * e);
    return x / e;
}

float PLN_PHYS::GetRollStickStiffness() const {
    return StickStiffness(kRoll);
}

float PLN_PHYS::GetPitchStickStiffness() const {
    return StickStiffness(kPitch);
}

float PLN_PHYS::GetYawStickStiffness() const {
    return StickStiffness(kYaw);
}

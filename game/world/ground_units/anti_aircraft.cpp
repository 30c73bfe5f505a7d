/*
 * Works out how an anti-aircraft site shoots. The lookup functions turn a kind into its constant
 * records, and SHOT_SEQUENCE::Fire steps through a gun record's tracer and clip counts one shell
 * at a time. For flak, Start must run before the first Advance, Fired begins a wait and Advance
 * counts it down; the countdown then feeds FlakLead, whose result is relative to the gun's pivot.
 * The counters live in the two class objects, while the other functions depend only on their
 * arguments and the constant tables.
 */
#include "world/ground_units/anti_aircraft.h"

#include <algorithm>
#include <cmath>

namespace AA {
namespace {

// Filled by position, so the values must stay in the field order of GUN_RECORD; the entry for kind
// k sits at index k - 1.
constexpr GUN_RECORD kGunRecords[3] = {
    {0.00142857f,
     {0.0010472f, 0.00174533f, 0.97437f, 0.224951f, -0.34202f, 0.939693f, 0.0f, -2.0f, 0.0f, -2.0f},
     1.0f,
     500.0f,
     {4.0f, 15.0f, 70.0f},
     50,
     {0.005f, 50.0f},
     5,
     1,
     {2.0f, 700.0f},
     0.0f,
     {0.0079f, 1800.0f},
     3,
     8.5f,
     0.4f,
     1.2f,
     60,
     2000,
     "PLANES\\WPN\\FIRE\\FIRE2.O6",
     20},
    {0.00117647f,
     {0.000610865f, 0.000785398f, 0.866025f, 0.5f, 0.0f, 1.0f, 0.0f, -2.0f, 0.0f, -2.0f},
     20.0f,
     850.0f,
     {8.0f, 5.0f, 80.0f},
     100,
     {0.00142857f, 200.0f},
     3,
     1,
     {8.0f, 850.0f},
     0.0f,
     {0.013f, 1800.0f},
     1,
     2.0f,
     0.4f,
     1.5f,
     40,
     2000,
     "PLANES\\WPN\\FIRE\\FIRE3.O6",
     23},
    {0.001f,
     {0.000436332f, 0.000610865f, 0.965926f, 0.258819f, 0.0f, 1.0f, 0.0f, -2.0f, 0.0f, -2.0f},
     500.0f,
     7250.0f,
     {70.0f, 10.0f, 100.0f},
     1000,
     {0.000208333f, 1000.0f},
     4,
     131,
     {70.0f, 1000.0f},
     0.0f,
     {0.076f, 1600.0f},
     1,
     2.5f,
     0.0f,
     8.0f,
     25,
     2000,
     "PLANES\\WPN\\FIRE\\FIRE4.O6",
     24},
};

constexpr GUNNER_RECORD kGunnerRecords[3] = {
    {350.0f,
     250.0f,
     -10.0f,
     550.0f,
     {0.0f, 0.0f, 20.0f},
     {2000, 3500, 3000, 3000, 3000, 2500, 2500},
     {5000, 3500, 3000, 3000, 3000, 2500, 1000},
     {5000, 3500, 3000, 3000, 3000, 2500, 1000}},
    {1100.0f,
     1200.0f,
     10.0f,
     900.0f,
     {0.0f, 0.0f, 100.0f},
     {2000, 3500, 3000, 3000, 3000, 2500, 2500},
     {5000, 3500, 3000, 3000, 3000, 2500, 1000},
     {5000, 3500, 3000, 3000, 3000, 2500, 1000}},
    {4000.0f,
     5500.0f,
     500.0f,
     1200.0f,
     {0.0f, 0.0f, 500.0f},
     {2000, 4000, 3000, 3000, 3000, 2500, 2500},
     {5000, 4000, 3000, 3000, 3000, 2500, 1000},
     {5000, 4000, 3000, 3000, 3000, 2500, 1000}},
};

constexpr std::int32_t kFlakBaseMs[kFlakLevels] = {4500, 4000, 3500, 3000, 2500, 2000, 1500, 1200};
// Multiplied in again after each wait, so the waits shrink geometrically from the base value of
// the same level.
constexpr float kFlakShrink[kFlakLevels] = {0.75f, 0.65f, 0.55f, 0.5f, 0.45f, 0.4f, 0.3f, 0.3f};

bool KindValid(int kind) {
    return kind >= kFirstKind && kind <= kFlakKind;
}

int FlakLevel(int level) {
    return std::clamp(level, 0, kFlakLevels - 1);
}

float Length(const VECTOR3& v) {
    return std::sqrt(v.VectorLengthSquared());
}

}  // namespace

// Kinds 1 to 3 map to indices 0 to 2; 0 or 4 gives null, so callers must test the result.
const GUN_RECORD* GunRecord(int kind) {
    return KindValid(kind) ? &kGunRecords[kind - kFirstKind] : nullptr;
}

const GUNNER_RECORD* GunnerRecord(int kind) {
    return KindValid(kind) ? &kGunnerRecords[kind - kFirstKind] : nullptr;
}

std::int32_t TimingAt(const std::int32_t (&table)[kTimingLevels], int level) {
    return table[std::clamp(level, 0, kTimingLevels - 1)];
}

std::int32_t SidePauseMs(std::uint32_t ringOutput) {
    // Bits 8 to 17 of the output give 0 to 1023, so the pause lies between 500 and 1523 ms.
    return 500 + static_cast<std::int32_t>((ringOutput >> 8) & 1023u);
}

SHOT SHOT_SEQUENCE::Fire(float fuseTime) {
    SHOT shot;
    // For kind 1 (add 0.4, maximum 1.2) a fuse time of 0.5 gives 0.9, while 1.0 would give 1.4 and
    // is cut to 1.2.
    shot.fuse = std::min(fuseTime + record_->fuseAdd, record_->fuseMax);
    shot.shellVariant = record_->shellVariant;
    // With an interval of 3 the third, sixth and ninth shells are tracers; an interval of 0 or
    // less counts as 1 and makes every shell one.
    if (++shots_ >= static_cast<std::uint32_t>(std::max(record_->tracerInterval, 1))) {
        shots_ = 0;
        shot.tracer = true;
        shot.shellVariant += 4;
    }
    // The count is raised before the comparison, so a clip of 60 asks for its pause with the 61st
    // shell, which is still fired.
    if (++clip_ > static_cast<std::uint32_t>(std::max(record_->clip, 0))) {
        clip_ = 0;
        shot.pauseMs = record_->clipPauseMs;
    }
    return shot;
}

std::int32_t FLAK_SALVO_TIMER::BaseIntervalMs(int level) {
    return kFlakBaseMs[FlakLevel(level)];
}

float FLAK_SALVO_TIMER::ShrinkFactor(int level) {
    return kFlakShrink[FlakLevel(level)];
}

void FLAK_SALVO_TIMER::Start(int level) {
    level_ = FlakLevel(level);
    waiting_ = false;
    countdown_ = static_cast<std::uint32_t>(BaseIntervalMs(level_));
    factor_ = ShrinkFactor(level_);
    salvos_ = 0;
}

// False means either that no wait was running or that it has just ended. A wait that reaches
// exactly 0 still answers true and ends on the next step with time in it; time beyond the end is
// not carried over.
bool FLAK_SALVO_TIMER::Advance(std::uint32_t elapsedMs) {
    if (!waiting_)
        return false;
    if (countdown_ >= elapsedMs) {
        countdown_ -= elapsedMs;
        return true;
    }
    waiting_ = false;
    ++salvos_;
    // The interval is rounded as a float32 product, then truncated.
    const float next = static_cast<float>(BaseIntervalMs(level_)) * factor_;
    countdown_ = static_cast<std::uint32_t>(next);
    factor_ *= ShrinkFactor(level_);
    // At level 0 the waits are 4500, 3375, 2531, 1898 and 1423 ms; the end of the fifth raises
    // salvos_ to 5, above 4, and the next wait is 4500 again.
    if (salvos_ > level_ + 4) {
        salvos_ = 0;
        countdown_ = static_cast<std::uint32_t>(BaseIntervalMs(level_));
        factor_ = ShrinkFactor(level_);
    }
    return false;
}

VECTOR3 FlakLead(const VECTOR3& targetPosition, const VECTOR3& targetVelocity, const VECTOR3& pivot,
                 std::uint32_t countdownMs, float flightTimePerUnit) {
    VECTOR3 v;
    // The velocity is taken 5 percent high, and the countdown below is turned into seconds with
    // slightly less than 0.001.
    VectorScaled(v, targetVelocity, 1.05f);
    VECTOR3 d0;
    VectorDifference(d0, targetPosition, pivot);
    VECTOR3 step;
    VectorScaled(step, v, static_cast<float>(countdownMs) * 0.000975f);
    d0.VectorAdd(step);
    VECTOR3 d1;
    VectorScaled(step, v, Length(d0) * flightTimePerUnit);
    VectorSum(d1, d0, step);
    VECTOR3 d2;
    // The second estimate starts again from d0 and replaces the first: only the flight time is
    // refined, from the distance to d1. At 0.001 seconds per unit a distance of 2000 gives 2
    // seconds of target movement.
    VectorScaled(step, v, Length(d1) * flightTimePerUnit);
    VectorSum(d2, d0, step);
    return d2;
}

bool FlakCanEngage(const VECTOR3& p) {
    // Comparing squares saves the root and the arctangent: at a horizontal distance of 100 the
    // height must be at least about 63.2.
    return !(0.4f * (p.x * p.x + p.y * p.y) > p.z * p.z);
}

VECTOR3 GunForward(float turnSin, float turnCos, float elevationSin, float elevationCos) {
    return {turnSin * elevationCos, turnCos * elevationCos, elevationSin};
}

VECTOR3 GunUp(float turnSin, float turnCos, float elevationSin, float elevationCos) {
    return {-turnSin * elevationSin, -turnCos * elevationSin, elevationCos};
}

AIM_FRAME AimFrame(const VECTOR3& forward, const VECTOR3& up, const VECTOR3& pivot) {
    AIM_FRAME frame{};
    VECTOR3 side;
    VectorCross(side, forward, up);
    VectorNormalizeTo(frame.x, side);
    VectorNormalizeTo(frame.z, up);
    // Built from the two unit rows, y is the forward direction made square to up. Forward and up
    // must not be parallel, or their cross product has no direction to normalise.
    VectorCross(frame.y, frame.z, frame.x);
    frame.origin = pivot;
    return frame;
}

}  // namespace AA

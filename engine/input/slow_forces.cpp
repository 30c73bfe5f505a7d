// The slow forces: a standing force in X and Y moved along piecewise-linear
// paths, sent to the device as ramp effects (devices that play them well) or
// as constant forces with an envelope.

#include <algorithm>
#include <cmath>

#include "input/device.h"
#include "input/force_feedback_state.h"
#include "platform/devices/haptics.h"

namespace PERIPHERALS {

namespace {

// Keeps the current force (x_, y_) as a value that changes by the sum of all active slopes, and
// sends the device one effect update per axis when that course changes. AddRamp adds a slope with
// an end time; AddImpulse chains ramps through a series of points. Step moves the value on, lets
// PassBreakpoints retire finished slopes and start the next impulse sections, then sends each
// marked axis as a line from now to the next breakpoint. Create comes first and fixes the effect
// form in ramp_, which decides what has to be sent again and how SendAxis encodes it.
constexpr std::uint32_t kAxisSamplePeriod = 10000;
constexpr double kRampStretch = 1.04;     // a ramp runs a little past its breakpoint
constexpr double kShortestSend = 0.01;    // seconds
constexpr double kImpulseSettle = 0.1;    // zero ramp after an impulse, seconds
constexpr double kStopImpulseTime = 0.1;  // seconds

// Zero is opposite to nothing, so a ramp that ends exactly at zero is not split.
bool OppositeSigns(double a, double b) {
    return (a > 0 && b < 0) || (a < 0 && b > 0);
}

// Half of kNeverTime is the limit because callers also pass times with now already subtracted.
bool Forever(double seconds) {
    return seconds >= kNeverTime / 2;
}

}  // namespace

// Needs an owner with a haptic device. May return a negative handle, which SendAxis skips.
int SLOW_FORCES::CreateAxisEffect(int axis) {
    platform::HAPTIC_DEVICE& haptic = *owner_->haptic;
    platform::HAPTIC_EFFECT effect;
    effect.duration = platform::kHapticInfinite;
    effect.samplePeriod = kAxisSamplePeriod;
    effect.gain = platform::kHapticFullForce;
    if (ramp_) {
        effect.kind = platform::HAPTIC_KIND::RAMP;
        effect.polar = true;
        const int made = haptic.CreateEffect(effect);
        if (made >= 0)
            return made;
        // From here on the whole object works in constant form: AddRamp, PassBreakpoints and
        // SendAxis all look at this flag.
        ramp_ = false;
    }
    effect.kind = platform::HAPTIC_KIND::CONSTANT;
    effect.polar = false;
    effect.axisCount = 1;
    effect.axes[0] = axis;
    effect.hasEnvelope = true;
    return haptic.CreateEffect(effect);
}

// Resets every member without releasing effects, so Release must come before a second Create.
// Without a haptic device the force is still computed, but SendAxis sends nothing.
void SLOW_FORCES::Create(DEVICE& device, double now) {
    *this = SLOW_FORCES();
    owner_ = &device;
    ramp_ = device.rampEffect != 0;
    twin_ = device.twinAxis != 0;
    lastStep_ = now;
    if (!device.haptic)
        return;
    effects_[0] = CreateAxisEffect(0);
    effects_[1] = CreateAxisEffect(1);
}

void SLOW_FORCES::Release() {
    for (int& effect : effects_) {
        if (owner_ && owner_->haptic && effect >= 0)
            owner_->haptic->ReleaseEffect(effect);
        effect = -1;
    }
    ends_.clear();
    impulses_.clear();
    owner_ = nullptr;
}

// dx and dy are changes relative to the current force, not targets. Ramps overlap by adding their
// slopes: 0.4 over 0.2 seconds adds a slope of 2 until now + 0.2, when PassBreakpoints subtracts
// it again. splittingX is set while a zero crossing in X is being split, to keep that split from
// starting over.
void SLOW_FORCES::AddRamp(double dx, double dy, double duration, double now, bool splittingX) {
    if (duration <= 0)
        duration = kMinimumForceDuration;
    // A result this close to zero is made exactly zero, so small remainders do not stay on as a
    // force.
    if (std::fabs(x_ + dx) < kForceEpsilon)
        dx = -x_;
    if (!splittingX && std::fabs(dx) > kForceEpsilon && std::fabs(x_) > kForceEpsilon &&
        OppositeSigns(x_, x_ + dx)) {
        // Cross zero in two ramps: to 0, then on.
        const double d1 = duration * std::fabs(x_) / std::fabs(dx);
        // Both points are offsets from the start of the whole ramp. With x_ = 0.5, dx = -1 and
        // duration 1, d1 is 0.5: the first point is -0.5 and the second -1, so the second section
        // moves by the remaining -0.5. Y advances in proportion to the time.
        const FORCE_POINT points[2] = {{-x_, dy * d1 / duration, d1}, {dx, dy, duration - d1}};
        AddImpulse(points, 2, 0, now, true);
        return;
    }
    if (std::fabs(y_ + dy) < kForceEpsilon)
        dy = -y_;
    if (std::fabs(dy) > kForceEpsilon && std::fabs(y_) > kForceEpsilon && OppositeSigns(y_, y_ + dy)) {
        const double d2 = duration * std::fabs(y_) / std::fabs(dy);
        const FORCE_POINT points[2] = {{dx * d2 / duration, -y_, d2}, {dx, dy, duration - d2}};
        AddImpulse(points, 2, 0, now, splittingX);
        return;
    }
    const double partX = dx / duration;
    const double partY = dy / duration;
    slopeX_ += partX;
    slopeY_ += partY;
    ends_.push_back({partX, partY, now + duration});
    nextBreakpoint_ = std::min(nextBreakpoint_, now + duration);
    // In ramp form a standing force is marked too, because the new breakpoint changes how long its
    // effect must run. A constant effect goes on by itself, so only an axis with a new slope is
    // marked.
    if (ramp_) {
        sendX_ = sendX_ || std::fabs(x_) > kForceEpsilon || partX != 0;
        sendY_ = sendY_ || std::fabs(y_) > kForceEpsilon || partY != 0;
    } else {
        sendX_ = sendX_ || partX != 0;
        sendY_ = sendY_ || partY != 0;
    }
}

// The points are offsets from the force at the start, with durations that follow one another. The
// first section starts at once; the rest wait in impulses_ with absolute times. Durations 0.2 and
// 0.3 from now = 1 become the times 1.2 and 1.5.
void SLOW_FORCES::AddImpulse(const FORCE_POINT* points, int count, int id, double now, bool splittingX) {
    if (count <= 0)
        return;
    AddRamp(points[0].x, points[0].y, points[0].duration, now, splittingX);
    if (count == 1)
        return;
    IMPULSE impulse{id, {}, 0};
    double time = now;
    for (int i = 0; i < count; ++i) {
        time += std::max(points[i].duration, kMinimumForceDuration);
        impulse.points.push_back({points[i].x, points[i].y, time});
    }
    impulses_.push_back(std::move(impulse));
}

void SLOW_FORCES::StopImpulse(int id, double now) {
    // Taken out first: the ramps below may start impulses of their own.
    std::list<IMPULSE> stopped;
    for (auto it = impulses_.begin(); it != impulses_.end();) {
        // Taken before the splice, which moves the node into the other list; stepping on from it
        // afterwards would leave impulses_.
        auto next = std::next(it);
        if (it->id == id)
            stopped.splice(stopped.end(), impulses_, it);
        it = next;
    }
    for (const IMPULSE& impulse : stopped) {
        if (impulse.cursor + 1 < impulse.points.size()) {
            const IMPULSE_POINT& point = impulse.points[impulse.cursor];
            AddRamp(-point.x, -point.y, kStopImpulseTime, now);
        }
    }
}

void SLOW_FORCES::Reset(double x, double y, double duration, double now) {
    ends_.clear();
    impulses_.clear();
    // The slopes must go together with ends_: without its entry there, a slope would never be
    // taken back and the force would run on.
    slopeX_ = slopeY_ = 0;
    nextBreakpoint_ = kNeverTime;
    MarkBothAxes();
    if (duration != 0) {
        AddRamp(-x_, -y_, duration, now);
    } else {
        x_ = x;
        y_ = y;
    }
}

// Looks at the slope ends only; a pending impulse point needs no entry of its own, since the ramp
// towards it ends at that time. With no slopes the result is kNeverTime, which Step treats as a
// held force.
double SLOW_FORCES::NextBreakpoint() const {
    double next = kNeverTime;
    for (const SLOPE_END& end : ends_) next = std::min(next, end.endTime);
    return next;
}

// The impulse's cursor point has been reached: ramp on to the next point
// (passing at once the points whose time has also gone).
void SLOW_FORCES::AdvanceImpulse(IMPULSE& impulse, double now) {
    std::vector<IMPULSE_POINT>& points = impulse.points;
    ++impulse.cursor;
    while (impulse.cursor + 1 < points.size() && points[impulse.cursor].time <= now) {
        const IMPULSE_POINT& from = points[impulse.cursor - 1];
        const IMPULSE_POINT& to = points[impulse.cursor];
        AddRamp(to.x - from.x, to.y - from.y, to.time - from.time, now);
        ++impulse.cursor;
    }
    const IMPULSE_POINT& from = points[impulse.cursor - 1];
    const IMPULSE_POINT& to = points[impulse.cursor];
    // The time is counted from now rather than from the previous point, so a late step still
    // arrives on schedule: for a point due at 1.5 and now = 1.1 the ramp takes 0.4. If the point
    // is already past, AddRamp replaces the negative duration with its minimum.
    AddRamp(to.x - from.x, to.y - from.y, to.time - now, now);
}

void SLOW_FORCES::PassBreakpoints(double now) {
    while (nextBreakpoint_ <= now) {
        // Slopes are retired before the impulses move on, because AddRamp tests the corrected x_
        // and y_ for zero crossings. A slope of 0.5 that ended at 1.0 and is seen at 1.1 has added
        // 0.05 too much.
        for (auto it = ends_.begin(); it != ends_.end();) {
            if (it->endTime > now) {
                ++it;
                continue;
            }
            // The value ran on past the end with this slope part: take it back.
            x_ -= it->slopeX * (now - it->endTime);
            y_ -= it->slopeY * (now - it->endTime);
            slopeX_ -= it->slopeX;
            slopeY_ -= it->slopeY;
            it = ends_.erase(it);
        }
        // AdvanceImpulse can append to impulses_ through a split in AddRamp; the container is a
        // list, so the iterator stays valid.
        for (auto it = impulses_.begin(); it != impulses_.end();) {
            if (it->points[it->cursor].time > now) {
                ++it;
                continue;
            }
            if (it->cursor + 1 < it->points.size()) {
                AdvanceImpulse(*it, now);
                ++it;
                continue;
            }
            it = impulses_.erase(it);
            if (!ramp_)
                AddRamp(0, 0, kImpulseSettle, now);
        }
        // Recomputed from scratch, since AddRamp can only lower the value; with the passed time
        // left in it the loop would not end.
        nextBreakpoint_ = NextBreakpoint();
        if (ends_.empty()) {
            // No slope is left: drop the rounding left over from the parts.
            slopeX_ = slopeY_ = 0;
        }
        MarkForRampForm();
    }
}

// A ramp effect ends with its duration, so a held force is sent again.
void SLOW_FORCES::MarkForRampForm() {
    if (!ramp_)
        return;
    sendX_ = sendX_ || std::fabs(x_) > kForceEpsilon || slopeX_ != 0;
    sendY_ = sendY_ || std::fabs(y_) > kForceEpsilon || slopeY_ != 0;
}

void SLOW_FORCES::Step(double now) {
    const double elapsed = now - lastStep_;
    lastStep_ = now;
    // Moves over the full elapsed time, past any slope end in between; PassBreakpoints corrects
    // the excess.
    x_ += slopeX_ * elapsed;
    y_ += slopeY_ * elapsed;
    PassBreakpoints(now);
    const double time = nextBreakpoint_ - now;
    const bool held = Forever(nextBreakpoint_);
    if (sendX_) {
        SendAxis(0, x_, held ? x_ : x_ + slopeX_ * time, time);
        sendX_ = false;
        // With twin_ set, one step sends one axis at most. sendY_ stays set and Y goes out in a
        // later step.
        if (twin_)
            return;
    }
    if (sendY_) {
        SendAxis(1, y_, held ? y_ : y_ + slopeY_ * time, time);
        sendY_ = false;
    }
}

void SLOW_FORCES::SendAxis(int axis, double from, double to, double time) {
    const int effect = effects_[axis];
    if (effect < 0 || !owner_ || !owner_->haptic)
        return;
    // Only the sent values are limited. x_ and y_ may exceed 1 while ramps overlap, so that taking
    // a slope back later still gives the right sum.
    from = std::clamp(from, -1.0, 1.0);
    to = std::clamp(to, -1.0, 1.0);
    platform::HAPTIC_EFFECT parameters;
    double gain = DeviceGain(*owner_);
    if (ramp_) {
        const int start = DeviceForce(-from * gain);
        const int end = DeviceForce(-to * gain);
        parameters.kind = platform::HAPTIC_KIND::RAMP;
        parameters.polar = true;
        // The levels are sent without sign, so the direction carries it, and one direction has to
        // serve both ends; the split at zero in AddRamp keeps a single ramp on one side. The sum
        // gives the right sign even when one end is zero.
        const bool negative = start + end < 0;
        parameters.direction[0] = axis == 0 ? (negative ? 27000 : 9000) : (negative ? 18000 : 0);
        parameters.rampStart = std::abs(start);
        parameters.rampEnd = std::abs(end);
        // The extra length bridges the gap until the following step sends the next section: 0.5
        // seconds are sent as 0.52.
        parameters.duration = Forever(time) ? platform::kHapticInfinite
                                            : Microseconds(std::max(time * kRampStretch, kShortestSend));
        owner_->haptic->SetEffect(effect, parameters,
                                  platform::HAPTIC_CHANGE_START | platform::HAPTIC_CHANGE_TYPE_SPECIFIC |
                                      platform::HAPTIC_CHANGE_DIRECTION | platform::HAPTIC_CHANGE_DURATION);
        return;
    }
    gain *= axis == 0 ? owner_->xForceFactor : owner_->yForceFactor;
    parameters.kind = platform::HAPTIC_KIND::CONSTANT;
    parameters.axisCount = 1;
    parameters.axes[0] = axis;
    parameters.hasEnvelope = true;
    // The attack runs from the old level to the constant magnitude within the section's time,
    // which draws the slope; afterwards the magnitude holds.
    parameters.envelope.attackLevel = static_cast<std::uint32_t>(std::abs(DeviceForce(from * gain)));
    parameters.envelope.attackTime = Microseconds(std::max(time, kShortestSend));
    parameters.envelope.fadeLevel = static_cast<std::uint32_t>(std::abs(DeviceForce(to * gain)));
    parameters.envelope.fadeTime = 0;
    int magnitude = DeviceForce(-to * gain);
    // A fall to zero would lose the sign that the attack level needs, so the smallest negative
    // magnitude keeps it.
    if (magnitude == 0 && -from * gain * platform::kHapticFullForce < 0)
        magnitude = -1;
    // The sign follows the larger end: from 0.6 to -0.2 the magnitude comes out positive and is
    // turned negative, to match the force at the start.
    if (std::fabs(to) < std::fabs(from) && OppositeSigns(from, to))
        magnitude = -magnitude;
    parameters.constantMagnitude = magnitude;
    owner_->haptic->SetEffect(effect, parameters,
                              platform::HAPTIC_CHANGE_START | platform::HAPTIC_CHANGE_TYPE_SPECIFIC |
                                  platform::HAPTIC_CHANGE_ENVELOPE | platform::HAPTIC_CHANGE_DIRECTION);
}

}  // namespace PERIPHERALS

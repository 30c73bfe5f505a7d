/*
 * Turns g-load, health and oxygen into the pilot's effects, and key rates into new deflections,
 * brake and throttle. The caller puts device deflections into the state first; SteerControls then
 * weakens them by the authority from PilotEffects and adds the key steps. Deflections are
 * absolute, but returning and weakening work on their distance from the trim. Nothing is kept here
 * between calls: what lasts is in the caller's CONTROL_STATE.
 */
#include "mission/player/player_controls.h"

#include <algorithm>
#include <cmath>

namespace MISSION_LOOP {

namespace {

constexpr float kKeyRateFloor = 0.00001f;
constexpr float kPedalRest = 0.02f;
constexpr float kDeflectionSnap = 0.00002f;

struct THRESHOLDS {
    float lo;
    float hi;
};

// Scales the g thresholds towards zero, so that a hurt pilot suffers at smaller loads. At health
// 40 the factor is 0.9, 0.85 or 0.8, depending on the tolerance.
float HealthFactor(float health, const G_TOLERANCE& t) {
    if (health >= 90.0f)
        return 1.0f;
    const float k = t.secondFlag ? 0.004f : (t.firstWord == 0 ? 0.002f : 0.003f);
    return 1.0f - (90.0f - health) * k;
}

float Sign(float v) {
    return v > 0.0f ? 1.0f : (v < 0.0f ? -1.0f : 0.0f);
}

float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

// Gives the step to add to an axis, where k is the key rate and d the distance from the trim.
// Without a key it pulls back to the trim, with a key pushing outward it moves gently, and with a
// key against the deflection it moves faster.
float KeySteer(int axis, float k, float d, const CONTROL_STATE& state, const CONTROL_FRAME& frame) {
    const float r = state.returnRate[static_cast<std::size_t>(axis)];
    const float s = frame.sensitivity;
    const bool stickAxis = axis != kRudder;
    // Where an axis does not return by itself, outward key steps are five times smaller.
    const float divisor = frame.returnMode == 1 || (stickAxis && frame.returnMode == 2) ? 1.0f : 5.0f;
    if (k == 0.0f) {
        if (!frame.idle[static_cast<std::size_t>(axis)])
            return 0.0f;
        const bool returns = stickAxis ? frame.returnMode != 0 : frame.returnMode == 1;
        // At low speed the axis stays where it was left, unless its trim is beyond 0.25.
        if (!returns || !(frame.fast || std::fabs(state.trim[static_cast<std::size_t>(axis)]) > 0.25f))
            return 0.0f;
        // The aileron returns twice as fast as the others: with d 0.4 and rate 0.5 the step is
        // -0.2, against -0.1 for the elevator. The limit to the distance itself keeps a high rate
        // from swinging past the trim.
        const float pull = axis == kAileron ? r * std::fabs(d) : r * std::fabs(d) * 0.5f;
        return -Sign(d) * std::max(0.00001f, std::min(std::fabs(d), pull));
    }
    if (k * d >= -0.000001f) {
        // Reduced authority can shrink a rate to almost nothing; without this test it would still
        // get the smallest step of 0.001.
        if (std::fabs(k) <= 0.000001f)
            return 0.0f;
        return Sign(k) * std::max(0.001f, std::fabs(k) * s / (r * divisor));
    }
    // Reversing skips the divisor and adds a tenth of the return pull. With k -0.1, d 0.5,
    // sensitivity 1 and rate 1 the step is -0.15.
    return Sign(k) * std::max(0.001f, std::fabs(k) * s) +
           0.1f * Sign(-d) * std::max(0.001f, std::min(std::fabs(d), r * std::fabs(d)));
}

}  // namespace

PILOT_EFFECTS PilotEffects(float g, float health, const G_TOLERANCE& tolerance, bool blackoutOn,
                           bool redoutOn, float oxygenFade, bool pilotKilled) {
    PILOT_EFFECTS out;
    float a = 1.0f;
    const float base = (100.0f - health) * 0.005f;
    const float factor = HealthFactor(health, tolerance);
    const bool soft = tolerance.firstWord == 0;
    if (blackoutOn) {
        // The effect begins at lo and is full at hi. At full health with first word 0, 7.75 g
        // gives (7.75 - 5.5) / 3 = 0.75 and an authority of 0.6. Up to half blackout the authority
        // is untouched, and the formula starts from 1 there, so there is no jump.
        THRESHOLDS t = soft ? THRESHOLDS{5.5f, 8.5f} : THRESHOLDS{5.0f, 7.5f};
        if (tolerance.kind10) {
            t.lo += 0.3f;
            t.hi += 0.8f;
        }
        t.lo *= factor;
        t.hi *= factor;
        if (g > t.lo) {
            out.blackout = Clamp01((std::min(g, t.hi) - t.lo) / (t.hi - t.lo));
            if (out.blackout > 0.5f)
                a = std::max(0.08f, 1.8f - 1.6f * out.blackout);
        }
    }
    out.redout = Clamp01(base);
    if (redoutOn) {
        // The blackout's mirror for negative g, with hi below lo. Lost health adds to the redout
        // shown but not to the level that lowers the authority, and it shows even with this option
        // off.
        THRESHOLDS t = soft ? THRESHOLDS{-3.4f, -6.3f} : THRESHOLDS{-3.0f, -5.5f};
        if (tolerance.kind10) {
            t.lo -= 0.1f;
            t.hi -= 0.4f;
        }
        t.lo *= factor;
        t.hi *= factor;
        if (g < t.lo) {
            const float level = Clamp01((t.lo - std::max(g, t.hi)) / (t.lo - t.hi));
            out.redout = Clamp01(base + level);
            if (level > 0.5f)
                a = std::max(0.05f, 1.8f - 1.6f * level);
        }
    }
    if (pilotKilled) {
        a = 0.0f;
        out.controlsLost = true;
    } else {
        // Running out of oxygen takes at most 95 percent of the authority; only the pilot's death
        // takes it all.
        a *= 1.0f - 0.95f * Clamp01(oxygenFade);
    }
    if (a <= 0.0f) {
        a = 0.0f;
        out.controlsLost = true;
    }
    if (a < 0.0001f)
        out.controlsLost = true;
    out.authority = std::min(a, 1.0f);
    return out;
}

// Both branches give 0.65 at authority 0.3, so the factor has no step there.
float IdleAuthorityFactor(float authority) {
    return authority <= 0.3f ? authority * 2.16667f : (authority + 1.0f) / 2.0f;
}

bool RudderPedalValue(float raw, float& value) {
    if (std::fabs(raw) < kPedalRest)
        return false;
    // Squared with its sign kept, for finer control near the middle: -0.5 becomes -0.25.
    value = std::fabs(raw) * raw;
    return true;
}

float DeviceDeflection(float old, float trim, float value) {
    // Each side of the trim is stretched to its own end, so full device travel reaches -1 or 1.
    // With trim 0.2, value 0.5 and old 0 the target is 0.6 and the result 0.3; a held device
    // halves the gap on each call.
    const float s = value > 0.0f ? 1.0f : -1.0f;
    return (old + trim + std::fabs(s - trim) * value) / 2.0f;
}

float SnapDeflection(float deflection) {
    const float d = std::clamp(deflection, -1.0f, 1.0f);
    return std::fabs(d) < kDeflectionSnap ? 0.0f : d;
}

int SelectedEngineIndex(int selection, int engines) {
    // This branch has no range check and relies on SteerControls dropping selections above 2 for
    // two engines. The tables' entry 0 is only padding.
    if (engines == 2)
        return selection - 1;
    static constexpr int kThree[] = {0, 1, 0, 2};
    static constexpr int kFour[] = {0, 2, 0, 1, 3};
    if (engines == 3)
        return selection >= 1 && selection <= 3 ? kThree[selection] : 0;
    return selection >= 1 && selection <= 4 ? kFour[selection] : 0;
}

bool SteerControls(CONTROL_STATE& state, const CONTROL_FRAME& frame) {
    std::array<float, kKeyRates> k = state.keyRates;
    for (int i = 0; i < kBrakeRate; ++i)
        if (std::fabs(k[static_cast<std::size_t>(i)]) < kKeyRateFloor)
            k[static_cast<std::size_t>(i)] = 0.0f;
    // Only a positive brake rate counts; releasing is done by the decay further down.
    if (k[kBrakeRate] < kKeyRateFloor)
        k[kBrakeRate] = 0.0f;
    // Cleared before steering, which works on the copy, so the next frame's keys add up from zero.
    state.keyRates = {};

    std::array<bool, 3> idle = frame.idle;
    bool keyboard = frame.keyboardMode;
    const float a = frame.effects.authority;
    if (frame.effects.controlsLost) {
        // Lost controls jump to the trim and override the devices too. The brake and throttle
        // rates are left working.
        state.deflection = state.trim;
        k[kAileronRate] = k[kElevatorRate] = k[kRudderRate] = 0.0f;
        idle = {true, true, true};
        keyboard = true;
    } else if (a < 1.0f) {
        // With authority 0.6 the factor is 0.8: a deflection of 0.5 over trim 0.1 becomes 0.42 on
        // an idle axis and 0.34 on a steered one.
        const float f = IdleAuthorityFactor(a);
        for (std::size_t i = 0; i < 3; ++i)
            state.deflection[i] = state.trim[i] + (state.deflection[i] - state.trim[i]) * (idle[i] ? f : a);
        k[kAileronRate] *= f;
        k[kElevatorRate] *= f;
        k[kRudderRate] *= f;
    }

    CONTROL_FRAME steering = frame;
    steering.idle = idle;
    for (const int axis :
         {static_cast<int>(kElevator), static_cast<int>(kAileron), static_cast<int>(kRudder)}) {
        const auto i = static_cast<std::size_t>(axis);
        const float rate = k[i];  // the key rates share the axes' order
        state.deflection[i] = SnapDeflection(
            state.deflection[i] + KeySteer(axis, rate, state.deflection[i] - state.trim[i], state, steering));
    }

    const float s = frame.sensitivity;
    // The parking brake is full after ten calls at most. A released brake loses a quarter each
    // time, 0.8 to 0.6, and the smallest step of 0.001 lets it reach 0.
    if (state.parkingBrake)
        state.brake += 0.1f;
    else if (k[kBrakeRate] == 0.0f)
        state.brake -= std::max(0.001f, state.brake * 0.25f);
    else
        state.brake += 2.0f * s * k[kBrakeRate];
    state.brake = Clamp01(state.brake);

    const float kt = k[kThrottleRate];
    const float t = kt != 0.0f ? Sign(kt) * std::max(0.001f, std::fabs(kt) * s * 0.5f) : 0.0f;
    // This must come before the index is worked out, since two engines have no index for
    // selections 3 and 4.
    if (frame.engines <= 1 || (frame.engines == 2 && state.selectedEngine > 2))
        state.selectedEngine = 0;
    if (state.selectedEngine != 0 && t != 0.0f) {
        const int index = SelectedEngineIndex(state.selectedEngine, frame.engines);
        // The step starts from the engine's own throttle, as the stored one may belong to another
        // engine or have been reset to 0.
        const float now = frame.engineThrottleAt ? frame.engineThrottleAt(index) : state.engineThrottle;
        state.engineThrottle = Clamp01(now + t);
        if (frame.setEngineThrottleAt)
            frame.setEngineThrottleAt(index, state.engineThrottle);
    } else {
        // Key steps stop at the ends, 0.98 plus 0.05 giving 1, but a throttle already beyond an
        // end is not pulled back.
        if (t > 0.0f)
            state.throttle = state.throttle + t > 1.0f ? std::max(state.throttle, 1.0f) : state.throttle + t;
        else if (t < 0.0f)
            state.throttle = state.throttle + t < 0.0f ? std::min(state.throttle, 0.0f) : state.throttle + t;
        state.engineThrottle = 0.0f;
    }

    bool anyKey = false;
    for (const float rate : k) anyKey = anyKey || rate != 0.0f;
    return anyKey || !keyboard;
}

}  // namespace MISSION_LOOP

// The conversion of effects from the engine's units into SDL's: levels,
// saturations, times, directions and the kind SDL plays, one table each.

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <utility>

#include "platform/devices/haptics_sdl_effect.h"

namespace {

using platform::HAPTIC_EFFECT;
using platform::HAPTIC_KIND;
using platform::sdl::ToSdlEffect;

// Sets the kind alone and leaves the other fields at their defaults, so each test fills in just
// the values it checks.
HAPTIC_EFFECT Effect(HAPTIC_KIND kind) {
    HAPTIC_EFFECT effect;
    effect.kind = kind;
    return effect;
}

TEST(HapticSdlEffect, EachKindPlaysAsItsSdlType) {
    const struct {
        HAPTIC_KIND kind;
        Uint16 type;
    } cases[] = {
        {HAPTIC_KIND::SPRING, SDL_HAPTIC_SPRING},
        {HAPTIC_KIND::CONSTANT, SDL_HAPTIC_CONSTANT},
        {HAPTIC_KIND::RAMP, SDL_HAPTIC_RAMP},
        {HAPTIC_KIND::SINE, SDL_HAPTIC_SINE},
        {HAPTIC_KIND::SQUARE, SDL_HAPTIC_SINE},  // SDL2 has no square wave
        {HAPTIC_KIND::SAWTOOTH_UP, SDL_HAPTIC_SAWTOOTHUP},
        {HAPTIC_KIND::SAWTOOTH_DOWN, SDL_HAPTIC_SAWTOOTHDOWN},
        {HAPTIC_KIND::TRIANGLE, SDL_HAPTIC_TRIANGLE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        EXPECT_EQ(ToSdlEffect(Effect(c.kind)).type, c.type);
    }
}

TEST(HapticSdlEffect, ForcesScaleToSdlLevelsAndClampAtFullForce) {
    // Full force is 10000 and maps to 32767, with fractions cut toward zero: 5000 gives 16383.5
    // and becomes 16383, 1 gives 3.2767 and becomes 3. INT_MAX and INT_MIN show that the clamp
    // must not be spoiled by an overflow in the scaling. The negative limit is -32767, not -32768.
    const struct {
        int force;
        Sint16 level;
    } cases[] = {
        {0, 0},         {10000, 32767},   {-10000, -32767}, {5000, 16383},     {1, 3},
        {20000, 32767}, {-20000, -32767}, {INT_MAX, 32767}, {INT_MIN, -32767},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.force);
        HAPTIC_EFFECT constant = Effect(HAPTIC_KIND::CONSTANT);
        constant.constantMagnitude = c.force;
        EXPECT_EQ(ToSdlEffect(constant).constant.level, c.level);

        HAPTIC_EFFECT ramp = Effect(HAPTIC_KIND::RAMP);
        ramp.rampStart = c.force;
        ramp.rampEnd = c.force;
        const SDL_HapticEffect sdl = ToSdlEffect(ramp);
        EXPECT_EQ(sdl.ramp.start, c.level);
        EXPECT_EQ(sdl.ramp.end, c.level);
    }
}

TEST(HapticSdlEffect, PeriodicMagnitudePhaseAndPeriod) {
    // Periods go from microseconds to whole milliseconds, so 20000 becomes 20 and 999 becomes 0.
    // The phase 40500 wraps at 36000 to 4500. The largest magnitude has to be treated as unsigned,
    // since read as signed it would be -1 and not clamp to full force.
    const struct {
        std::uint32_t magnitude, phase, period;  // engine units
        Sint16 sdlMagnitude;
        Uint16 sdlPhase, sdlPeriod;
    } cases[] = {
        {10000, 0, 20000, 32767, 0, 20},
        {2500, 9000, 1000, 8191, 9000, 1},
        {20000, 36000 + 4500, 999, 32767, 4500, 0},  // magnitude clamps, phase wraps, sub-millisecond period
        {0xFFFFFFFFu, 35999, 100000000, 32767, 35999, 65535},  // period caps at SDL's longest
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.magnitude);
        HAPTIC_EFFECT sine = Effect(HAPTIC_KIND::SINE);
        sine.periodicMagnitude = c.magnitude;
        sine.periodicPhase = c.phase;
        sine.period = c.period;
        // The offset is signed and cut toward zero like the forces: -2500 scales to -8191.75 and
        // gives -8191, not -8192.
        sine.periodicOffset = -2500;
        const SDL_HapticEffect sdl = ToSdlEffect(sine);
        EXPECT_EQ(sdl.periodic.magnitude, c.sdlMagnitude);
        EXPECT_EQ(sdl.periodic.phase, c.sdlPhase);
        EXPECT_EQ(sdl.periodic.period, c.sdlPeriod);
        EXPECT_EQ(sdl.periodic.offset, -8191);
    }
}

TEST(HapticSdlEffect, DurationsAndEnvelopeTimesInMilliseconds) {
    // The effect's length has 32 bits and keeps 100000 milliseconds, while the same time in the
    // envelope stops at 65535. The infinite duration has to be recognised before the division by
    // 1000, because no 32-bit value divided that way reaches SDL's infinity.
    const struct {
        std::uint32_t microseconds;
        Uint32 length;
        Uint16 envelopeTime;
    } cases[] = {
        {0, 0, 0},
        {999, 0, 0},
        {1500000, 1500, 1500},
        {100000000, 100000, 65535},  // the envelope's times are 16-bit
        {platform::kHapticInfinite, SDL_HAPTIC_INFINITY, 65535},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.microseconds);
        HAPTIC_EFFECT effect = Effect(HAPTIC_KIND::CONSTANT);
        effect.duration = c.microseconds;
        effect.envelope.attackTime = c.microseconds;
        effect.envelope.fadeTime = c.microseconds;
        const SDL_HapticEffect sdl = ToSdlEffect(effect);
        EXPECT_EQ(sdl.constant.length, c.length);
        EXPECT_EQ(sdl.constant.attack_length, c.envelopeTime);
        EXPECT_EQ(sdl.constant.fade_length, c.envelopeTime);
    }
}

// SDL_HapticEffect is a union, so the levels must be read through the member that belongs to the
// kind. The default branch serves the periodic kinds; a spring must not be passed, as SDL's
// condition effect has no envelope.
std::pair<Uint16, Uint16> EnvelopeLevels(const SDL_HapticEffect& sdl, HAPTIC_KIND kind) {
    switch (kind) {
        case HAPTIC_KIND::CONSTANT:
            return {sdl.constant.attack_level, sdl.constant.fade_level};
        case HAPTIC_KIND::RAMP:
            return {sdl.ramp.attack_level, sdl.ramp.fade_level};
        default:
            return {sdl.periodic.attack_level, sdl.periodic.fade_level};
    }
}

TEST(HapticSdlEffect, EnvelopeLevelsAreHalfScaleSaturations) {
    const struct {
        std::uint32_t level;
        // Envelope levels end at 32767 even though the field is an unsigned 16-bit one, unlike the
        // spring saturations below, which reach 65535.
        Uint16 sdl;
    } cases[] = {{0, 0}, {5000, 16383}, {10000, 32767}, {0xFFFFFFFFu, 32767}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        // One kind for each union member that has an envelope: constant, ramp and periodic.
        for (HAPTIC_KIND kind : {HAPTIC_KIND::CONSTANT, HAPTIC_KIND::RAMP, HAPTIC_KIND::TRIANGLE}) {
            HAPTIC_EFFECT effect = Effect(kind);
            effect.envelope.attackLevel = c.level;
            effect.envelope.fadeLevel = c.level;
            const SDL_HapticEffect sdl = ToSdlEffect(effect);
            const auto [attack, fade] = EnvelopeLevels(sdl, kind);
            EXPECT_EQ(attack, c.sdl);
            EXPECT_EQ(fade, c.sdl);
        }
    }
}

TEST(HapticSdlEffect, Directions) {
    const struct {
        const char* name;
        bool polar;
        int axisCount;
        int axis;
        int direction[2];
        Uint8 type;
        Sint32 dir[2];
    } cases[] = {
        {"polar angle", true, 2, 0, {9000, 77}, SDL_HAPTIC_POLAR, {9000, 0}},
        {"cartesian pair", false, 2, 0, {3, -4}, SDL_HAPTIC_CARTESIAN, {3, -4}},
        {"one axis: X", false, 1, 0, {5, 5}, SDL_HAPTIC_CARTESIAN, {1, 0}},
        {"one axis: Y", false, 1, 1, {5, 5}, SDL_HAPTIC_CARTESIAN, {0, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HAPTIC_EFFECT effect = Effect(HAPTIC_KIND::SAWTOOTH_UP);
        effect.polar = c.polar;
        effect.axisCount = c.axisCount;
        effect.axes[0] = c.axis;
        effect.direction[0] = c.direction[0];
        effect.direction[1] = c.direction[1];
        // Read through the periodic member because the effect is a sawtooth.
        const SDL_HapticDirection direction = ToSdlEffect(effect).periodic.direction;
        EXPECT_EQ(direction.type, c.type);
        EXPECT_EQ(direction.dir[0], c.dir[0]);
        EXPECT_EQ(direction.dir[1], c.dir[1]);
    }
}

TEST(HapticSdlEffect, SpringConditionsPerAxis) {
    HAPTIC_EFFECT spring = Effect(HAPTIC_KIND::SPRING);
    spring.duration = 250000;
    // The values are, in order, the centre, the right and left coefficients, the right and left
    // saturations and the dead band. Centre and coefficients are signed and scale to 32767;
    // saturations and dead band are unsigned and scale to 65535, so 5000 gives 16383 as a
    // coefficient but 32767 as a saturation.
    spring.conditions[0] = {-10000, 5000, 10000, 10000, 5000, 5000};
    spring.conditions[1] = {20000, -20000, 0, 20000, 0, -5};  // clamped, capped, negative dead band
    const SDL_HapticCondition sdl = ToSdlEffect(spring).condition;
    // The duration of 250000 microseconds becomes 250 milliseconds.
    EXPECT_EQ(sdl.length, 250u);
    EXPECT_EQ(sdl.center[0], -32767);
    EXPECT_EQ(sdl.right_coeff[0], 16383);
    EXPECT_EQ(sdl.left_coeff[0], 32767);
    EXPECT_EQ(sdl.right_sat[0], 65535);
    EXPECT_EQ(sdl.left_sat[0], 32767);
    EXPECT_EQ(sdl.deadband[0], 32767);
    // The second axis takes values beyond both limits: 20000 and -20000 stop at full scale with
    // their signs kept, and the dead band of -5 becomes 0, where a plain unsigned conversion would
    // make it large.
    EXPECT_EQ(sdl.center[1], 32767);
    EXPECT_EQ(sdl.right_coeff[1], -32767);
    EXPECT_EQ(sdl.left_coeff[1], 0);
    EXPECT_EQ(sdl.right_sat[1], 65535);
    EXPECT_EQ(sdl.left_sat[1], 0);
    EXPECT_EQ(sdl.deadband[1], 0);
}

}  // namespace

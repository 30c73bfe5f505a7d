/*
 * Converts one effect from the engine's units to SDL's haptic structure. The kind picks both SDL's
 * type constant and the union member to fill, and the two choices must agree, since SDL reads the
 * member that the type names. Direction and length are worked out once and copied into whichever
 * member is used. The small helpers scale and limit the values so that they fit SDL's 16-bit
 * fields.
 */
#include "platform/devices/haptics_sdl_effect.h"

#include <algorithm>

namespace platform::sdl {

namespace {

constexpr double kSdlFullLevel = 32767.0;

// Scales a signed force and drops the fraction: 5000 gives 16383. The clamp comes before the cast,
// so forces beyond full strength stay at the limit instead of wrapping to the other sign.
Sint16 Level(int force) {
    return static_cast<Sint16>(
        std::clamp(force * kSdlFullLevel / kHapticFullForce, -kSdlFullLevel, kSdlFullLevel));
}

Uint16 Saturation(std::uint32_t force) {
    return static_cast<Uint16>(std::min<double>(force * 65535.0 / kHapticFullForce, 65535.0));
}

Uint32 Milliseconds(std::uint32_t microseconds) {
    // Infinity needs its own case, as plain division would turn it into 4294967 ms, about 72
    // minutes.
    return microseconds == kHapticInfinite ? SDL_HAPTIC_INFINITY : microseconds / 1000;
}

// For fields of 16 bits: 70 seconds is cut to 65535 ms rather than wrapping to 4464.
Uint16 ShortMilliseconds(std::uint32_t microseconds) {
    return static_cast<Uint16>(std::min<std::uint32_t>(microseconds / 1000, 65535));
}

Uint16 SdlType(HAPTIC_KIND kind) {
    switch (PlayedKind(kind)) {
        case HAPTIC_KIND::SPRING:
            return SDL_HAPTIC_SPRING;
        case HAPTIC_KIND::CONSTANT:
            return SDL_HAPTIC_CONSTANT;
        case HAPTIC_KIND::RAMP:
            return SDL_HAPTIC_RAMP;
        case HAPTIC_KIND::SAWTOOTH_UP:
            return SDL_HAPTIC_SAWTOOTHUP;
        case HAPTIC_KIND::SAWTOOTH_DOWN:
            return SDL_HAPTIC_SAWTOOTHDOWN;
        case HAPTIC_KIND::TRIANGLE:
            return SDL_HAPTIC_TRIANGLE;
        default:
            return SDL_HAPTIC_SINE;
    }
}

SDL_HapticDirection Direction(const HAPTIC_EFFECT& effect) {
    SDL_HapticDirection direction{};
    if (effect.polar) {
        direction.type = SDL_HAPTIC_POLAR;
        direction.dir[0] = effect.direction[0];
        return direction;
    }
    direction.type = SDL_HAPTIC_CARTESIAN;
    if (effect.axisCount == 1) {
        // With one axis the stored direction is ignored, and a unit component points along the
        // driven axis.
        direction.dir[effect.axes[0] == 1 ? 1 : 0] = 1;
    } else {
        direction.dir[0] = effect.direction[0];
        direction.dir[1] = effect.direction[1];
    }
    return direction;
}

template <class SDL_PART>
void FillEnvelope(SDL_PART& part, const HAPTIC_ENVELOPE& envelope) {
    part.attack_length = ShortMilliseconds(envelope.attackTime);
    // Envelope levels share the 0-32767 scale of effect levels, so the saturation scale is halved:
    // 10000 gives 65535, then 32767.
    part.attack_level = Saturation(envelope.attackLevel) / 2;
    part.fade_length = ShortMilliseconds(envelope.fadeTime);
    part.fade_level = Saturation(envelope.fadeLevel) / 2;
}

}  // namespace

SDL_HapticEffect ToSdlEffect(const HAPTIC_EFFECT& effect) {
    SDL_HapticEffect sdl{};
    sdl.type = SdlType(effect.kind);
    const SDL_HapticDirection direction = Direction(effect);
    const Uint32 length = Milliseconds(effect.duration);
    // Switches on the requested kind, not the played one; a square wave still lands in the
    // periodic branch, where its type is already sine.
    switch (effect.kind) {
        case HAPTIC_KIND::SPRING:
            sdl.condition.direction = direction;
            sdl.condition.length = length;
            for (int axis = 0; axis < 2; ++axis) {
                const HAPTIC_CONDITION& condition = effect.conditions[axis];
                sdl.condition.center[axis] = Level(condition.offset);
                sdl.condition.right_coeff[axis] = Level(condition.positiveCoefficient);
                sdl.condition.left_coeff[axis] = Level(condition.negativeCoefficient);
                sdl.condition.right_sat[axis] = Saturation(condition.positiveSaturation);
                sdl.condition.left_sat[axis] = Saturation(condition.negativeSaturation);
                // A negative dead band must become 0 before the unsigned cast, or -1 would turn
                // into a huge number and saturate at 65535.
                sdl.condition.deadband[axis] =
                    Saturation(static_cast<std::uint32_t>(std::max(condition.deadBand, 0)));
            }
            break;
        case HAPTIC_KIND::CONSTANT:
            sdl.constant.direction = direction;
            sdl.constant.length = length;
            sdl.constant.level = Level(effect.constantMagnitude);
            FillEnvelope(sdl.constant, effect.envelope);
            break;
        case HAPTIC_KIND::RAMP:
            sdl.ramp.direction = direction;
            sdl.ramp.length = length;
            sdl.ramp.start = Level(effect.rampStart);
            sdl.ramp.end = Level(effect.rampEnd);
            FillEnvelope(sdl.ramp, effect.envelope);
            break;
        default:
            sdl.periodic.direction = direction;
            sdl.periodic.length = length;
            // Limited while still unsigned, because a very large magnitude could turn negative as
            // an int.
            sdl.periodic.magnitude =
                Level(static_cast<int>(std::min<std::uint32_t>(effect.periodicMagnitude, 10000)));
            sdl.periodic.offset = Level(effect.periodicOffset);
            // Wraps whole turns, so 45000 becomes 9000, and the result fits 16 bits.
            sdl.periodic.phase = static_cast<Uint16>(effect.periodicPhase % 36000);
            sdl.periodic.period = ShortMilliseconds(effect.period);
            FillEnvelope(sdl.periodic, effect.envelope);
            break;
    }
    return sdl;
}

}  // namespace platform::sdl

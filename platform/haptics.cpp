/*
 * Plays force feedback through SDL's haptic API. The service finds the joystick at a port and
 * opens a device on it; the device converts each effect to SDL's form and keeps the unconverted
 * original under SDL's effect id. That copy is needed because SDL updates a whole effect at once,
 * while SetEffect may receive only some changed parts. Forces are scaled from kHapticFullForce to
 * SDL's 16-bit ranges, and times go from microseconds to milliseconds.
 */
#include "platform/haptics.h"

#include <algorithm>
#include <map>

#include "platform/sdl_joysticks.h"

namespace platform {

namespace {

constexpr double kSdlFullLevel = 32767.0;

// Clamped as a double before the cast, so a force beyond full stays at full instead of wrapping.
// Half of full force gives 16383.
Sint16 Level(int force) {
    return static_cast<Sint16>(
        std::clamp(force * kSdlFullLevel / kHapticFullForce, -kSdlFullLevel, kSdlFullLevel));
}

// Scales to the full unsigned range, where full force is 65535. Larger forces stop there.
Uint16 Saturation(std::uint32_t force) {
    return static_cast<Uint16>(std::min<double>(force * 65535.0 / kHapticFullForce, 65535.0));
}

// The infinite value is tested first, since dividing it would turn it into a finite time. Other
// times are cut to whole milliseconds: 1999 gives 1, and anything under 1000 gives 0.
Uint32 Milliseconds(std::uint32_t microseconds) {
    return microseconds == kHapticInfinite ? SDL_HAPTIC_INFINITY : microseconds / 1000;
}

// For SDL's 16-bit time fields: 70 seconds would be 70000 ms and is held at 65535.
Uint16 ShortMilliseconds(std::uint32_t microseconds) {
    return static_cast<Uint16>(std::min<std::uint32_t>(microseconds / 1000, 65535));
}

Uint16 SdlType(HAPTIC_KIND kind) {
    // Goes through PlayedKind so that the type sent to SDL and the kind reported to callers agree.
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
    // SDL reads just the first value of a polar direction.
    if (effect.polar) {
        direction.type = SDL_HAPTIC_POLAR;
        direction.dir[0] = effect.direction[0];
        return direction;
    }
    direction.type = SDL_HAPTIC_CARTESIAN;
    // A single axis needs only a unit vector: axis 1 points along SDL's second component, any
    // other along the first. The effect's own direction values are not read here.
    if (effect.axisCount == 1) {
        direction.dir[effect.axes[0] == 1 ? 1 : 0] = 1;
    } else {
        direction.dir[0] = effect.direction[0];
        direction.dir[1] = effect.direction[1];
    }
    return direction;
}

// A template because SDL's constant, ramp and periodic structs have the same envelope fields but
// no common base.
template <class SDL_PART>
void FillEnvelope(SDL_PART& part, const HAPTIC_ENVELOPE& envelope) {
    part.attack_length = ShortMilliseconds(envelope.attackTime);
    // SDL's envelope levels end at 32767, so the 0 to 65535 result is halved: 65535 / 2 = 32767.
    part.attack_level = Saturation(envelope.attackLevel) / 2;
    part.fade_length = ShortMilliseconds(envelope.fadeTime);
    part.fade_level = Saturation(envelope.fadeLevel) / 2;
}

// SDL_HapticEffect is a union, so the member filled here has to match the type set first. Starting
// from zero leaves fields the effect does not use, such as button triggers, at nothing.
SDL_HapticEffect ToSdl(const HAPTIC_EFFECT& effect) {
    SDL_HapticEffect sdl{};
    sdl.type = SdlType(effect.kind);
    const SDL_HapticDirection direction = Direction(effect);
    const Uint32 length = Milliseconds(effect.duration);
    switch (effect.kind) {
        case HAPTIC_KIND::SPRING:
            sdl.condition.direction = direction;
            sdl.condition.length = length;
            // SDL's condition arrays hold three axes; the third stays zero.
            for (int axis = 0; axis < 2; ++axis) {
                const HAPTIC_CONDITION& condition = effect.conditions[axis];
                sdl.condition.center[axis] = Level(condition.offset);
                sdl.condition.right_coeff[axis] = Level(condition.positiveCoefficient);
                sdl.condition.left_coeff[axis] = Level(condition.negativeCoefficient);
                sdl.condition.right_sat[axis] = Saturation(condition.positiveSaturation);
                sdl.condition.left_sat[axis] = Saturation(condition.negativeSaturation);
                // A negative dead band becomes 0 first, as the unsigned conversion would otherwise
                // make it huge.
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
        // All the waveforms land here, SQUARE included, with SdlType choosing the shape.
        default:
            sdl.periodic.direction = direction;
            sdl.periodic.length = length;
            // Capped while still unsigned, because a very large value could turn negative when
            // cast to int.
            sdl.periodic.magnitude =
                Level(static_cast<int>(std::min<std::uint32_t>(effect.periodicMagnitude, 10000)));
            sdl.periodic.offset = Level(effect.periodicOffset);
            // In hundredths of a degree, so a full turn wraps: 45000 becomes 9000.
            sdl.periodic.phase = static_cast<Uint16>(effect.periodicPhase % 36000);
            sdl.periodic.period = ShortMilliseconds(effect.period);
            FillEnvelope(sdl.periodic, effect.envelope);
            break;
    }
    return sdl;
}

// Owns the SDL handle, which must not be null, and closes it when destroyed. The feature bits are
// read once and decide which calls are made.
class SDL_HAPTIC_DEVICE final : public HAPTIC_DEVICE {
public:
    explicit SDL_HAPTIC_DEVICE(SDL_Haptic* haptic) : haptic_(haptic), features_(SDL_HapticQuery(haptic)) {}
    ~SDL_HAPTIC_DEVICE() override { SDL_HapticClose(haptic_); }

    // A device that cannot pause has nothing to undo and counts as acquired.
    bool Acquire() override { return !(features_ & SDL_HAPTIC_PAUSE) || SDL_HapticUnpause(haptic_) == 0; }
    void Unacquire() override {
        // Paused effects carry on after Acquire. Without pause support they are stopped, and have
        // to be started again.
        if (features_ & SDL_HAPTIC_PAUSE)
            SDL_HapticPause(haptic_);
        else
            SDL_HapticStopAll(haptic_);
    }
    bool SetAutoCenter(bool on) override {
        return (features_ & SDL_HAPTIC_AUTOCENTER) && SDL_HapticSetAutocenter(haptic_, on ? 100 : 0) == 0;
    }
    int CreateEffect(const HAPTIC_EFFECT& effect) override {
        SDL_HapticEffect sdl = ToSdl(effect);
        const int id = SDL_HapticNewEffect(haptic_, &sdl);
        // SDL answers a negative id on failure; then nothing is stored and the caller gets that
        // id.
        if (id >= 0)
            effects_[id] = effect;
        return id;
    }
    bool SetEffect(int effect, const HAPTIC_EFFECT& parameters, unsigned changes) override {
        auto found = effects_.find(effect);
        if (found == effects_.end())
            return false;
        // Merged before converting, so SDL receives the complete effect and not just the changed
        // fields.
        Merge(found->second, parameters, changes);
        SDL_HapticEffect sdl = ToSdl(found->second);
        if (SDL_HapticUpdateEffect(haptic_, effect, &sdl) != 0)
            return false;
        // Without the start flag a successful update is enough; with it the effect is run once.
        return !(changes & HAPTIC_CHANGE_START) || SDL_HapticRunEffect(haptic_, effect, 1) == 0;
    }
    HAPTIC_STATUS GetEffectStatus(int effect) override {
        if (!effects_.contains(effect))
            return HAPTIC_STATUS::FAILED;
        // Devices that cannot tell are treated as holding nothing running.
        if (!(features_ & SDL_HAPTIC_STATUS))
            return HAPTIC_STATUS::NOT_DOWNLOADED;
        const int status = SDL_HapticGetEffectStatus(haptic_, effect);
        if (status < 0)
            return HAPTIC_STATUS::FAILED;
        return status ? HAPTIC_STATUS::PLAYING : HAPTIC_STATUS::STOPPED;
    }
    void ReleaseEffect(int effect) override {
        // The erase result guards the SDL call, so an unknown or already released id does nothing.
        if (effects_.erase(effect))
            SDL_HapticDestroyEffect(haptic_, effect);
    }
    SAFETY_SWITCH GetSafetySwitch() override { return SAFETY_SWITCH::UNKNOWN; }

private:
    static void Merge(HAPTIC_EFFECT& stored, const HAPTIC_EFFECT& change, unsigned changes) {
        if (changes & HAPTIC_CHANGE_DURATION)
            stored.duration = change.duration;
        if (changes & HAPTIC_CHANGE_GAIN)
            stored.gain = change.gain;
        if (changes & HAPTIC_CHANGE_DIRECTION) {
            stored.polar = change.polar;
            stored.direction[0] = change.direction[0];
            stored.direction[1] = change.direction[1];
        }
        if (changes & HAPTIC_CHANGE_ENVELOPE)
            stored.envelope = change.envelope;
        // Takes everything from the change, then puts back the parts that have flags of their own.
        // It has to come last: by now those parts already hold any update made above, and the kept
        // copy preserves it.
        if (changes & HAPTIC_CHANGE_TYPE_SPECIFIC) {
            const HAPTIC_EFFECT kept = stored;
            stored = change;
            stored.duration = kept.duration;
            stored.gain = kept.gain;
            stored.polar = kept.polar;
            stored.direction[0] = kept.direction[0];
            stored.direction[1] = kept.direction[1];
            stored.envelope = kept.envelope;
        }
    }

    SDL_Haptic* haptic_;
    unsigned features_;
    std::map<int, HAPTIC_EFFECT> effects_;
};

class SDL_HAPTIC_SERVICE final : public HAPTIC_SERVICE {
public:
    bool HasForceFeedback(int port) override {
        SDL_Joystick* joystick = sdl::JoystickAtPort(port);
        // SDL answers 1 for yes, 0 for no and a negative number on error, hence the exact
        // comparison.
        return joystick && SDL_WasInit(SDL_INIT_HAPTIC) && SDL_JoystickIsHaptic(joystick) == 1;
    }
    std::unique_ptr<HAPTIC_DEVICE> Open(int port) override {
        SDL_Joystick* joystick = sdl::JoystickAtPort(port);
        SDL_Haptic* haptic =
            joystick && SDL_WasInit(SDL_INIT_HAPTIC) ? SDL_HapticOpenFromJoystick(joystick) : nullptr;
        if (!haptic)
            return nullptr;
        return std::make_unique<SDL_HAPTIC_DEVICE>(haptic);
    }
};

}  // namespace

HAPTIC_SERVICE& SdlHapticService() {
    static SDL_HAPTIC_SERVICE service;
    return service;
}

// A square wave is played as a sine; every other kind is returned unchanged.
HAPTIC_KIND PlayedKind(HAPTIC_KIND kind) {
    return kind == HAPTIC_KIND::SQUARE ? HAPTIC_KIND::SINE : kind;
}

}  // namespace platform

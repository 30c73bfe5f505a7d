/*
 * Plays force-feedback effects through SDL's haptic API. The service finds the joystick bound to a
 * port and opens its haptic side as a device object, which owns the SDL handle until it is
 * destroyed. The device keeps a full copy of each effect it has created, because SDL takes whole
 * effects while callers change them in parts: a change is merged into the copy, converted and
 * uploaded again. Creating an effect does not start it; that takes a SetEffect call with the start
 * bit.
 */
#include "platform/devices/haptics.h"

#include <algorithm>
#include <map>

#include "platform/devices/haptics_sdl_effect.h"
#include "platform/devices/sdl_joysticks.h"

namespace platform {

namespace {

class SDL_HAPTIC_DEVICE final : public HAPTIC_DEVICE {
public:
    explicit SDL_HAPTIC_DEVICE(SDL_Haptic* haptic) : haptic_(haptic), features_(SDL_HapticQuery(haptic)) {}
    ~SDL_HAPTIC_DEVICE() override { SDL_HapticClose(haptic_); }

    // A device that cannot pause has nothing to resume, so acquiring it succeeds without a call to
    // SDL.
    bool Acquire() override { return !(features_ & SDL_HAPTIC_PAUSE) || SDL_HapticUnpause(haptic_) == 0; }
    void Unacquire() override {
        if (features_ & SDL_HAPTIC_PAUSE)
            SDL_HapticPause(haptic_);
        else
            SDL_HapticStopAll(haptic_);
    }
    bool SetAutoCenter(bool on) override {
        return (features_ & SDL_HAPTIC_AUTOCENTER) && SDL_HapticSetAutocenter(haptic_, on ? 100 : 0) == 0;
    }
    int CreateEffect(const HAPTIC_EFFECT& effect) override {
        SDL_HapticEffect sdl = sdl::ToSdlEffect(effect);
        const int id = SDL_HapticNewEffect(haptic_, &sdl);
        // A refused effect has a negative id and is not stored, so later calls with that handle
        // fail at the lookup.
        if (id >= 0)
            effects_[id] = effect;
        return id;
    }
    bool SetEffect(int effect, const HAPTIC_EFFECT& parameters, unsigned changes) override {
        auto found = effects_.find(effect);
        if (found == effects_.end())
            return false;
        Merge(found->second, parameters, changes);
        SDL_HapticEffect sdl = sdl::ToSdlEffect(found->second);
        if (SDL_HapticUpdateEffect(haptic_, effect, &sdl) != 0)
            return false;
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
        // Erasing first makes a second release, or one of an unknown handle, do nothing.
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
        // Has to stay the last step. It takes the whole new effect, including kind and axes, then
        // puts back the parts that have change bits of their own. Those already hold the merges
        // above, so with the gain and type-specific bits set the new gain survives, while an
        // unflagged duration keeps its old value.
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
        // SDL answers -1 on an error, so only an exact 1 counts as yes.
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

HAPTIC_KIND PlayedKind(HAPTIC_KIND kind) {
    return kind == HAPTIC_KIND::SQUARE ? HAPTIC_KIND::SINE : kind;
}

}  // namespace platform

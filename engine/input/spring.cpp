/*
 * Keeps one centring spring running on a force-feedback device. Create remembers the device,
 * stores the clamped parameters and asks for an effect; Update then stores new parameters and
 * sends the whole effect again; Release gives the effect back and forgets the device. They share
 * owner_, null after Release, and effect_, which is negative while there is no effect to change or
 * release.
 */
#include <algorithm>
#include <cmath>

#include "input/device.h"
#include "input/force_feedback_state.h"
#include "platform/devices/haptics.h"

namespace PERIPHERALS {

namespace {

constexpr std::uint32_t kSpringSamplePeriod = 1000;

// Both directions of an axis get the same coefficient, so the spring pulls back equally from
// either side of the offset. Gain scales the stiffness only, not the offset.
platform::HAPTIC_CONDITION Condition(double gain, double stiffness, double offset) {
    platform::HAPTIC_CONDITION condition;
    condition.offset = DeviceForce(offset);
    condition.positiveCoefficient = condition.negativeCoefficient = DeviceForce(gain * stiffness);
    condition.positiveSaturation = condition.negativeSaturation = platform::kHapticFullForce;
    condition.deadBand = 0;
    return condition;
}

platform::HAPTIC_EFFECT SpringEffect() {
    platform::HAPTIC_EFFECT effect;
    effect.kind = platform::HAPTIC_KIND::SPRING;
    effect.polar = false;
    effect.duration = platform::kHapticInfinite;
    effect.samplePeriod = kSpringSamplePeriod;
    effect.gain = platform::kHapticFullForce;
    return effect;
}

}  // namespace

void SPRING::Store(double stiffnessX, double stiffnessY, double offsetX, double offsetY) {
    // The sign of a stiffness is dropped while an offset keeps its own: stiffness -0.5 becomes 0.5
    // and 2.0 becomes 1.0, but offset -3.0 becomes -1.0.
    stiffnessX_ = std::min(std::fabs(stiffnessX), 1.0);
    stiffnessY_ = std::min(std::fabs(stiffnessY), 1.0);
    offsetX_ = std::clamp(offsetX, -1.0, 1.0);
    offsetY_ = std::clamp(offsetY, -1.0, 1.0);
}

void SPRING::Create(DEVICE& device, double stiffnessX, double stiffnessY, double offsetX, double offsetY) {
    owner_ = &device;
    firstUpdate_ = true;
    Store(stiffnessX, stiffnessY, offsetX, offsetY);
    platform::HAPTIC_EFFECT effect = SpringEffect();
    const double gain = DeviceGain(device);
    effect.conditions[0] = Condition(gain, stiffnessX_, offsetX_);
    effect.conditions[1] = Condition(gain, stiffnessY_, offsetY_);
    // A device without haptics leaves -1, which Update and Release take as no effect.
    effect_ = device.haptic ? device.haptic->CreateEffect(effect) : -1;
}

void SPRING::Update(double stiffnessX, double stiffnessY, double offsetX, double offsetY) {
    // Returns before Store, so a call after Release leaves the stored parameters alone.
    if (!owner_ || !owner_->haptic)
        return;
    platform::HAPTIC_DEVICE& haptic = *owner_->haptic;
    Store(stiffnessX, stiffnessY, offsetX, offsetY);
    // Runs at the first Update after each Create, even if no effect could be created, because
    // effect_ is tested only afterwards.
    if (firstUpdate_) {
        // The device's own centring would fight the spring.
        firstUpdate_ = false;
        haptic.Unacquire();
        haptic.SetAutoCenter(false);
        haptic.Acquire();
    }
    if (effect_ < 0)
        return;
    platform::HAPTIC_EFFECT effect = SpringEffect();
    const double gain = DeviceGain(*owner_);
    // On a rotated device the axes change places and the X offset changes sign. Offsets X 0.25 and
    // Y -1 go out as -1 on axis 0 and -0.25 on axis 1.
    if (owner_->rotated) {
        effect.conditions[0] = Condition(gain, stiffnessY_, offsetY_);
        effect.conditions[1] = Condition(gain, stiffnessX_, -offsetX_);
    } else {
        effect.conditions[0] = Condition(gain, stiffnessX_, offsetX_);
        effect.conditions[1] = Condition(gain, stiffnessY_, offsetY_);
    }
    unsigned changes = platform::HAPTIC_CHANGE_GAIN | platform::HAPTIC_CHANGE_TYPE_SPECIFIC;
    // Start is added only when the effect is not playing, so a running spring takes new values
    // without being restarted.
    if (haptic.GetEffectStatus(effect_) != platform::HAPTIC_STATUS::PLAYING)
        changes |= platform::HAPTIC_CHANGE_START;
    haptic.SetEffect(effect_, effect, changes);
}

void SPRING::Release() {
    if (owner_ && owner_->haptic && effect_ >= 0)
        owner_->haptic->ReleaseEffect(effect_);
    effect_ = -1;
    owner_ = nullptr;
}

}  // namespace PERIPHERALS

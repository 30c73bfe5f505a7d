/*
 * Launches, steps and scores a body whose velocity stays in m/s and whose forces are kept as
 * velocity gained per step. Both launches run Place, then set the velocity, then SetKind, because
 * SetKind reads the speed, direction and fall rate to set charge, thrust and arming delay. Step
 * then integrates the motion, ends the motor burn and turns the frame through Rotate while the
 * body spins. The damage and energy queries read the same step count, arming delay and velocity,
 * so their answers change during the flight.
 */
#include "flight/bodies/round_body.h"

#include <cmath>

#include "flight/model/fast_maths.h"

namespace {

// Gravity as a change of speed per step: 9.81 x 0.02.
constexpr float kGravityPerStep = 0.1962f;

float Clamped(float value, float low, float high) {
    return value <= low ? low : (value > high ? high : value);
}

void NormaliseGuarded(VECTOR3& v) {
    VectorNormalizeTo(v, v);
}

}  // namespace

void PHYS_ROUND_BODY::Place(const double* position, const VECTOR3* direction) {
    SetPosition(position);
    direction_ = direction != nullptr ? *direction : VECTOR3{0.0f, 0.0f, 1.0f};
    // This axis is horizontal and square to the direction, as the products of x and z cancel in
    // the dot product.
    side_ = VECTOR3{direction_.z, 0.0f, -direction_.x};
    NormaliseGuarded(side_);
    velocity_ = VECTOR3{0.0f, 0.0f, 0.0f};
    speed_ = 0.0f;
    angularRate_ = VECTOR3{0.0f, 0.0f, 0.0f};
    stepAccel_ = VECTOR3{0.0f, -kGravityPerStep, 0.0f};
    VectorCross(up_, direction_, side_);
    NormaliseGuarded(up_);
    burnSteps_ = 0;
    stepCount_ = 0;
    // Holds only until SetKind works out the drag from the shape and mass. drift_ is not reset
    // here, so a drift set earlier carries over into the new launch.
    dragFactor_ = 0.0004f;
    lifeSteps_ = kLaunchLife;
}

void PHYS_ROUND_BODY::Launch(std::int32_t flags, float mass, float charge, const double* position,
                             const VECTOR3* direction, const VECTOR3* velocity) {
    Place(position, direction);
    velocity_ = velocity != nullptr ? *velocity : VECTOR3{0.0f, 0.0f, 0.0f};
    speed_ = std::sqrt(velocity_.VectorLengthSquared());
    SetKind(flags, mass, charge);
}

void PHYS_ROUND_BODY::LaunchAtSpeed(std::int32_t flags, float mass, float charge, const double* position,
                                    const VECTOR3* direction, float speed) {
    Place(position, direction);
    VectorScaled(velocity_, direction_, speed);
    speed_ = speed;
    SetKind(flags, mass, charge);
}

void PHYS_ROUND_BODY::SetCalibreAndDrag(float calibre, float dragCoefficient) {
    if (calibre >= 0.005f && calibre <= 2.0f)
        calibre_ = calibre;
    crossSection_ = 6.28318530718f * calibre * calibre;
    // Divides by mass_, so the mass must be set first; SetKind keeps that order in each branch.
    dragFactor_ = crossSection_ / mass_ * Clamped(dragCoefficient, 0.005f, 0.1f) * kStepSeconds;
}

void PHYS_ROUND_BODY::SetKind(std::int32_t flags, float mass, float charge) {
    if (charge < 0.0f)
        charge = 0.0f;
    float speedSquared = speed_ * speed_;
    // The floor keeps a slow launch from inflating the charge of a solid body: at 50 m/s the
    // square is 2500 and 5000 is used instead.
    if (speedSquared < 5000.0f)
        speedSquared = 5000.0f;
    kindFlags_ = flags;
    mass_ = Clamped(mass, 0.009f, 50.0f);
    SetCalibreAndDrag(0.00762f, 0.01f);
    charge_ = (flags & kBodyExplosive) != 0 ? charge : 0.5f * charge / (speedSquared * mass_);
    burnSteps_ = 0;
    if ((flags & kBodyBomb) != 0) {
        mass_ = Clamped(mass, 50.0f, 5000.0f);
        SetCalibreAndDrag(0.25f, 0.02f);
    } else if ((flags & kBodyRocket) != 0) {
        mass_ = Clamped(mass, 5.0f, 200.0f);
        SetCalibreAndDrag(0.12f, 0.02f);
        thrust_ = 1.6f;
        // The thrust acts along the direction held at this moment; later turns of the frame do not
        // redirect it. Gravity is folded into the same vector, so Step adds one acceleration
        // whether or not the motor burns.
        VectorScaled(stepAccel_, direction_, thrust_);
        stepAccel_.y -= kGravityPerStep;
        burnSteps_ = 400;
    } else if ((flags & kBodyHeavy) != 0) {
        mass_ = Clamped(mass, 10.0f, 5000.0f);
        SetCalibreAndDrag(0.25f, 0.02f);
    }
    // The fuze arms later the slower the body and the faster it falls.
    float seconds = 0.01f * speed_;
    if (velocity_.y < 0.0f)
        seconds += 0.03f * -velocity_.y;
    // Speed and fall both shorten the delay: 100 m/s with 50 m/s of fall gives 4.5 - 1.0 - 1.5 = 2
    // s, or 100 steps. The floor of 10 also keeps a negative result out of the unsigned field.
    const long steps = std::lrintf((4.5f - seconds) * kStepsPerSecond);
    armingSteps_ = static_cast<std::uint16_t>(steps < 10 ? 10 : steps);
}

bool PHYS_ROUND_BODY::Ignite(float force, float seconds) {
    if ((kindFlags_ & kBodyRocket) == 0)
        return false;
    if (force < 0.0f)
        force = 0.0f;
    burnSteps_ = 0;
    // Turns the force into speed gained per step: 1000 N on 50 kg gives 0.02 / 50 x 1000 = 0.4
    // m/s.
    thrust_ = kStepSeconds / mass_ * force;
    VectorScaled(stepAccel_, direction_, thrust_);
    stepAccel_.y -= kGravityPerStep;
    if (force == 0.0f)
        return false;
    const long steps = std::lrintf(Clamped(seconds, 2.0f, 60.0f) * kStepsPerSecond);
    // Step compares this with the step count since launch, so it is the number of the step that
    // ends the burn.
    burnSteps_ = static_cast<std::uint16_t>(steps < lifeSteps_ ? steps : lifeSteps_);
    return true;
}

bool PHYS_ROUND_BODY::Step() {
    ++stepCount_;
    // The count is already 1 on the first step after a launch, so a burn of 0 does not match
    // there. From the matching step on, gravity alone is left.
    if (stepCount_ == burnSteps_)
        stepAccel_ = VECTOR3{0.0f, -kGravityPerStep, 0.0f};
    speed_ = std::sqrt(velocity_.VectorLengthSquared());
    // Multiplying this by the velocity again makes drag grow with the square of the speed, always
    // against the motion.
    const float k = speed_ * dragFactor_;
    velocity_.x += stepAccel_.x - velocity_.x * k;
    velocity_.y += stepAccel_.y - velocity_.y * k;
    velocity_.z += stepAccel_.z - velocity_.z * k;
    // The position uses the velocity just updated. The drift is added whole, so it is metres per
    // step, not m/s.
    position_[0] += static_cast<double>(velocity_.x * kStepSeconds + drift_.x);
    position_[1] += static_cast<double>(velocity_.y * kStepSeconds + drift_.y);
    position_[2] += static_cast<double>(velocity_.z * kStepSeconds + drift_.z);
    // Spin fades by 2% a step, and once the two rates sum to 0.1 or less the frame stops turning.
    if (std::fabs(angularRate_.x) + std::fabs(angularRate_.y) > 0.1f) {
        angularRate_.VectorScale(0.98f);
        Rotate(1);
    }
    return stepCount_ < lifeSteps_;
}

void PHYS_ROUND_BODY::Rotate(int steps) {
    if (angularRate_.VectorLengthSquared() < 0.01f * 0.01f)
        return;
    const float a = static_cast<float>(steps) * kStepSeconds * angularRate_.x;
    const float b = -static_cast<float>(steps) * kStepSeconds * angularRate_.y;
    const float sinA = FLIGHT::FastSin(a), cosA = FLIGHT::FastCos(a);
    const float sinB = FLIGHT::FastSin(b), cosB = FLIGHT::FastCos(b);
    // Small turns skip normalising on even steps; a turn of more than two steps always normalises.
    const bool normalise = steps > 2 || (stepCount_ & 1) != 0;
    const VECTOR3 oldSide = side_;
    direction_ = VECTOR3{cosA * cosB * direction_.x + sinA * up_.x - sinB * cosA * side_.x,
                         cosA * cosB * direction_.y + sinA * up_.y - sinB * cosA * side_.y,
                         cosA * cosB * direction_.z + sinA * up_.z - sinB * cosA * side_.z};
    if (normalise)
        NormaliseGuarded(direction_);
    side_ = VECTOR3{sinB * direction_.x + cosB * oldSide.x, sinB * direction_.y + cosB * oldSide.y,
                    sinB * direction_.z + cosB * oldSide.z};
    side_.y *= 0.75f;  // the body settles toward a level side axis
    // Levelling the side axis leaves it no longer square to the direction, so up is rebuilt from
    // both and side from up. The direction itself stays as turned.
    VectorCross(up_, direction_, side_);
    VectorCross(side_, up_, direction_);
    if (normalise) {
        NormaliseGuarded(up_);
        NormaliseGuarded(side_);
    }
}

float PHYS_ROUND_BODY::GetImpactDamage(float distance, bool cubicFalloff) const {
    const float speedSquared = velocity_.VectorLengthSquared();
    // The kind must match exactly, so a bomb carrying a further flag bit goes on to the blast
    // formulas. Before arming, it harms only what it touches, by its speed.
    if (kindFlags_ == kExplosiveBomb && stepCount_ < armingSteps_)
        return distance > 0.1f ? 0.0f : speedSquared * charge_ * 0.00002f;
    if ((kindFlags_ & kBodyExplosive) == 0)
        return distance > 0.001f ? 0.0f : speedSquared * mass_ * 0.00001f;
    if (cubicFalloff) {
        const float damage = charge_ / (1.0f + 0.007f * distance * distance * distance);
        return damage < 0.5f ? 0.0f : damage;
    }
    // A charge of 100 at 10 m gives 100 / (1 + 3) = 25 here and 100 / (1 + 7) = 12.5 with the
    // cubic falloff. Weak results are cut to 0, which bounds the blast radius.
    const float damage = charge_ / (1.0f + 0.03f * distance * distance);
    return damage < 5.0f ? 0.0f : damage;
}

float PHYS_ROUND_BODY::GetHitEnergy(const VECTOR3& targetVelocity) const {
    VECTOR3 relative;
    VectorDifference(relative, velocity_, targetVelocity);
    const float relativeSquared = relative.VectorLengthSquared();
    // An unarmed bomb that strikes slowly is a dud.
    if (kindFlags_ == kExplosiveBomb &&
        ((stepCount_ < armingSteps_ && velocity_.y > -20.0f) || (stepCount_ < 25 && velocity_.y > -100.0f)))
        return relativeSquared * charge_ * 0.000002f;
    if ((kindFlags_ & kBodyExplosive) != 0)
        return charge_;
    // A solid 100 kg body meeting its target at 200 m/s gives 40000 x 100 x 0.00001 = 40.
    return relativeSquared * mass_ * 0.00001f;
}

// Kinds numerically below the explosive bomb are armed from launch; the others wait until the step
// count has passed the arming delay.
bool PHYS_ROUND_BODY::IsArmed() const {
    return (kindFlags_ & kBodyExplosive) != 0 && charge_ > 0.0f &&
           (stepCount_ > armingSteps_ || kindFlags_ < kExplosiveBomb);
}

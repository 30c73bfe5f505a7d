/*
 * Flies light rounds cheaply by keeping velocity as metres per step, so a move is a plain
 * addition. Both launches settle direction and speed in m/s, then FinishLaunch limits mass and
 * charge, sets the drag and converts the velocity. The owner calls Step or StepStraight until it
 * returns false at the end of the life. Energy and damage queries convert the velocity back to m/s
 * before squaring it.
 */
#include "flight/bodies/simple_body.h"

#include <cmath>

namespace {

// Gravity as a change of displacement per step: 9.81 x 0.02 x 0.02.
constexpr float kGravityPerStepSquared = 0.003924f;
// In m/s; replaces a launch speed that is missing or too low.
constexpr float kLaunchSpeed = 500.0f;

float Length(const VECTOR3& v) {
    return std::sqrt(v.VectorLengthSquared());
}

VECTOR3 Normalised(const VECTOR3& v) {
    VECTOR3 out;
    VectorNormalizeTo(out, v);
    return out;
}

VECTOR3 Scaled(const VECTOR3& v, float s) {
    return VECTOR3{v.x * s, v.y * s, v.z * s};
}

// The drag coefficient of a round by its mass, or the low-drag one.
float DragCoefficient(std::int32_t flags, float mass) {
    // The low-drag flag overrides the mass; otherwise lighter rounds slow faster, so 0.05 kg gets
    // 0.45.
    if ((flags & kBodyLowDrag) != 0)
        return 0.1f;
    if (mass < 0.02f)
        return 0.5f;
    if (mass < 0.08f)
        return 0.45f;
    if (mass < 0.205f)
        return 0.4f;
    return 0.35f;
}

}  // namespace

void PHYS_SIMPLE_BODY::SetPosition(const double* position) {
    for (int i = 0; i < 3; ++i) position_[i] = position != nullptr ? position[i] : 0.0;
}

void PHYS_SIMPLE_BODY::LaunchAtSpeed(std::int32_t flags, float mass, float charge, const double* position,
                                     const VECTOR3* direction, float speed) {
    kindFlags_ = flags;
    stepCount_ = 0;
    lifeSteps_ = kLaunchLife;
    SetPosition(position);
    direction_ = direction != nullptr ? Normalised(*direction) : VECTOR3{0.0f, 0.0f, 1.0f};
    // Zero and negative speeds also take the default launch speed.
    speed_ = speed < 0.1f ? kLaunchSpeed : speed;
    velocity_ = Scaled(direction_, speed_);
    FinishLaunch(mass, charge);
}

void PHYS_SIMPLE_BODY::Launch(std::int32_t flags, float mass, float charge, const double* position,
                              const VECTOR3* direction, const VECTOR3* velocity) {
    kindFlags_ = flags;
    stepCount_ = 0;
    lifeSteps_ = kLaunchLife;
    SetPosition(position);
    // Without a direction the old one stays for now; it is replaced below if a velocity was given.
    if (direction != nullptr)
        direction_ = Normalised(*direction);
    if (velocity != nullptr) {
        speed_ = Length(*velocity);
        velocity_ = *velocity;
        // A velocity of 5 m/s keeps its heading but becomes 500 m/s.
        if (speed_ < 10.0f) {
            // Too slow for a round: the launch speed along the velocity, or
            // along the direction (forward without one) when it is nearly zero.
            const VECTOR3 along = speed_ >= 0.1f         ? Normalised(*velocity)
                                  : direction != nullptr ? direction_
                                                         : VECTOR3{0.0f, 0.0f, 1.0f};
            velocity_ = Scaled(along, kLaunchSpeed);
            speed_ = kLaunchSpeed;
        }
        if (direction == nullptr)
            direction_ = Normalised(velocity_);
    } else if (direction != nullptr) {
        velocity_ = Scaled(direction_, kLaunchSpeed);
        speed_ = kLaunchSpeed;
    } else {
        // Neither: the previous motion goes on, in m/s for the conversion below.
        velocity_ = Scaled(velocity_, kStepsPerSecond);
    }
    // Must come last: it reads the flags and speed_, and expects velocity_ in m/s.
    FinishLaunch(mass, charge);
}

void PHYS_SIMPLE_BODY::FinishLaunch(float mass, float charge) {
    mass_ = mass <= 0.009f ? 0.009f : (mass > 50.0f ? 50.0f : mass);
    // Written as a negated test so that a NaN charge also becomes 1.
    if (!(charge >= 1.0f))
        charge = 1.0f;
    const float speedSquared = speed_ * speed_;
    // A solid round's charge is divided by its launch speed squared, so a hit at that speed on a
    // still target gives the charge back. With 20 at 500 m/s, 0.00008 is stored, and a hit at 250
    // m/s yields 5.
    charge_ = (kindFlags_ & kBodyExplosive) != 0 || speedSquared <= 0.0f ? charge : charge / speedSquared;
    dragPerStep_ = DragCoefficient(kindFlags_, mass_) * kStepSeconds;
    // The switch to metres per step has to precede the acceleration, which is built from the
    // converted velocity.
    velocity_ = Scaled(velocity_, kStepSeconds);
    stepAccel_ = Scaled(velocity_, -dragPerStep_);
    stepAccel_.y -= kGravityPerStepSquared;
}

bool PHYS_SIMPLE_BODY::Step() {
    position_[0] += velocity_.x;
    position_[1] += velocity_.y;
    position_[2] += velocity_.z;
    // The drag fades by 4% a step and halves in about 17 steps. A round with coefficient 0.35
    // therefore loses only about 15% of its speed to drag, however long it flies.
    dragPerStep_ *= 0.96f;
    stepAccel_ = Scaled(velocity_, -dragPerStep_);
    stepAccel_.y -= kGravityPerStepSquared;
    velocity_.VectorAdd(stepAccel_);
    ++stepCount_;
    return stepCount_ < lifeSteps_;
}

// Moves without drag or gravity, but still uses up the life.
bool PHYS_SIMPLE_BODY::StepStraight() {
    position_[0] += velocity_.x;
    position_[1] += velocity_.y;
    position_[2] += velocity_.z;
    ++stepCount_;
    return stepCount_ < lifeSteps_;
}

// Shifts along the facing, not the velocity, and takes no step from the life.
void PHYS_SIMPLE_BODY::Advance(float metres) {
    position_[0] += static_cast<double>(direction_.x * metres);
    position_[1] += static_cast<double>(direction_.y * metres);
    position_[2] += static_cast<double>(direction_.z * metres);
}

float PHYS_SIMPLE_BODY::GetHitEnergy(const VECTOR3& targetVelocity) const {
    if ((kindFlags_ & kBodyExplosive) != 0)
        return charge_;
    VECTOR3 relative;
    VectorDifference(relative, Scaled(velocity_, kStepsPerSecond), targetVelocity);
    return relative.VectorLengthSquared() * charge_;
}

float PHYS_SIMPLE_BODY::GetImpactDamage(float distance, bool cubicFalloff) const {
    // A solid round does damage only at a distance of exactly 0.
    if ((kindFlags_ & kBodyExplosive) == 0)
        return distance == 0.0f ? Scaled(velocity_, kStepsPerSecond).VectorLengthSquared() * charge_ : 0.0f;
    if (cubicFalloff) {
        const float damage = charge_ / (1.0f + 0.008f * distance * distance * distance);
        return damage < 0.5f ? 0.0f : damage;
    }
    const float damage = charge_ / (1.0f + 0.03f * distance * distance);
    // The cut-off sets the reach: a charge of 40 falls below 4 beyond about 17.3 m.
    return damage < 4.0f ? 0.0f : damage;
}

bool PHYS_SIMPLE_BODY::IsArmed() const {
    return (kindFlags_ & kBodyExplosive) != 0 && charge_ > 0.0f;
}

void PHYS_SIMPLE_BODY::SetLifeTime(float seconds) {
    seconds = seconds < 0.1f ? 0.1f : (seconds > 300.0f ? 300.0f : seconds);
    // The 300 s limit comes to 15000 steps, the same ceiling as SetLifeSteps, and fits the 16-bit
    // field.
    lifeSteps_ = static_cast<std::uint16_t>(std::lrintf(seconds * kStepsPerSecond));
}

void PHYS_SIMPLE_BODY::SetLifeSteps(int steps) {
    lifeSteps_ = static_cast<std::uint16_t>(steps < 5 ? 5 : (steps > 15000 ? 15000 : steps));
}

// The flag bit records the halving, so repeated calls shorten the life only once and RestoreLife
// acts only after a halving. A new launch overwrites both flags and life.
void PHYS_SIMPLE_BODY::HalveLife() {
    if ((kindFlags_ & kBodyLifeHalved) != 0)
        return;
    lifeSteps_ = static_cast<std::uint16_t>(lifeSteps_ >> 1);
    kindFlags_ |= kBodyLifeHalved;
}

void PHYS_SIMPLE_BODY::RestoreLife() {
    if ((kindFlags_ & kBodyLifeHalved) == 0)
        return;
    lifeSteps_ = static_cast<std::uint16_t>(lifeSteps_ << 1);
    kindFlags_ &= ~kBodyLifeHalved;
}

void PHYS_SIMPLE_BODY::SetScale(float value) {
    scale_ = value < 0.2f ? 0.2f : (value > 1.25f ? 1.25f : value);
}

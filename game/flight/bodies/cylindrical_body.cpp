/*
 * Moves a bomb, rocket, torpedo or round through the air in fixed steps, and decides what water,
 * fuse and impact do to it. A launch places the body, sets its velocity and only then its kind,
 * which derives mass, shape, motor and arming time from both. Step then flies it, or runs it along
 * the surface once a torpedo has entered the water. The owner keeps the surface level current and
 * asks for water contact, fuse state and damage between steps. fuseStep_ has two meanings: for a
 * bomb the step at which its delay ends, for a torpedo the number of steps run in the water.
 */
#include "flight/bodies/cylindrical_body.h"

#include <cmath>

#include "flight/model/random_draws.h"

namespace {

// 9.81 m/s² x 0.02 s, in m/s per step.
constexpr float kGravityPerStep = 0.1962f;
constexpr float kFinStallAngle = 0.2617994f;  // 15 degrees
constexpr float kHalfPi = 1.5707963f;
constexpr float kPi = 3.14159265f;
// 420 km/h in m/s; a faster bomb or torpedo does not survive the water.
constexpr float kMaxWaterSpeed = 116.66667f;
constexpr int kBombValue = PHYS_ROUND_BODY::kExplosiveBomb;
constexpr int kTorpedoValue = PHYS_CYLINDRICAL_BODY::kExplosiveTorpedo;

// At or below the lower limit the lower limit, above the upper the upper.
float Clamped(float value, float low, float high) {
    return value <= low ? low : (value > high ? high : value);
}

// A fin value: negative 0, too large the limit, exactly 0 keeps the old one.
float FinValue(float value, float limit, float previous) {
    if (value < 0.0f)
        return 0.0f;
    if (value > limit)
        return limit;
    return value == 0.0f ? previous : value;
}

// Turns components along three axes back into one vector; FlightStep uses it to rebuild the
// velocity from the body's frame.
VECTOR3 Combined(const VECTOR3& a, float ka, const VECTOR3& b, float kb, const VECTOR3& c, float kc) {
    return VECTOR3{a.x * ka + b.x * kb + c.x * kc, a.y * ka + b.y * kb + c.y * kc,
                   a.z * ka + b.z * kb + c.z * kc};
}

// The lowest speed at which a bomb skips: 250 kg needs 90 m/s, 500 kg needs 100. The 0 for other
// masses does not let those bombs skip, since WaterContact turns away bombs under 200 or over 600
// kg first.
float SkipSpeedOfMass(float mass) {
    if (mass < 200.0f)
        return 0.0f;
    if (mass < 370.0f)
        return 90.0f;
    return mass <= 600.0f ? 100.0f : 0.0f;
}

}  // namespace

void PHYS_CYLINDRICAL_BODY::Place(const double* position, const VECTOR3* direction) {
    PHYS_ROUND_BODY::Place(position, direction);
    speedSquared_ = 0.0f;
    inWater_ = 0;
    fuseStep_ = 0;
}

// The order matters: Place clears speedSquared_, and SetKind reads the speed and the fall rate, so
// the velocity is set between them.
void PHYS_CYLINDRICAL_BODY::Launch(std::int32_t flags, float mass, float charge, const double* position,
                                   const VECTOR3* direction, const VECTOR3* velocity) {
    Place(position, direction);
    velocity_ = velocity != nullptr ? *velocity : VECTOR3{0.0f, 0.0f, 0.0f};
    speedSquared_ = velocity_.VectorLengthSquared();
    speed_ = std::sqrt(speedSquared_);
    SetKind(flags, mass, charge);
}

void PHYS_CYLINDRICAL_BODY::Displace(const VECTOR3& offset) {
    position_[0] += static_cast<double>(offset.x);
    position_[1] += static_cast<double>(offset.y);
    position_[2] += static_cast<double>(offset.z);
}

void PHYS_CYLINDRICAL_BODY::LaunchAtSpeed(std::int32_t flags, float mass, float charge,
                                          const double* position, const VECTOR3* direction, float speed) {
    Place(position, direction);
    VectorScaled(velocity_, direction_, speed);
    speed_ = speed;
    // Holds because direction_ is taken to have unit length.
    speedSquared_ = speed * speed;
    SetKind(flags, mass, charge);
}

void PHYS_CYLINDRICAL_BODY::SetShape(float calibre, float dragCoefficient, float length, float finLift,
                                     float finMoment) {
    if (length >= 0.01f && length <= 10.0f)
        length_ = length;
    if (calibre >= 0.005f && calibre <= 2.0f)
        calibre_ = calibre;
    crossSection_ = 12.56637061436f * calibre * calibre;
    // Mass x length² / 4, so mass_ must be set before the shape: 250 kg and 1.2 m give 90.
    inertia_ = length * mass_ * length * 0.25f;
    inertiaInv_ = 1.0f / inertia_;
    dragFactor_ = Clamped(dragCoefficient, 0.005f, 0.5f);
    finLiftSlope_ = FinValue(finLift, 3.0f, finLiftSlope_);
    finMomentFactor_ = FinValue(finMoment, 5.0f, finMomentFactor_);
}

void PHYS_CYLINDRICAL_BODY::SetKind(std::int32_t flags, float mass, float charge) {
    if (charge < 0.0f)
        charge = 0.0f;
    // The floor keeps the division below finite for a body launched at rest.
    const float speedSquared = speedSquared_ < 5000.0f ? 5000.0f : speedSquared_;
    kindFlags_ = flags;
    mass_ = Clamped(mass, 0.009f, 50.0f);
    // A base shape for every kind. The branches below replace it, but a fin value of 0 there keeps
    // the one set here.
    SetShape(0.00762f, 0.25f, 0.01f, 0.5f, 0.2f);
    charge_ = (flags & kBodyExplosive) != 0 ? charge : 0.5f * charge / (speedSquared * mass_);
    burnSteps_ = 0;
    massLossPerStep_ = 0.0f;
    propellantMass_ = 0.0f;
    armingSteps_ = 0;
    // A body launched again keeps no motor of its last flight.
    thrust_ = 0.0f;
    // Mass is lost while stepCount_ is below burnSteps_, so the body sheds nearly all of its
    // propellant, close to 40% of its mass, within 2 s.
    if ((flags & kBodyMarked) != 0) {
        burnSteps_ = 100;
        propellantMass_ = 0.4f * mass_;
        massLossPerStep_ = 0.01f * propellantMass_;
    }
    if ((flags & kBodyBomb) != 0) {
        mass_ = Clamped(mass, 50.0f, 5000.0f);
        SetShape(0.25f, 0.35f, 1.2f, 1.0f, 0.4f);
        // A faster or steeper launch arms sooner. At 120 m/s with 6 m/s of fall: 1.2 + 0.18 = 1.38
        // s, leaving 3.12 s or 156 steps at 50 a second. The floor of 10 also keeps a negative
        // result out of the unsigned field.
        float seconds = 0.01f * speed_;
        if (velocity_.y < 0.0f)
            seconds += 0.03f * std::fabs(velocity_.y);
        const long steps = std::lrintf((4.5f - seconds) * kStepsPerSecond);
        armingSteps_ = static_cast<std::uint16_t>(steps < 10 ? 10 : steps);
    } else if ((flags & kBodyRocket) != 0) {
        mass_ = Clamped(mass, 5.0f, 200.0f);
        // The zero fin values keep 0.5 and 0.2 from the base shape.
        SetShape(0.12f, 0.01f, 1.0f, 0.0f, 0.0f);
        burnSteps_ = 500;
        // FlightStep divides by mass x 9.81, so this starts at about 8.2 m/s² and nearly doubles
        // as half the mass burns away.
        thrust_ = 80.0f * mass_;
        propellantMass_ = 0.5f * mass_;
        massLossPerStep_ = 0.002f * propellantMass_;
    } else if ((flags & kBodyTorpedo) != 0) {
        mass_ = Clamped(mass, 700.0f, 2200.0f);
        SetShape(0.5f, 0.25f, 4.5f, 0.5f, 0.3f);
        armingSteps_ = 100;
        // The limit is compared with stepCount_, which also counts the steps in the air before the
        // water.
        runLimitSteps_ = 5000;
        fuseStep_ = 0;
        runSpeed_ = 10.0f;
    } else if ((flags & kBodyHeavy) != 0) {
        mass_ = Clamped(mass, 10.0f, 5000.0f);
        SetShape(0.5f, 0.35f, 2.5f, 0.75f, 0.5f);
    }
    // Comes last because it needs the mass as limited for the kind.
    minSkipSpeed_ = SkipSpeedOfMass(mass_);
}

// Angles past 90 degrees fold back, so flow from behind at 100 degrees counts as 80. Lift grows
// linearly up to 15 degrees, then drops by half the peak per radian: at 90 degrees about 35% of
// the peak is left.
float PHYS_CYLINDRICAL_BODY::FinLift(float angle) const {
    if (angle > kHalfPi)
        angle = kPi - angle;
    else if (angle < -kHalfPi)
        angle = -kPi - angle;
    const float magnitude = std::fabs(angle);
    if (magnitude <= kFinStallAngle)
        return angle * finLiftSlope_;
    const float sign = angle < 0.0f ? -1.0f : 1.0f;
    return finLiftSlope_ * sign * kFinStallAngle * (1.0f - (magnitude - kFinStallAngle) * 0.5f);
}

// The count goes up first, so the tests below see the number of the step just flown. False means
// the end of the body's life.
bool PHYS_CYLINDRICAL_BODY::Step() {
    ++stepCount_;
    if (inWater_ != 0)
        return RunStep();
    FlightStep();
    if (fuseStep_ != 0 && stepCount_ >= fuseStep_)
        return false;  // a started delay fuze has run out
    return stepCount_ < lifeSteps_;
}

bool PHYS_CYLINDRICAL_BODY::RunStep() {
    position_[0] += static_cast<double>(velocity_.x * kStepSeconds);
    position_[1] += static_cast<double>(velocity_.y * kStepSeconds);
    position_[2] += static_cast<double>(velocity_.z * kStepSeconds);
    ++fuseStep_;
    // Closes a tenth of the gap to the surface each step: from 1 m below, about 0.35 m is left
    // after 10 steps.
    position_[1] = 0.9 * position_[1] + 0.1 * static_cast<double>(surfaceLevel_);
    return stepCount_ < runLimitSteps_;
}

void PHYS_CYLINDRICAL_BODY::FlightStep() {
    if ((kindFlags_ & (kBodyMarked | kBodyRocket)) != 0) {
        if (stepCount_ < burnSteps_)
            mass_ -= massLossPerStep_;
        else
            thrust_ = 0.0f;
    }
    // The velocity is split along the body's side, up and forward axes, since fins and drag act in
    // that frame.
    const float vs = VectorDot(velocity_, side_);
    const float vu = VectorDot(velocity_, up_);
    const float vf = VectorDot(velocity_, direction_);
    speedSquared_ = velocity_.VectorLengthSquared();
    const float q = speedSquared_ * crossSection_;
    speed_ = std::sqrt(speedSquared_);
    // Holds only one factor of speed; the second comes from the velocity component it is
    // multiplied by below.
    float drag = dragFactor_ * crossSection_ * speed_;
    float alpha = 0.0f, beta = 0.0f;
    // Near standstill the flow angles mean nothing, so they stay 0.
    if (speed_ > 0.1f) {
        alpha = -std::atan2(vu, vf);
        beta = std::atan2(vs, vf);
    }
    // Mach 1 is taken as about 289 m/s. The factor climbs from 1 at 0.8 to 3.4 at 1.2, then falls
    // slowly towards 2 at higher speeds.
    const float mach = speed_ * 0.003458741f;
    if (mach > 0.8f && mach < 1.2f)
        drag *= 1.0f + 6.0f * (mach - 0.8f);
    else if (mach >= 1.2f)
        drag *= 2.0f + 1.7f / mach;
    // Both signs push against the cross flow: a body sinking relative to its nose has a positive
    // alpha and is lifted.
    const float forceUp = FinLift(alpha) * q - 0.5f * drag * vu;
    const float forceSide = -FinLift(beta) * q - 0.5f * drag * vs;
    const float k = kStepSeconds / (mass_ * 9.81f);
    const float newForward = vf + k * (thrust_ - drag * vf);
    const float newUp = vu + k * forceUp;
    const float newSide = vs + k * forceSide;
    const VECTOR3 old = velocity_;
    velocity_ = Combined(up_, newUp, side_, newSide, direction_, newForward);
    // Gravity acts along world y, so it is applied after the components are back in world axes.
    velocity_.y -= kGravityPerStep;
    // 0.01 is half a step, giving the mean of old and new velocity over 0.02 s. drift_ is added as
    // metres per step.
    position_[0] += static_cast<double>((old.x + velocity_.x) * 0.01f + drift_.x);
    position_[1] += static_cast<double>((old.y + velocity_.y) * 0.01f + drift_.y);
    position_[2] += static_cast<double>((old.z + velocity_.z) * 0.01f + drift_.z);
    // Half of the fins' turn before the frame turns, half after.
    const float h = 0.01f * inertiaInv_;
    // The added 1 keeps some damping when the body hardly moves.
    const float damping = 0.005f * (q + 1.0f);
    // The turning moment has the opposite sign to the fins' force, which brings the nose back to
    // the flight path; the second term damps the swing.
    const float pitch = length_ * (-finMomentFactor_ * forceUp - damping * (0.08f * alpha + angularRate_.x));
    const float yaw = length_ * (-finMomentFactor_ * forceSide - damping * (angularRate_.y - 0.08f * beta));
    angularRate_.x += h * pitch;
    angularRate_.y += h * yaw;
    angularRate_.z *= 0.85f;
    Rotate(1);
    angularRate_.x += h * pitch;
    angularRate_.y += h * yaw;
}

// True means the body carries on, which includes not having met the water yet: it is rising, or
// more than 0.25 m above the surface. More than 5 m below, or with the nose over about 20 degrees
// down or 11.5 up, it is lost.
bool PHYS_CYLINDRICAL_BODY::WaterContact() {
    if (inWater_ > 0)
        return true;
    if (kindFlags_ < kBombValue || kindFlags_ > kTorpedoValue)
        return false;
    if (kindFlags_ == kBombValue && (mass_ < 200.0f || mass_ > 600.0f))
        return false;
    const double surface = static_cast<double>(surfaceLevel_);
    if (velocity_.y > 0.1f || position_[1] > surface + 0.25)
        return true;
    if (position_[1] < surface - 5.0)
        return false;
    if (direction_.y < -0.35f || direction_.y > 0.2f)
        return false;
    return (kindFlags_ & kBodyBomb) != 0 ? BombWaterContact() : TorpedoWaterContact();
}

bool PHYS_CYLINDRICAL_BODY::BombWaterContact() {
    if (fuseDelaySteps_ == 0)
        return false;
    if (stepCount_ > armingSteps_) {
        // Only the first contact after arming starts the delay; later skips leave it running. A
        // contact at step 200 with a delay of 50 sets step 250, and the life is extended so that
        // it does not end earlier.
        if (fuseStep_ == 0) {
            fuseStep_ = static_cast<std::uint16_t>(stepCount_ + fuseDelaySteps_);
            if (lifeSteps_ < fuseStep_)
                lifeSteps_ = fuseStep_;
        }
    } else {
        armingSteps_ = stepCount_;  // the water arms it
    }
    // Even a good contact fails about once in 16. The draw is made only when the other tests have
    // passed, so refused contacts use up no random number.
    if (speed_ < minSkipSpeed_ || speed_ > kMaxWaterSpeed || direction_.y < -0.35f || velocity_.y < -32.0f ||
        (FLIGHT::Draw() & 15u) == 0)
        return false;
    Skip();
    // Each skip lowers the needed speed, but not below 60: 90 becomes 72, then 60. Skip also takes
    // a fifth of the velocity, so a chain of skips ends by itself.
    minSkipSpeed_ *= 0.8f;
    if (minSkipSpeed_ < 60.0f)
        minSkipSpeed_ = 60.0f;
    return true;
}

bool PHYS_CYLINDRICAL_BODY::TorpedoWaterContact() {
    if (speed_ < 50.0f || speed_ > kMaxWaterSpeed || velocity_.y < -26.0f)
        return false;
    // Fast and flat skips, otherwise the run begins. With direction_.y at -0.05, 110 m/s skips and
    // 90 m/s enters the water.
    if ((direction_.y > -0.1f && speed_ > 100.0f) || (direction_.y > 0.0f && speed_ > 75.0f)) {
        Skip();
        return true;
    }
    EnterRun();
    return true;
}

void PHYS_CYLINDRICAL_BODY::Skip() {
    // Half a metre up clears the 0.25 m margin in WaterContact, so the same contact is not counted
    // twice.
    position_[1] = static_cast<double>(surfaceLevel_) + 0.5;
    velocity_.VectorScale(0.8f);
    // A fall of 10 m/s is scaled to 8 and turned into a climb of 6.
    if (velocity_.y < 0.0f)
        velocity_.y = -0.75f * velocity_.y;
    direction_.y = 0.5f * std::fabs(direction_.y);
    VectorCross(up_, direction_, side_);
    VectorNormalizeTo(up_, up_);
}

void PHYS_CYLINDRICAL_BODY::EnterRun() {
    inWater_ = 1;
    direction_.y = 0.0f;
    VectorNormalizeTo(direction_, direction_);
    side_.y = 0.0f;
    VectorNormalizeTo(side_, side_);
    // Flattening the two axes separately can leave them out of square; the two cross products make
    // side_ perpendicular to the others again.
    VectorCross(up_, direction_, side_);
    VectorCross(side_, up_, direction_);
    VectorNormalizeTo(side_, side_);
    position_[1] = 0.1 * static_cast<double>(surfaceLevel_) + 0.9 * position_[1];
    // The entry speed is dropped: the run goes at runSpeed_ from its first step, and RunStep
    // applies no drag.
    VectorScaled(velocity_, direction_, runSpeed_);
    speed_ = runSpeed_;
    speedSquared_ = runSpeed_ * runSpeed_;
    angularRate_ = VECTOR3{0.0f, 0.0f, 0.0f};
}

bool PHYS_CYLINDRICAL_BODY::IsArmed() const {
    if ((kindFlags_ & kBodyExplosive) == 0 || charge_ <= 0.0f)
        return false;
    // With no delay started fuseStep_ is 0 and this passes; a bomb whose delay is running is not
    // armed until it ends.
    if (fuseDelaySteps_ != 0 && stepCount_ < fuseStep_)
        return false;
    // Explosive kinds below the bomb's value are armed at once, a bomb after its arming steps, a
    // torpedo only after more than armingSteps_ steps in the water.
    return kindFlags_ < kBombValue || ((kindFlags_ & kBodyBomb) != 0 && stepCount_ > armingSteps_) ||
           ((kindFlags_ & kBodyTorpedo) != 0 && fuseStep_ > armingSteps_ && inWater_ > 0);
}

float PHYS_CYLINDRICAL_BODY::GetImpactDamage(float distance, bool cubicFalloff) const {
    const float speedSquared = velocity_.VectorLengthSquared();
    if (kindFlags_ == kBombValue) {
        // An unarmed or nearly empty bomb hurts only what it touches, by its speed.
        if (stepCount_ < armingSteps_ || charge_ < 10.0f)
            return distance > 0.2f ? 0.0f : speedSquared * charge_ * 0.00001f;
        const float falloff = cubicFalloff ? 1.0f / (1.0f + 0.02f * distance) : 1.0f;
        const float radius = static_cast<float>(blastRadius_);
        float damage = falloff * charge_;
        // The divisor is 1 at the radius, so damage has no jump there, and 13.375 at twice the
        // radius. Charge 100, radius 20, distance 40 gives 7.48 without the flag; with it the
        // falloff 1/1.8 gives 4.15, which is under 7 and becomes 0.
        if (distance > radius)
            damage /= 4.125f * distance * distance / (radius * radius) - 3.125f;
        if ((cubicFalloff && damage < 7.0f) || damage < 0.0005f * charge_)
            return 0.0f;
        return damage;
    }
    if ((kindFlags_ & kBodyExplosive) != 0) {
        const float damage = cubicFalloff ? charge_ / (1.0f + 0.007f * distance * distance * distance)
                                          : charge_ / (1.0f + 0.03f * distance * distance);
        if ((cubicFalloff && damage < 7.0f) || damage < 0.0006f * charge_)
            return 0.0f;
        return damage;
    }
    return distance > 0.001f ? 0.0f : speedSquared * mass_ * 0.00001f;
}

float PHYS_CYLINDRICAL_BODY::GetHitEnergy(const VECTOR3& targetVelocity) const {
    VECTOR3 relative;
    // Speed relative to the target counts, so a head-on hit weighs more than one from behind.
    VectorDifference(relative, velocity_, targetVelocity);
    const float relativeSquared = relative.VectorLengthSquared();
    if (charge_ < 10.0f)
        return relativeSquared * mass_ * 0.00002f;
    if (kindFlags_ == kTorpedoValue)
        return fuseStep_ >= armingSteps_ && inWater_ != 0 ? charge_ : relativeSquared * mass_ * 0.00005f;
    if (kindFlags_ == kBombValue) {
        const int steps = stepCount_, arming = armingSteps_;
        // A hard fall can make up for missing arming time: 20 steps early, the limit is -30 m/s,
        // so a bomb falling at 40 passes this test. In its first 25 steps it needs a fall of at
        // least 100 m/s.
        const bool dud = (steps < arming && velocity_.y > static_cast<float>(steps - arming - 10)) ||
                         (steps < 25 && velocity_.y > -100.0f) || (fuseDelaySteps_ != 0 && steps < fuseStep_);
        return dud ? relativeSquared * mass_ * 0.00005f : charge_;
    }
    return (kindFlags_ & kBodyExplosive) != 0 ? charge_ : relativeSquared * mass_ * 0.00001f;
}

bool PHYS_CYLINDRICAL_BODY::SetFuseDelay(float seconds) {
    // Written as a negated range so that a NaN is refused too.
    if ((kindFlags_ & (kBodyExplosive | kBodyBomb)) == 0 || !(seconds >= 0.0f && seconds <= 60.0f))
        return false;
    fuseDelaySteps_ = static_cast<std::uint16_t>(std::lrintf(seconds * kStepsPerSecond));
    return true;
}

bool PHYS_CYLINDRICAL_BODY::SetBlastRadius(float metres) {
    if ((kindFlags_ & kBodyBomb) == 0)
        return false;
    // The limits fit the 8-bit field and keep the radius above 0, as GetImpactDamage divides by
    // its square. Fractions are cut: 12.7 is stored as 12.
    blastRadius_ = static_cast<std::uint8_t>(metres < 5.0f ? 5.0f : (metres > 100.0f ? 100.0f : metres));
    return true;
}

bool PHYS_CYLINDRICAL_BODY::SetTorpedoRun(int steps, float speed) {
    if ((kindFlags_ & kBodyTorpedo) == 0)
        return false;
    // Values out of range fall back to the default instead of the nearest limit: 13000 gives 5000.
    // SetKind resets both values for a torpedo, so this belongs after the launch.
    runLimitSteps_ = static_cast<std::uint16_t>(steps < 2500 || steps > 12500 ? 5000 : steps);
    runSpeed_ = speed >= 5.0f && speed <= 30.0f ? speed : 10.0f;
    return true;
}

int PHYS_CYLINDRICAL_BODY::GetFuseState() const {
    if (kindFlags_ < kBombValue)
        return 0;
    if ((kindFlags_ & kBodyTorpedo) != 0)
        return armingSteps_ < runLimitSteps_ ? 0 : -1;
    if (stepCount_ <= armingSteps_)
        return -1;
    // An armed bomb reports its full delay until the delay starts, then the steps left.
    if (fuseStep_ == 0)
        return fuseDelaySteps_;
    const int left = fuseStep_ - stepCount_;
    return left < 0 ? 0 : left;
}

int PHYS_CYLINDRICAL_BODY::FuseOnImpact() {
    if (kindFlags_ < kBombValue || (kindFlags_ & kBodyTorpedo) != 0 || stepCount_ <= armingSteps_)
        return GetFuseState();
    if (fuseDelaySteps_ == 0)
        return 0;
    // The delay already runs, from the water. The rest is read before fuseStep_ is overwritten;
    // the caller gets it, and the next step in flight answers false.
    if (fuseStep_ != 0) {
        const int left = fuseStep_ - stepCount_;
        fuseStep_ = stepCount_;
        return left < 0 ? 0 : left;
    }
    // The longer the delay, the likelier the fuze fails.
    const int delay = fuseDelaySteps_;
    // The fuze fails when all masked bits are 0: once in 64 for a delay of 100 steps, every second
    // time above 1250.
    const std::uint32_t mask = delay > 1250   ? 1u
                               : delay > 1000 ? 3u
                               : delay > 750  ? 7u
                               : delay > 500  ? 15u
                               : delay > 250  ? 31u
                                              : 63u;
    if ((FLIGHT::Draw() & mask) != 0) {
        fuseStep_ = stepCount_;
        return fuseDelaySteps_;
    }
    fuseStep_ = static_cast<std::uint16_t>(stepCount_ + fuseDelaySteps_);
    // Arming moves to the step where the body's life ends, so until then IsArmed stays false and
    // GetFuseState answers -1.
    armingSteps_ = fuseStep_;
    return -1;
}

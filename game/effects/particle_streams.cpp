/*
 * Simulates and draws the parts of an effect: particle streams, a shock wave ring and the thrown
 * emitter BOMB_EMITTER. Update turns game time into fixed steps and keeps the remainder in
 * lastStep_, so motion does not depend on the frame rate; the first call merely sets the start
 * times. Render then writes vertices into the drawing's scratch array, and Draw copies them into
 * the vertex buffer and submits them. Ages run from 0 to 1 as a share of life, and the size and
 * colour curves are read on that scale.
 */
#include "effects/particle_streams.h"

#include <algorithm>
#include <cmath>

#include "base/small_utilities.h"
#include "effects/stream_drawing.h"
#include "prefs/game_config.h"

namespace EFFECTS {

namespace {

constexpr float kTwoPi = 6.28318530717958647692f;
constexpr float kTwoToThe31 = 2147483648.0f;
constexpr int kSineEntries = 8192;
// The most steps one Update makes up for; at 40 ms a step that is 2 seconds.
constexpr int kCatchUpLimit = 50;
// Milliseconds of the step to which the gravity step and the viscosities refer, 25 to the second.
constexpr int kReferenceStep = 40;

const float* SineTable() {
    static const auto table = [] {
        std::vector<float> values(kSineEntries);
        for (int i = 0; i < kSineEntries; ++i)
            values[static_cast<std::size_t>(i)] =
                static_cast<float>(std::sin(static_cast<double>(i) * 6.283185307179586 / kSineEntries));
        return values;
    }();
    return table.data();
}

int SineIndex(float angle) {
    const float entries = angle * (static_cast<float>(kSineEntries) / kTwoPi);
    // The negated test also sends NaN to entry 0. Below the limit, floor and the mask wrap
    // negative angles properly: -0.001 gives -1.3 entries, floored to -2, which masks to 8190.
    if (!(std::fabs(entries) < 1.0e9f))
        return 0;
    return static_cast<int>(static_cast<long long>(std::floor(entries)) & (kSineEntries - 1));
}

float RandomTurn() {
    return static_cast<float>(GAME::TABLE_RANDOM::Next() & 0x7FFFFFFFu) * kTwoPi / kTwoToThe31;
}

float Trunc(float seconds) {
    return std::trunc(seconds * 1000.0f);
}

std::int32_t Ms(float seconds) {
    const float ms = Trunc(seconds);
    // Clamped before the cast, since converting a float beyond the int32 range is undefined.
    return ms >= 2.0e9f ? 2000000000 : ms <= -2.0e9f ? -2000000000 : static_cast<std::int32_t>(ms);
}

VECTOR3 Add(const VECTOR3& a, const VECTOR3& b) {
    return VECTOR3{a.x + b.x, a.y + b.y, a.z + b.z};
}
VECTOR3 Scale(const VECTOR3& a, float k) {
    return VECTOR3{a.x * k, a.y * k, a.z * k};
}

// Size factor of a draw s between the two factors.
float BySize(int on, const float (&factors)[2], float s) {
    // s is the draw that also chose the particle's size, so a larger particle gets the factor
    // nearer factors[1]: factors 0.5 and 2 with s = 0.5 give 1.25.
    return on != 0 ? factors[0] + (factors[1] - factors[0]) * s : 1.0f;
}

// The curve step for a value past its boundary: the interval holding the
// age, searched from the second-last step down to the one after the index.
template <class STEP>
int FindInterval(const std::vector<STEP>& steps, int index, float age) {
    // With step times 0, 0.3, 0.7 and 1, index 0 and age 0.75, the search starts at k = 2 and
    // finds it at once, skipping interval 1. Intervals are half open, so an age at or past the
    // last time finds none and gives -1; callers then keep the value they have.
    for (int k = static_cast<int>(steps.size()) - 2; k > index; --k)
        if (steps[static_cast<std::size_t>(k)].time <= age &&
            age < steps[static_cast<std::size_t>(k + 1)].time)
            return k;
    return -1;
}

void SetColour(float (&out)[4], const STREAM_MATERIAL_DIFFUSE_STEP& s) {
    out[0] = s.red, out[1] = s.green, out[2] = s.blue, out[3] = s.alpha;
}

// The colour curve's interval starting at step k for an age step.
void ColourInterval(const std::vector<STREAM_MATERIAL_DIFFUSE_STEP>& steps, int k, float ageStep,
                    float (&colour)[4], float (&increment)[4], float& boundary) {
    const STREAM_MATERIAL_DIFFUSE_STEP& a = steps[static_cast<std::size_t>(k)];
    const STREAM_MATERIAL_DIFFUSE_STEP& b = steps[static_cast<std::size_t>(k + 1)];
    // Particles are born at age 0, so the first interval is measured from 0 whatever time its step
    // carries.
    const float span = k == 0 ? b.time : b.time - a.time;
    float from[4], to[4];
    SetColour(from, a);
    SetColour(to, b);
    // Per-step change: alpha falling from 1 to 0 over a span of 0.5 with an age step of 0.01
    // changes by -0.02, reaching 0 after 50 steps.
    for (int c = 0; c < 4; ++c) increment[c] = (to[c] - from[c]) * ageStep / span;
    boundary = b.time;
    SetColour(colour, a);
}

// Up to the boundary the colour moves by plain addition. Past it the colour is set afresh from the
// new interval's first step, which drops the rounding error gathered on the way.
void AdvanceColour(const std::vector<STREAM_MATERIAL_DIFFUSE_STEP>& steps, float age, float ageStep,
                   float (&colour)[4], float (&increment)[4], int& index, float& boundary) {
    if (age <= boundary) {
        for (int c = 0; c < 4; ++c) colour[c] += increment[c];
        return;
    }
    const int k = FindInterval(steps, index, age);
    if (k < 0)
        return;
    index = k;
    ColourInterval(steps, k, ageStep, colour, increment, boundary);
}

}  // namespace

float RandomUnit() {
    // The mask keeps 31 bits, so the result is not negative. The largest value rounds up to 2 to
    // the 31st as a float, so 1.0 itself can come out.
    return static_cast<float>(GAME::TABLE_RANDOM::Next() & 0x7FFFFFFFu) / kTwoToThe31;
}

float RandomBetween(float a, float b) {
    return a + (b - a) * RandomUnit();
}

float TableSin(float angle) {
    return SineTable()[SineIndex(angle)];
}

float TableCos(float angle) {
    // The cosine is the sine a quarter turn, or 2048 entries, further on; the mask wraps it past
    // the table's end.
    return SineTable()[(SineIndex(angle) + kSineEntries / 4) & (kSineEntries - 1)];
}

VECTOR3 TransformPoint(const VECTOR3& p, const MATRIX4& m) {
    // Points are row vectors: the translation is row 3, and w is taken as 1 without a division.
    return VECTOR3{p.x * m.m[0][0] + p.y * m.m[1][0] + p.z * m.m[2][0] + m.m[3][0],
                   p.x * m.m[0][1] + p.y * m.m[1][1] + p.z * m.m[2][1] + m.m[3][1],
                   p.x * m.m[0][2] + p.y * m.m[1][2] + p.z * m.m[2][2] + m.m[3][2]};
}

MATRIX4 MultiplyMatrices(const MATRIX4& a, const MATRIX4& b) {
    MATRIX4 out;
    MatrixMultiply(out, a, b);
    return out;
}

// ---- BOMB_EMITTER ----

BOMB_EMITTER::BOMB_EMITTER(const EMITTER_PATTERN& pattern)
    : local_(pattern.localCoordinates),
      wind_(pattern.affectedByWind),
      gravity_(pattern.gravityModifier),
      keep_(1.0f - pattern.viscosity) {
    const float elevation = RandomBetween(pattern.dirAngle[0], pattern.dirAngle[1]);
    const float azimuth = RandomTurn();
    const float speed = RandomBetween(pattern.velocity[0], pattern.velocity[1]);
    const float ce = TableCos(elevation);
    // Units per second become units per 40 ms step: a speed of 100 moves the emitter 4 units a
    // step.
    velocity_ =
        Scale(VECTOR3{ce * TableSin(azimuth), ce * TableCos(azimuth), TableSin(elevation)}, speed * 0.04f);
}

void BOMB_EMITTER::Update(std::int32_t time, const VECTOR3& owner, const VECTOR3& windStep,
                          const VECTOR3& gravityStep) {
    if (local_ == 0) {
        // lastOwner_ holds nothing useful on the first call, so the owner's movement is added from
        // the second call on.
        if (first_ == 0)
            position_ = Add(position_,
                            VECTOR3{owner.x - lastOwner_.x, owner.y - lastOwner_.y, owner.z - lastOwner_.z});
        lastOwner_ = owner;
    }
    if (first_ != 0)
        lastStep_ = time;
    // Time short of a whole step waits for the next call: 100 ms after the last step runs two
    // steps and leaves 20 ms.
    while (time - lastStep_ >= kReferenceStep) {
        if (wind_ != 0)
            velocity_ = Add(windStep, Scale(VECTOR3{velocity_.x - windStep.x, velocity_.y - windStep.y,
                                                    velocity_.z - windStep.z},
                                            keep_));
        else
            velocity_ = Scale(velocity_, keep_);
        velocity_ = Add(velocity_, Scale(gravityStep, gravity_));
        position_ = Add(position_, velocity_);
        lastStep_ += kReferenceStep;
    }
    first_ = 0;
}

// ---- ABSTRACT_STREAM ----

ABSTRACT_STREAM::ABSTRACT_STREAM() = default;
ABSTRACT_STREAM::~ABSTRACT_STREAM() = default;

// Expects the first count entries of scratch to be filled and count to fit the buffer.
// lastVertices_ stays 0 unless the geometry was really submitted, also when the lock fails.
void ABSTRACT_STREAM::Draw(int count) {
    lastVertices_ = 0;
    if (!drawing_ || !drawing_->Usable() || count <= 0)
        return;
    void* out = drawing_->buffer->Lock(1);
    if (out == nullptr)
        return;
    std::copy_n(drawing_->scratch.data(), count, static_cast<RENDER::VERTEX2D*>(out));
    drawing_->buffer->SetCount(count);
    drawing_->buffer->Unlock();
    drawing_->geometric->Render(drawing_->shader);
    lastVertices_ = count;
}

// ---- PARTICLES_STREAM ----

float PARTICLES_STREAM::SmokeScale() {
    const GAME_CONFIG& config = GameConfig();
    if (config.smokeLengthSteps <= 0)
        return 1.0f;
    const float share = std::clamp(
        static_cast<float>(config.smokeLength) / static_cast<float>(config.smokeLengthSteps), 0.0f, 1.0f);
    // The setting's lowest value still leaves a fifth: shares of 0, 0.5 and 1 give 0.2, 0.6 and 1.
    return 0.2f + 0.8f * share;
}

PARTICLES_STREAM::PARTICLES_STREAM(const STREAM_PATTERN& p, int emitterIndex, int smokeParameter)
    : emitter_(emitterIndex) {
    startDelay_ = RandomBetween(p.beginGenerate[0], p.beginGenerate[1]);
    period_ = p.generationPeriod;
    birthRate_ = p.birthRate;
    std::copy_n(p.particleLife, 2, life_);
    // For smoke the caller's parameter replaces the generation period, in seconds. The scale
    // shrinks both birth rate and life, so where the two decide the number alive, a scale of 0.6
    // leaves 0.36 of the particles.
    if (p.smoke != 0) {
        const float scale = SmokeScale();
        period_ = static_cast<float>(smokeParameter);
        birthRate_ *= scale;
        life_[0] *= scale, life_[1] *= scale;
    }
    endless_ = p.endless;
    std::copy_n(p.velocity, 2, velocity_);
    velocityBySize_ = p.velocityBySize;
    if (velocityBySize_ != 0)
        std::copy_n(p.velocityFactors, 2, velocityFactors_);
    std::copy_n(p.displacement, 2, displacement_);
    std::copy_n(p.rotation, 2, spinRange_);
    spinning_ = p.rotation[0] != 0.0f || p.rotation[1] != 0.0f;
    local_ = p.localCoordinates;
    wind_ = p.affectedByWind;
    gravity_ = p.gravityModifier;
    gravityBySize_ = p.gravityBySize;
    std::copy_n(p.gravityFactors, 2, gravityFactors_);
    viscosity_ = p.viscosity;
    viscosityBySize_ = p.viscosityBySize;
    std::copy_n(p.viscosityFactors, 2, viscosityFactors_);
    std::copy_n(p.angle, 2, elevation_);
    std::copy_n(p.sizeOriginal, 2, baseSize_);
    // A curve without steps holds one of the defaults (factor 1, white).
    sizeSteps_ = p.sizeSteps.empty() ? std::vector<STREAM_PARTICLE_SIZE_STEP>(1) : p.sizeSteps;
    sizeCurve_ = sizeSteps_.size() >= 2;
    colourSteps_ = p.diffuseSteps.empty() ? std::vector<STREAM_MATERIAL_DIFFUSE_STEP>(1) : p.diffuseSteps;
    colourCurve_ = colourSteps_.size() >= 2;
    // The step: 40 ms in local coordinates, else by the written birth rate.
    step_ = local_ != 0 ? 40 : p.birthRate > 50.0f ? 10 : p.birthRate > 25.0f ? 20 : 40;
    stepsPerSecond_ = 1000.0f / static_cast<float>(step_);
    const float lifeMax = life_[1];
    // Estimates how many particles can be alive at once: a longest life of 2 s at 30 births a
    // second over a period of 5 s gives 60, and one slot is added below. If the period is no
    // longer than the life, it sets the limit instead.
    const float b = endless_ != 0 || lifeMax < period_ ? lifeMax * birthRate_ : birthRate_ * period_;
    // A negative or non-finite estimate falls back to one slot, so the ring that Emit writes into
    // has at least one.
    capacity_ = std::isfinite(b) && b >= 0.0f
                    ? static_cast<int>(std::min(std::trunc(b), static_cast<float>(kCapacityLimit - 1))) + 1
                    : 1;
    particles_.resize(static_cast<std::size_t>(capacity_));
    drawing_ = std::make_unique<STREAM_DRAWING>(p.textureName, p.alphaTextureName, capacity_ * 6, p.additive);
}

int PARTICLES_STREAM::IsAlive() const {
    return alive_ != 0 || (endless_ != 0 && generating_ != 0) ? 1 : 0;
}

std::int32_t PARTICLES_STREAM::GetDuration() const {
    return endless_ != 0 ? -1 : Ms(life_[1] + period_ + startDelay_);
}

// Keeps the previous state so that the next Update can tell that the stream has just been shown.
// On hiding, particles outside local coordinates are dropped, and count_ is zeroed with them
// because the loops rely on it matching the living slots.
void PARTICLES_STREAM::SetHidden(int hidden) {
    hiddenBefore_ = hiddenNow_;
    hiddenNow_ = hidden;
    if (hidden != 0 && local_ == 0) {
        for (PARTICLE& particle : particles_) particle.alive = 0;
        count_ = 0;
    }
}

void PARTICLES_STREAM::Update(std::int32_t time, const MATRIX4& moveAll, const MATRIX4& moveRotation,
                              const VECTOR3& emitterPosition, const VECTOR3& windStep,
                              const VECTOR3& gravityStep) {
    const bool firstUpdate = first_ != 0;
    if (firstUpdate) {
        lastStep_ = time;
        start_ = time + Ms(startDelay_);
        end_ = time + Ms(startDelay_ + period_);
        carry_ = 0;
        next_ = 0;
    }
    const bool justShown = hiddenNow_ == 0 && hiddenBefore_ != 0;
    hiddenBefore_ = hiddenNow_;
    // On the first update n is 1, yet the while loop below runs no step, since lastStep_ was just
    // set to time.
    int n = firstUpdate ? 1 : (time - lastStep_) / step_;
    bool catchUp = false;
    // After a long gap the surplus is dropped: 10 s at 40 ms would be 250 steps, of which 50 run
    // before lastStep_ jumps to time. A stream just shown runs a single step in the same way, so
    // its hidden time is not replayed.
    if (n > kCatchUpLimit)
        n = kCatchUpLimit, catchUp = true;
    if (justShown)
        n = 1, catchUp = true;
    if (n > 0) {
        const bool world = local_ == 0 && !firstUpdate;
        VECTOR3 offset{0, 0, 0};
        if (world) {
            // A single step takes the whole move at once. With several, the rotation matrix is
            // applied now and the shift is spread over the steps, so births in between leave an
            // even trail: a shift of -12 over 4 steps puts a particle born in the first at -9 and
            // one born in the last at 0.
            const MATRIX4& move = n == 1 ? moveAll : moveRotation;
            int seen = 0;
            for (PARTICLE& particle : particles_) {
                // The loop stops once count_ living particles have been met, so count_ must equal
                // the number of living slots or the rest would be missed.
                if (seen == count_)
                    break;
                if (particle.alive == 0)
                    continue;
                ++seen;
                particle.position = TransformPoint(particle.position, move);
            }
            if (n > 1)
                offset = Scale(VECTOR3{moveAll.m[3][0], moveAll.m[3][1], moveAll.m[3][2]},
                               1.0f / static_cast<float>(n));
        }
        // Velocity is per step, so gravity shrinks with the square of the step time: 50 steps a
        // second give 625 / 2500, a quarter of the 40 ms value.
        const VECTOR3 gravity = Scale(gravityStep, 625.0f / (stepsPerSecond_ * stepsPerSecond_));
        const auto oneStep = [&] {
            if (n > 1 && world) {
                int seen = 0;
                for (PARTICLE& particle : particles_) {
                    if (seen == count_)
                        break;
                    if (particle.alive == 0)
                        continue;
                    ++seen;
                    particle.position = Add(particle.position, offset);
                }
            }
            // Stepping comes before emitting, so a new particle is first drawn at its birth place
            // with age 0.
            StepParticles(windStep, gravity);
            Emit(emitterPosition);
            lastStep_ += step_;
        };
        if (catchUp) {
            for (int i = 0; i < n; ++i) oneStep();
            lastStep_ = time;
        } else {
            while (time - lastStep_ >= step_) oneStep();
        }
    }
    // A stream with an end stays alive past end_ until its last particle has died.
    alive_ = endless_ != 0 ? (generating_ != 0 || count_ > 0) : (time - end_ < 0 || count_ > 0);
    first_ = 0;
}

void PARTICLES_STREAM::StepParticles(const VECTOR3& wind, const VECTOR3& gravity) {
    int seen = 0;
    // Deaths lower count_ inside the loop, so the number to visit is fixed beforehand.
    const int live = count_;
    for (PARTICLE& p : particles_) {
        if (seen == live)
            break;
        if (p.alive == 0)
            continue;
        ++seen;
        p.age += p.ageStep;
        if (!(p.age <= 1.0f)) {
            p.alive = 0;
            --count_;
            continue;
        }
        // Drag works on the difference from the wind, so the velocity settles towards the wind's
        // and not towards rest.
        if (wind_ != 0)
            p.velocity = Add(
                wind,
                Scale(VECTOR3{p.velocity.x - wind.x, p.velocity.y - wind.y, p.velocity.z - wind.z}, p.keep));
        else
            p.velocity = Scale(p.velocity, p.keep);
        p.velocity = Add(p.velocity, Scale(gravity, p.gravity));
        p.position = Add(p.position, p.velocity);
        // Same scheme as AdvanceColour: add up to the boundary, then restart from the new
        // interval's exact size; past the last step the size stays.
        if (sizeCurve_ != 0) {
            if (p.age <= p.sizeBoundary) {
                p.size += p.sizeIncrement;
            } else {
                const int k = FindInterval(sizeSteps_, p.sizeIndex, p.age);
                if (k >= 0) {
                    const STREAM_PARTICLE_SIZE_STEP& a = sizeSteps_[static_cast<std::size_t>(k)];
                    const STREAM_PARTICLE_SIZE_STEP& b = sizeSteps_[static_cast<std::size_t>(k + 1)];
                    p.sizeIndex = k;
                    p.sizeBoundary = b.time;
                    p.sizeIncrement = (b.factor - a.factor) * p.ageStep * p.baseSize / (b.time - a.time);
                    p.size = p.baseSize * a.factor;
                }
            }
        }
        if (colourCurve_ != 0)
            AdvanceColour(colourSteps_, p.age, p.ageStep, p.colour, p.colourIncrement, p.colourIndex,
                          p.colourBoundary);
        if (spinning_ != 0)
            p.angle += p.spin;
    }
}

void PARTICLES_STREAM::Emit(const VECTOR3& at) {
    if (endless_ == 0 && lastStep_ - end_ > 0)
        return;
    if (lastStep_ - start_ < 0)
        return;
    // Fractions of births carry over: 40 ms at 30 a second is 1.2, so most steps make one particle
    // and about each fifth makes two. Whole births are taken off even while generating_ is 0, so
    // switching it on again causes no burst.
    carry_ += static_cast<float>(step_) * birthRate_ * 0.001f;
    const float whole = std::trunc(carry_);
    carry_ -= whole;
    if (generating_ == 0 || whole < 1.0f)
        return;
    const int m = static_cast<int>(std::min(whole, static_cast<float>(capacity_)));
    for (int i = 0; i < m; ++i) {
        PARTICLE& p = particles_[static_cast<std::size_t>(next_)];
        // The slots form a ring, and a full one overwrites the slot at next_. A particle still
        // living there is counted out first, because NewParticle counts the new one in.
        if (p.alive != 0)
            --count_;
        NewParticle(p, at);
        next_ = next_ + 1 == capacity_ ? 0 : next_ + 1;
    }
}

void PARTICLES_STREAM::NewParticle(PARTICLE& p, const VECTOR3& at) {
    p = PARTICLE();
    p.alive = 1;
    const float life = RandomBetween(life_[0], life_[1]);
    // A life of 2 s at 25 steps a second gives 0.02, so the particle ages through 50 steps.
    p.ageStep = 1.0f / (life * stepsPerSecond_);
    ++count_;
    // One draw serves size, speed, gravity and viscosity factors, which ties them together in each
    // particle.
    const float s = RandomUnit();
    p.baseSize = baseSize_[0] + (baseSize_[1] - baseSize_[0]) * s;
    p.size = p.baseSize * sizeSteps_[0].factor;
    if (sizeCurve_ != 0) {
        p.sizeIndex = 0;
        p.sizeBoundary = sizeSteps_[1].time;
        p.sizeIncrement =
            (sizeSteps_[1].factor - sizeSteps_[0].factor) * (p.baseSize / sizeSteps_[1].time) * p.ageStep;
    }
    const float azimuth = RandomTurn();
    const float elevation = RandomBetween(elevation_[0], elevation_[1]);
    const float ce = std::cos(elevation);
    const VECTOR3 d{ce * std::sin(azimuth), ce * std::cos(azimuth), std::sin(elevation)};
    p.position = Add(at, Scale(d, RandomBetween(displacement_[0], displacement_[1])));
    float speed = RandomBetween(velocity_[0], velocity_[1]);
    if (velocityBySize_ != 0)
        speed *= BySize(1, velocityFactors_, s);
    // Units per second become units per step: 100 at a 20 ms step is 2.
    p.velocity = Scale(d, speed * 0.001f * static_cast<float>(step_));
    p.gravity = gravity_ * BySize(gravityBySize_, gravityFactors_, s);
    const float viscosity = viscosity_ * BySize(viscosityBySize_, viscosityFactors_, s);
    // The viscosity is stated per 40 ms step, and the exponent converts it: 0.19 at 50 steps a
    // second keeps 0.9 a step, which is 0.81 after two.
    p.keep = std::pow(1.0f - viscosity, 25.0f / stepsPerSecond_);
    p.angle = RandomTurn();
    if (spinning_ != 0)
        p.spin = RandomBetween(spinRange_[0], spinRange_[1]) / stepsPerSecond_;
    SetColour(p.colour, colourSteps_[0]);
    if (colourCurve_ != 0) {
        p.colourIndex = 0;
        // The starting colour is already set above, so this copy is discarded; the call is for the
        // increment and the boundary.
        float colour[4];
        ColourInterval(colourSteps_, 0, p.ageStep, colour, p.colourIncrement, p.colourBoundary);
    }
}

void PARTICLES_STREAM::Render(const VECTOR3& up, const VECTOR3& right) {
    if (!drawing_ || !drawing_->Usable()) {
        lastVertices_ = 0;
        return;
    }
    std::vector<RENDER::VERTEX2D>& out = drawing_->scratch;
    const std::size_t needed = static_cast<std::size_t>(count_) * 6;
    if (out.size() != needed)
        out.resize(needed);
    std::size_t at = 0;
    int seen = 0;
    for (const PARTICLE& p : particles_) {
        if (seen == count_)
            break;
        if (p.alive == 0)
            continue;
        ++seen;
        const float s = TableSin(p.angle), c = TableCos(p.angle), z = p.size;
        // v and h are the up and right axes turned by the particle's angle and scaled by its size.
        // The corners lie at plus and minus one of both, so with unit axes the square's edge is
        // twice the size.
        const VECTOR3 v = Scale(Add(Scale(right, s), Scale(up, c)), z);
        const VECTOR3 h = Scale(Add(Scale(right, c), Scale(up, -s)), z);
        const std::uint32_t colour = PackColour(p.colour);
        const auto put = [&](float hx, float vx, float u, float w) {
            out[at++] = RENDER::VERTEX2D{p.position.x + hx * h.x + vx * v.x,
                                         p.position.y + hx * h.y + vx * v.y,
                                         p.position.z + hx * h.z + vx * v.z,
                                         colour,
                                         u,
                                         w};
        };
        put(1, 1, 1, 1);
        put(-1, 1, 0, 1);
        put(-1, -1, 0, 0);
        put(1, 1, 1, 1);
        put(-1, -1, 0, 0);
        put(1, -1, 1, 0);
    }
    Draw(static_cast<int>(at));
}

// ---- SHOCKWAVE_STREAM ----

namespace {
std::vector<SHOCKWAVE_VERTEX>& Mesh() {
    // One mesh is shared by the shock waves. It should be set before they are built, since the
    // constructor sizes the buffer from it.
    static std::vector<SHOCKWAVE_VERTEX> mesh;
    return mesh;
}
}  // namespace

const std::vector<SHOCKWAVE_VERTEX>& ShockWaveMesh() {
    return Mesh();
}

void SetShockWaveMesh(std::vector<SHOCKWAVE_VERTEX> mesh) {
    Mesh() = std::move(mesh);
}

SHOCKWAVE_STREAM::SHOCKWAVE_STREAM(const STREAM_PATTERN& p, int emitterIndex) : emitter_(emitterIndex) {
    startDelay_ = RandomBetween(p.beginGenerate[0], p.beginGenerate[1]);
    expansion_ = 0.04f * RandomBetween(p.velocity[0], p.velocity[1]);
    initialRadius_ = RandomBetween(p.displacement[0], p.displacement[1]);
    life_ = RandomBetween(p.particleLife[0], p.particleLife[1]);
    local_ = p.localCoordinates;
    keep_ = 1.0f - p.viscosity;
    colourSteps_ = p.diffuseSteps.empty() ? std::vector<STREAM_MATERIAL_DIFFUSE_STEP>(1) : p.diffuseSteps;
    colourCurve_ = colourSteps_.size() >= 2;
    const int vertices = static_cast<int>(ShockWaveMesh().size());
    // Without a mesh no drawing is made; the ring still runs its time, and Render does nothing.
    if (vertices > 0)
        drawing_ = std::make_unique<STREAM_DRAWING>(p.textureName, p.alphaTextureName, vertices, p.additive);
}

std::int32_t SHOCKWAVE_STREAM::GetDuration() const {
    return Ms(life_ + startDelay_);
}

void SHOCKWAVE_STREAM::Update(std::int32_t time, const MATRIX4& moveAll, const MATRIX4&,
                              const VECTOR3& emitterPosition, const VECTOR3&, const VECTOR3&) {
    const bool firstUpdate = first_ != 0;
    if (firstUpdate) {
        lastStep_ = time;
        start_ = time + Ms(startDelay_);
        end_ = time + Ms(startDelay_ + life_);
    }
    if (local_ == 0 && !firstUpdate && active_ != 0)
        centre_ = TransformPoint(centre_, moveAll);
    // Start is tried at each step and acts once the delay has passed; the ring then takes its
    // first growth step in the same round.
    while (time - lastStep_ >= kReferenceStep) {
        Start(lastStep_, emitterPosition);
        RingStep(lastStep_);
        lastStep_ += kReferenceStep;
    }
    alive_ = time - end_ < 0;
    first_ = 0;
}

void SHOCKWAVE_STREAM::Start(std::int32_t at, const VECTOR3& emitterPosition) {
    // age_ stays above 1 after the ring has run out, which prevents a second ring.
    if (at - start_ < 0 || at - end_ > 0 || active_ != 0 || age_ > 1.0f)
        return;
    centre_ = emitterPosition;
    radius_ = initialRadius_;
    speed_ = expansion_;
    age_ = 0;
    ageStep_ = 1.0f / (life_ * 25.0f);
    SetColour(colour_, colourSteps_[0]);
    if (colourCurve_ != 0) {
        colourIndex_ = 0;
        float colour[4];
        ColourInterval(colourSteps_, 0, ageStep_, colour, colourIncrement_, colourBoundary_);
    }
    active_ = 1;
}

void SHOCKWAVE_STREAM::RingStep(std::int32_t at) {
    if (at - end_ >= 0 || active_ == 0)
        return;
    age_ += ageStep_;
    active_ = age_ <= 1.0f;
    if (active_ == 0)
        return;
    // The speed is damped before it is added: radius 10, speed 4 and keep 0.9 give 13.6, then
    // 16.84.
    speed_ *= keep_;
    radius_ += speed_;
    if (colourCurve_ != 0)
        AdvanceColour(colourSteps_, age_, ageStep_, colour_, colourIncrement_, colourIndex_, colourBoundary_);
}

void SHOCKWAVE_STREAM::Render(const VECTOR3&, const VECTOR3&) {
    lastVertices_ = 0;
    if (active_ == 0 || !drawing_ || !drawing_->Usable())
        return;
    const std::vector<SHOCKWAVE_VERTEX>& mesh = ShockWaveMesh();
    // The mesh may have been replaced since the buffer was sized, so the count is held to the
    // buffer's capacity.
    const std::size_t count =
        std::min<std::size_t>(mesh.size(), static_cast<std::size_t>(drawing_->buffer->GetCapacity()));
    std::vector<RENDER::VERTEX2D>& out = drawing_->scratch;
    if (out.size() != count)
        out.resize(count);
    const std::uint32_t colour = PackColour(colour_);
    for (std::size_t i = 0; i < count; ++i) {
        const SHOCKWAVE_VERTEX& m = mesh[i];
        out[i] = RENDER::VERTEX2D{centre_.x + radius_ * m.x,
                                  centre_.y + radius_ * m.y,
                                  centre_.z + radius_ * m.z,
                                  colour,
                                  m.u,
                                  m.v};
    }
    Draw(static_cast<int>(count));
}

}  // namespace EFFECTS

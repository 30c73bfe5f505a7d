/*
 * Simulates a fixed pool of particles for one emitter. Update drives a frame: it works out the
 * origin's speed, advances systemClock, lets Dynamics age and move the living and, while emitting,
 * lets Emission fill dead slots. Both split the frame into sample steps and date each step back
 * from systemClock, so the clock has to be advanced before they run. The alive flags and
 * aliveCount describe the same thing and must change together.
 */
#include "render/particles/particle_system.h"

#include <cmath>

#include "console/language/console_registry.h"
#include "console/language/wrappers.h"
#include "core/base/engine_clock.h"
#include "core/runtime/exception.h"

namespace {

template <class P>
std::unique_ptr<P> CloneOf(const std::unique_ptr<P>& part) {
    // An absent part stays absent in the copy, which matters because MakeParticle and MoveParticle
    // choose defaults by testing for null.
    return part ? std::unique_ptr<P>(part->Clone()) : nullptr;
}

float Clamp255(float value) {
    return value < 0 ? 0 : (value > 255 ? 255 : value);
}

VECTOR3 Translation(const MATRIX4& m) {
    // The translation sits in the fourth row of the matrix.
    return VECTOR3{m.m[3][0], m.m[3][1], m.m[3][2]};
}

}  // namespace

// The parts start out null and the assignment fills them, so the list of parts to clone exists in
// one place only.
PARTICLE_EMITTER_DESC::PARTICLE_EMITTER_DESC(const PARTICLE_EMITTER_DESC& other) {
    *this = other;
}

PARTICLE_EMITTER_DESC& PARTICLE_EMITTER_DESC::operator=(const PARTICLE_EMITTER_DESC& other) {
    // Self-assignment returns early instead of replacing every part with a clone of itself.
    if (this == &other)
        return *this;
    emitter = CloneOf(other.emitter);
    life = CloneOf(other.life);
    angle = CloneOf(other.angle);
    spin = CloneOf(other.spin);
    alpha = CloneOf(other.alpha);
    color = CloneOf(other.color);
    size = CloneOf(other.size);
    lift = CloneOf(other.lift);
    emissionRate = CloneOf(other.emissionRate);
    return *this;
}

PARTICLE_SAMPLING& ParticleSampling() {
    static PARTICLE_SAMPLING sampling;
    return sampling;
}

void RegisterParticleVariables() {
    // The console writes straight into the shared sampling values, so a change affects all systems
    // at their next Update.
    PARTICLE_SAMPLING& s = ParticleSampling();
    CONSOLE::RegisterVariable("part_phys_sample", "", CONSOLE::FP_NUMERIC_WRAPPER<float>(&s.physSample), 0,
                              0);
    CONSOLE::RegisterVariable("part_emit_sample", "", CONSOLE::FP_NUMERIC_WRAPPER<float>(&s.emitSample), 0,
                              0);
    CONSOLE::RegisterVariable("part_maxdt", "", CONSOLE::FP_NUMERIC_WRAPPER<float>(&s.maxDt), 0, 0);
}

void UnregisterParticleVariables() {
    CONSOLE::UnregisterVariables("part_*");
}

// One set of fields serves all systems; each system opts in through its own gravity and worldWind
// flags.
GLOBAL_PARTICLE_FIELDS& GlobalParticleFields() {
    static GLOBAL_PARTICLE_FIELDS fields;
    return fields;
}

template <class T>
void ABSTRACT_PARTICLES<T>::Setup(int capacity, const PARTICLE_EMITTER_DESC& desc, T emissionEndTime,
                                  T nominalLife, int emit, int gravityOn, int worldWindOn, int worldSpaceOn) {
    // The check comes before any change, so a refused call leaves the system as it was.
    if (capacity < 0)
        OXLIN_THROW(CORE::IOException("particle system: negative capacity"));
    AssignDescription(desc);
    particles.Resize(capacity);
    // Every slot is overwritten, so no particle from an earlier run survives a repeated Setup.
    for (PARTICLE& particle : particles) particle = PARTICLE{};
    // Without a rate part the rate is 0, and nothing is born.
    emissionRate = description.emissionRate ? description.emissionRate->Begin() : 0;
    emissionStart = systemClock = g_EngineClock.time;
    accumulator = 0;
    aliveCount = CountAlive();
    emissionEnd = emissionEndTime;
    life = nominalLife;
    emitting = emit;
    gravity = gravityOn;
    worldWind = worldWindOn;
    worldSpace = worldSpaceOn;
}

template <class T>
int ABSTRACT_PARTICLES<T>::CountAlive() const {
    int count = 0;
    for (const PARTICLE& particle : particles) count += particle.alive ? 1 : 0;
    return count;
}

template <class T>
void ABSTRACT_PARTICLES<T>::SetEmitting(int on) {
    // Switching off stops births only; living particles go on moving in Dynamics until they
    // expire. Switching on restarts the emission clock, so the full emission time is available
    // again.
    emitting = on;
    accumulator = 0;
    if (!on)
        return;
    emissionRate = description.emissionRate ? description.emissionRate->Begin() : 0;
    emissionStart = systemClock = g_EngineClock.time;
    aliveCount = CountAlive();
    // lastOrigin may date from before a pause, so the next Update must not derive a speed from it;
    // the jump would be passed on to the new particles.
    firstUpdate = 1;
}

template <class T>
void ABSTRACT_PARTICLES<T>::Update(double dt, const MATRIX4& matrix) {
    if (!(dt > 0))
        return;  // nothing to advance, and the origin speed would divide by zero
    const VECTOR3 origin = Translation(matrix);
    VECTOR3 speed{0, 0, 0};
    if (!firstUpdate) {
        // A move of 2 units in half a second gives a speed of 4.
        VectorDifference(speed, origin, lastOrigin);
        speed.VectorScale(static_cast<float>(1.0 / dt));
    }
    // After a gap longer than the nominal life the pool is emptied and only the last life is
    // simulated. With dt 5 and life 2, the clock skips 3 and the remaining 2 run normally.
    if (dt > life) {
        systemClock += dt - life;
        for (PARTICLE& particle : particles) particle.alive = 0;
        aliveCount = 0;
        accumulator = 0;
        VECTOR3 back;
        VectorScaled(back, speed, life);
        // The remembered origin is set to where the emitter would have been one life ago at the
        // same speed.
        VectorDifference(lastOrigin, origin, back);
        dt = life;
    }
    systemClock += dt;
    Dynamics(dt);
    if (!emitting)
        return;
    Emission(dt, matrix, speed);
    // The origin is remembered only while emitting; SetEmitting(1) sets firstUpdate to cover the
    // stale value left by a pause.
    lastOrigin = origin;
    firstUpdate = 0;
}

template <class T>
void ABSTRACT_PARTICLES<T>::MoveParticle(PARTICLE& particle, double t, float step) {
    // Forces from the global fields and the system's own fields are summed and applied directly as
    // acceleration, with no mass involved.
    VECTOR3 sum{0, 0, 0};
    VECTOR3 force;
    const GLOBAL_PARTICLE_FIELDS& global = GlobalParticleFields();
    if (gravity && global.planarGravity) {
        global.planarGravity().Force(force, particle);
        sum.VectorAdd(force);
    }
    if (worldWind && global.worldWind) {
        global.worldWind().Force(force, particle);
        sum.VectorAdd(force);
    }
    for (int i = forceFields.Count() - 1; i >= 0; --i) {
        forceFields[i]->Force(force, particle);
        sum.VectorAdd(force);
    }
    sum.VectorScale(step);
    // Velocity is updated before position, so the move uses the new velocity: from rest, a force
    // of 10 over a step of 0.1 gives velocity 1 and a move of 0.1.
    particle.velocity.VectorAdd(sum);
    VECTOR3 move;
    VectorScaled(move, particle.velocity, step);
    particle.position.VectorAdd(move);
    particle.angle += particle.spin * step;
    for (int i = deflectors.Count() - 1; i >= 0; --i) {
        // A deflector sees the particle after its move, and a result of 0 kills it. The return
        // then skips the remaining deflectors and the curves.
        if (deflectors[i]->Deflect(particle) == 0) {
            particle.alive = 0;
            --aliveCount;
            return;
        }
    }
    // The curves receive the age as a fraction of life: born at 10 with a life of 4, a particle at
    // time 11 has x = 0.25.
    const float x = static_cast<float>((t - particle.birthTime) * particle.inverseLife);
    // Alpha and colour are held within 0 to 255, while size and lift are used as their parts
    // return them.
    if (description.alpha)
        particle.alpha = Clamp255(description.alpha->Value(particle.alpha, step, x));
    if (description.color) {
        const FRGB c = description.color->Value(particle.color, step, x);
        particle.color = FRGB{Clamp255(c.r), Clamp255(c.g), Clamp255(c.b)};
    }
    if (description.size)
        particle.size = description.size->Value(particle.size, step, x);
    if (description.lift)
        particle.lift = description.lift->Value(particle.lift, step, x);
}

template <class T>
void ABSTRACT_PARTICLES<T>::Dynamics(double dt) {
    const PARTICLE_SAMPLING& sampling = ParticleSampling();
    // A sample of zero or less, or NaN, switches movement and ageing off.
    if (!(sampling.physSample > 0))
        return;
    // Time beyond maxDt is not simulated, which bounds the number of steps, but systemClock has
    // already advanced by the whole dt, so particles still age by it.
    double remaining = dt < sampling.maxDt ? dt : sampling.maxDt;
    for (;;) {
        const double step = remaining < sampling.physSample ? remaining : sampling.physSample;
        if (!(step > 0))
            break;
        // This is the clock at the end of the step. With 0.25 left and a sample of 0.1, the steps
        // are 0.1, 0.1 and 0.05, ending 0.15, 0.05 and 0 before systemClock.
        const double t = systemClock - (remaining - step);
        for (int i = particles.Count() - 1; i >= 0; --i) {
            PARTICLE& particle = particles[i];
            if (!particle.alive)
                continue;
            // Expiry is tested before the move, so the curves do not get a fraction above 1.
            if ((t - particle.birthTime) * particle.inverseLife > 1) {
                particle.alive = 0;
                --aliveCount;
                continue;
            }
            MoveParticle(particle, t, static_cast<float>(step));
        }
        remaining -= sampling.physSample;
    }
}

template <class T>
void ABSTRACT_PARTICLES<T>::Emission(double dt, const MATRIX4& matrix, const VECTOR3& originSpeed) {
    const PARTICLE_SAMPLING& sampling = ParticleSampling();
    if (!(sampling.emitSample > 0))
        return;
    // Only world-space particles take over the emitter's speed; local ones keep the velocity that
    // the emitter part gave them.
    const VECTOR3 inherited = worldSpace ? originSpeed : VECTOR3{0, 0, 0};
    const VECTOR3 origin = Translation(matrix);
    MATRIX4 placed = matrix;
    double remaining = dt < sampling.maxDt ? dt : sampling.maxDt;
    const int capacity = particles.Count();
    for (;;) {
        const double step = remaining < sampling.emitSample ? remaining : sampling.emitSample;
        if (!(step > 0))
            break;
        const double ago = remaining - step;
        const double t = systemClock - ago;
        const double age = t - emissionStart;
        // The emitter is moved back along its path to where it was at this step, which spreads
        // births along the path: at speed 10, a step that ended 0.05 earlier is placed 0.5 behind.
        // Only the translation is adjusted; the rest of the matrix is the frame's.
        placed.m[3][0] = origin.x - originSpeed.x * static_cast<float>(ago);
        placed.m[3][1] = origin.y - originSpeed.y * static_cast<float>(ago);
        placed.m[3][2] = origin.z - originSpeed.z * static_cast<float>(ago);
        // Fractions of a particle carry over to later steps: a rate of 30 over 0.05 adds 1.5, so
        // one is born and 0.5 remains.
        accumulator += static_cast<T>(step * emissionRate);
        // Without an emitter nothing is born; the debt keeps growing like a full pool's.
        if (accumulator >= 1 && description.emitter && aliveCount < capacity) {
            // The search for dead slots ends when the pool is full or less than one whole particle
            // is owed.
            for (int i = capacity - 1; i >= 0; --i) {
                if (particles[i].alive)
                    continue;
                MakeParticle(particles[i], t, placed, inherited);
                ++aliveCount;
                if (aliveCount >= capacity)
                    break;
                accumulator -= 1;
                if (accumulator < 1)
                    break;
            }
        }
        // The rate part receives seconds since emission began, not a fraction of life as the
        // particle curves do. The new rate first counts in the next step.
        if (description.emissionRate)
            emissionRate = description.emissionRate->Value(emissionRate, static_cast<float>(step),
                                                           static_cast<float>(age));
        // emissionEnd is a span measured from emissionStart, not a point on the engine clock.
        if (age > emissionEnd)
            SetEmitting(0);
        remaining -= sampling.emitSample;
    }
}

template <class T>
void ABSTRACT_PARTICLES<T>::MakeParticle(PARTICLE& particle, double birthTime, const MATRIX4& matrix,
                                         const VECTOR3& inherited) {
    VECTOR3 position{0, 0, 0}, velocity{0, 0, 0};
    // The emitter part is used without a test, so the caller must make sure it exists; Emission
    // does. The caller also raises aliveCount.
    description.emitter->Emit(position, velocity);
    particle.birthScale = 1;
    if (worldSpace) {
        const VECTOR3 local = position;
        // Position takes the whole matrix, but velocity must not pick up the translation, so it
        // goes through the 3x3 part and then gains the emitter's speed.
        TransformPoint(position, local, matrix);
        const VECTOR3 mean{(matrix.m[0][0] + matrix.m[1][0] + matrix.m[2][0]) / 3,
                           (matrix.m[0][1] + matrix.m[1][1] + matrix.m[2][1]) / 3,
                           (matrix.m[0][2] + matrix.m[1][2] + matrix.m[2][2]) / 3};
        particle.birthScale = std::sqrt(mean.VectorLengthSquared());
        VECTOR3 turned;
        TransformByMatrix3(turned, velocity, matrix);
        VectorSum(velocity, turned, inherited);
    }
    particle.position = position;
    particle.velocity = velocity;
    T lifeTime = description.life ? description.life->Begin() : life;
    // The negated test also catches NaN. The floor keeps the division finite, so inverseLife does
    // not exceed about 100000.
    if (!(lifeTime >= 1e-5f))
        lifeTime = 1e-5f;
    particle.inverseLife = 1 / lifeTime;
    particle.spin = description.spin ? description.spin->Begin() : 0;
    // A missing part gives a fixed value, here full alpha, and MoveParticle then leaves it
    // unchanged for the whole life.
    particle.alpha = description.alpha ? description.alpha->Begin() : 255;
    particle.color = description.color ? description.color->Begin() : FRGB{255, 255, 255};
    particle.angle = description.angle ? description.angle->Begin() : 0;
    particle.size = description.size ? description.size->Begin() : 1;
    particle.lift = description.lift ? description.lift->Begin() : 0;
    particle.alive = 1;
    // The birth is dated to its step and not to the end of the frame, so particles born in one
    // long frame have different ages.
    particle.birthTime = birthTime;
}

// The member templates are defined only in this file, so each element type in use needs an
// instantiation here; float is the one provided.
template class ABSTRACT_PARTICLES<float>;

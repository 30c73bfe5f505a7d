#pragma once

// The particle simulation: a fixed pool of particles born by one emitter,
// moved in fixed sub-steps under force fields and shaped over their lives by
// eight parameter tracks (ABSTRACT_PARTICLES), and the device particle
// system that carries it with its texture, light term and blend (the
// renderer draws its live particles as camera-facing squares).
//
//     RENDER::PARTICLE_SYSTEM* system = renderer->CreateParticleSystem();
//     system->particles.Setup(capacity, description, emissionEnd, life, 1, 0, 0, 1);
//     system->particles.Update(g_EngineClock.time - system->particles.systemClock, worldMatrix);
//
// The system clock is kept in doubles: a float clock loses the 5 ms
// emission sub-step within a day of running.

#include <memory>

#include "core/containers/array.h"
#include "core/maths/frgb.h"
#include "core/maths/matrix.h"
#include "core/runtime/referenceable.h"
#include "core/text/strings.h"
#include "render/particles/particle_tracks.h"

class TEXTURE_ANIMATION;

template <class T>
struct TPARTICLE {
    VECTOR3 position;
    VECTOR3 velocity;
    T lift;
    int alive;
    T alpha;
    FRGB color;
    T angle;
    T size;
    T birthScale;
    T spin;
    double birthTime;
    T inverseLife;
};

// A field that pushes particles: Force answers the acceleration of one
// particle; Prepare computes the working values from the definition and the
// world matrix of the field's object; Transform brings the working values
// into another space.
class PARTICLE_FORCE_FIELD : public REFERENCEABLE {
public:
    CORE::STRING name;

    virtual void Force(VECTOR3& out, const TPARTICLE<float>& particle) const = 0;
    virtual void Prepare(const MATRIX4& matrix) = 0;
    virtual void Transform(const MATRIX4& matrix) = 0;
};

// Answers 0 to free a particle; no kinds exist, the lists stay empty.
class PARTICLE_DEFLECTOR : public REFERENCEABLE {
public:
    virtual int Deflect(TPARTICLE<float>& particle) = 0;
};

struct PARTICLE_EMITTER_DESC {
    std::unique_ptr<PARTICLE_EMITTER> emitter;
    std::unique_ptr<PARTICLE_DOMAIN<float>> life, angle, spin, alpha;
    std::unique_ptr<PARTICLE_DOMAIN<FRGB>> color;
    std::unique_ptr<PARTICLE_DOMAIN<float>> size, lift, emissionRate;

    PARTICLE_EMITTER_DESC() = default;
    // Clones every part (null stays null).
    PARTICLE_EMITTER_DESC(const PARTICLE_EMITTER_DESC& other);
    PARTICLE_EMITTER_DESC& operator=(const PARTICLE_EMITTER_DESC& other);
};

// The sub-steps and the longest simulated time of one update (console
// variables part_phys_sample, part_emit_sample and part_maxdt).
struct PARTICLE_SAMPLING {
    float physSample = 0.04f;
    float emitSample = 0.005f;
    float maxDt = 2.0f;
};
PARTICLE_SAMPLING& ParticleSampling();
// Enters and removes the three console variables.
void RegisterParticleVariables();
void UnregisterParticleVariables();

template <class T>
class ABSTRACT_PARTICLES {
public:
    using PARTICLE = TPARTICLE<T>;

    PARTICLE_EMITTER_DESC description;
    T accumulator = 0;
    T emissionRate = 0;
    double emissionStart = 0;
    double systemClock = 0;
    CORE::ARRAY<PARTICLE> particles;
    int aliveCount = 0;
    VECTOR3 lastOrigin{0, 0, 0};
    int firstUpdate = 1;
    T emissionEnd = 0;
    T life = 0;
    int emitting = 1;
    int gravity = 0;
    int worldWind = 0;
    int worldSpace = 1;
    CORE::ARRAY<GCPTR<PARTICLE_FORCE_FIELD>> forceFields;
    CORE::ARRAY<GCPTR<PARTICLE_DEFLECTOR>> deflectors;

    // A negative capacity raises CORE::IOException.
    void Setup(int capacity, const PARTICLE_EMITTER_DESC& desc, T emissionEndTime, T nominalLife, int emit,
               int gravityOn, int worldWindOn, int worldSpaceOn);
    void AssignDescription(const PARTICLE_EMITTER_DESC& desc) { description = desc; }
    // Advances the simulation by dt under the system's world matrix.
    void Update(double dt, const MATRIX4& matrix);
    void MakeParticle(PARTICLE& particle, double birthTime, const MATRIX4& matrix, const VECTOR3& inherited);
    int CountAlive() const;
    // Starts (restarting the emission window from the engine clock) or stops
    // the emission; live particles stay.
    void SetEmitting(int on);

private:
    void Dynamics(double dt);
    void Emission(double dt, const MATRIX4& matrix, const VECTOR3& originSpeed);
    void MoveParticle(PARTICLE& particle, double t, float step);
};

extern template class ABSTRACT_PARTICLES<float>;

// The global fields a system switches on (its gravity and world-wind
// switches): a cell the scene model's force fields fill from a static
// initialiser. An empty slot adds no force.
struct GLOBAL_PARTICLE_FIELDS {
    PARTICLE_FORCE_FIELD& (*planarGravity)() = nullptr;
    PARTICLE_FORCE_FIELD& (*worldWind)() = nullptr;
};
GLOBAL_PARTICLE_FIELDS& GlobalParticleFields();

namespace RENDER {

class PARTICLE_SYSTEM : public REFERENCEABLE {
public:
    // Builds the default spot texture when the program-wide slot is empty.
    PARTICLE_SYSTEM();
    PARTICLE_SYSTEM(const PARTICLE_SYSTEM& other);
    PARTICLE_SYSTEM& operator=(const PARTICLE_SYSTEM&) = delete;
    ~PARTICLE_SYSTEM() override;

    // A copy of the same kind (the renderer's device system).
    virtual PARTICLE_SYSTEM* Clone() const { return new PARTICLE_SYSTEM(*this); }

    // Fills the simulation from a version-7 record (head and tail); force
    // emitting non-zero emits whatever the record says. Bad counts, times or
    // capacity raise CORE::IOException.
    void BuildFromRecord(const unsigned char* record, int forceEmitting);
    void SetMaterial(const char* firstName, const char* secondName, const FRGB& light, int additiveFlag);
    // The texture: the pair's prototype for two names, the spot-cut picture
    // for a colour name alone, the default spot for none.
    void SetTexture(const char* firstName, const char* secondName);

    ABSTRACT_PARTICLES<float> particles;
    std::unique_ptr<TEXTURE_ANIMATION> texture;
    FRGB light{1, 1, 1};
    int additive = 0;
};

}  // namespace RENDER

namespace VFS {
class ISTREAM;
}

// Reads a particle record of the size (236 bytes: version 6; 388 and 393:
// versions 7 and 8) with its material block at the offset into a new device
// system of the current renderer; null when the renderer makes none. No
// renderer or a bad record raises CORE::IOException.
GCPTR<RENDER::PARTICLE_SYSTEM> ReadParticleSystemRecord(VFS::ISTREAM& stream, int size, int materialOffset);

// The spot mask alpha (0..255) of pixel (column, row) of a square of even side.
int SpotMaskAlpha(int side, int column, int row);
// The default 16 × 16 white spot (built on first use after each finalisation).
TEXTURE_ANIMATION* DefaultSpotTexture();
// Deletes the default spot and every cached spot texture.
void ReleaseSpotTextures();
int GetSpotCacheCount();

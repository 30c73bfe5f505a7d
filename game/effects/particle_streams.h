#pragma once

// The emitters and streams of a running particle system. Emitters are
// points that stand still (STATIC_EMITTER) or fly on a ballistic path
// (BOMB_EMITTER); streams draw at an emitter either camera-facing particles
// (PARTICLES_STREAM: a fixed ring, stepped every 10, 20 or 40 ms of game
// time, catching up at most 50 steps) or an expanding ring (SHOCKWAVE_STREAM
// on the shared shock-wave mesh). Wind and gravity arrive per 40 ms step in
// the system's local frame.

#include <cstdint>
#include <memory>
#include <vector>

#include "core/maths/matrix.h"
#include "core/maths/vector.h"
#include "effects/effect_description.h"

namespace EFFECTS {

struct STREAM_DRAWING;

class ABSTRACT_EMITTER {
public:
    virtual ~ABSTRACT_EMITTER() = default;
    virtual void Update(std::int32_t time, const VECTOR3& ownerPosition, const VECTOR3& windStep,
                        const VECTOR3& gravityStep) = 0;
    virtual const VECTOR3& GetPosition() const = 0;
};

class STATIC_EMITTER : public ABSTRACT_EMITTER {
public:
    void Update(std::int32_t, const VECTOR3&, const VECTOR3&, const VECTOR3&) override {}
    const VECTOR3& GetPosition() const override { return position_; }

private:
    VECTOR3 position_{0, 0, 0};
};

class BOMB_EMITTER : public ABSTRACT_EMITTER {
public:
    explicit BOMB_EMITTER(const EMITTER_PATTERN& pattern);
    void Update(std::int32_t time, const VECTOR3& ownerPosition, const VECTOR3& windStep,
                const VECTOR3& gravityStep) override;
    const VECTOR3& GetPosition() const override { return position_; }
    const VECTOR3& Velocity() const { return velocity_; }

private:
    int local_ = 1;
    int wind_ = 0;
    float gravity_ = 0;
    float keep_ = 1;
    VECTOR3 position_{0, 0, 0};
    VECTOR3 lastOwner_{0, 0, 0};
    VECTOR3 velocity_{0, 0, 0};
    int first_ = 1;
    std::int32_t lastStep_ = 0;
};

class ABSTRACT_STREAM {
public:
    virtual ~ABSTRACT_STREAM();
    virtual int IsAlive() const = 0;
    // Milliseconds; -1 for endless.
    virtual std::int32_t GetDuration() const = 0;
    virtual int GetEmitterIndex() const = 0;
    virtual void Update(std::int32_t time, const MATRIX4& moveAll, const MATRIX4& moveRotation,
                        const VECTOR3& emitterPosition, const VECTOR3& windStep,
                        const VECTOR3& gravityStep) = 0;
    virtual void Render(const VECTOR3& cameraUp, const VECTOR3& cameraRight) = 0;
    virtual void SetGenerating(int on) = 0;
    virtual void SetHidden(int hidden) = 0;
    // Vertices handed to the renderer by the last Render.
    int LastVertexCount() const { return lastVertices_; }
    // The particles it holds now (a shock wave's ring holds none).
    virtual int LiveParticles() const { return 0; }
    // What it draws with; null without a renderer.
    const STREAM_DRAWING* Drawing() const { return drawing_.get(); }

protected:
    ABSTRACT_STREAM();
    // Draws `count` vertices of the scratch buffer with the stream's shader.
    void Draw(int count);
    std::unique_ptr<STREAM_DRAWING> drawing_;
    int lastVertices_ = 0;
};

class PARTICLES_STREAM : public ABSTRACT_STREAM {
public:
    struct PARTICLE {
        VECTOR3 position{0, 0, 0};
        VECTOR3 velocity{0, 0, 0};
        float gravity = 0;
        float keep = 1;
        float colour[4] = {1, 1, 1, 1};  // red, green, blue, alpha
        int colourIndex = 0;
        float colourIncrement[4] = {0, 0, 0, 0};
        float colourBoundary = 0;
        float size = 0;
        float baseSize = 0;
        int sizeIndex = 0;
        float sizeIncrement = 0;
        float sizeBoundary = 0;
        float angle = 0;
        float spin = 0;
        float age = 0;
        float ageStep = 0;
        int alive = 0;
    };

    // The ring holds at most this many particles, whatever the description asks.
    static constexpr int kCapacityLimit = 4096;

    PARTICLES_STREAM(const STREAM_PATTERN& pattern, int emitterIndex, int smokeParameter);
    int IsAlive() const override;
    std::int32_t GetDuration() const override;
    int GetEmitterIndex() const override { return emitter_; }
    void Update(std::int32_t time, const MATRIX4& moveAll, const MATRIX4& moveRotation,
                const VECTOR3& emitterPosition, const VECTOR3& windStep, const VECTOR3& gravityStep) override;
    void Render(const VECTOR3& cameraUp, const VECTOR3& cameraRight) override;
    void SetGenerating(int on) override { generating_ = on; }
    void SetHidden(int hidden) override;

    int Step() const { return step_; }
    int Capacity() const { return capacity_; }
    int Count() const { return count_; }
    int LiveParticles() const override { return count_; }
    float Carry() const { return carry_; }
    std::int32_t LastStepTime() const { return lastStep_; }
    const std::vector<PARTICLE>& Particles() const { return particles_; }
    // The smoke scale of the preferences' smoke length, 0.2 to 1.
    static float SmokeScale();

private:
    void StepParticles(const VECTOR3& wind, const VECTOR3& gravity);
    void Emit(const VECTOR3& at);
    void NewParticle(PARTICLE& p, const VECTOR3& at);

    float startDelay_ = 0, period_ = 0, birthRate_ = 0;
    int endless_ = 0;
    float velocity_[2] = {0, 0};
    int velocityBySize_ = 0;
    float velocityFactors_[2] = {1, 1};
    float displacement_[2] = {0, 0};
    float spinRange_[2] = {0, 0};
    int spinning_ = 0;
    int local_ = 1;
    int wind_ = 0;
    float gravity_ = 0;
    int gravityBySize_ = 0;
    float gravityFactors_[2] = {1, 1};
    float viscosity_ = 0;
    int viscosityBySize_ = 0;
    float viscosityFactors_[2] = {1, 1};
    float life_[2] = {1, 1};
    float elevation_[2] = {0, 0};
    float baseSize_[2] = {1, 1};
    std::vector<STREAM_PARTICLE_SIZE_STEP> sizeSteps_;
    int sizeCurve_ = 0;
    std::vector<STREAM_MATERIAL_DIFFUSE_STEP> colourSteps_;
    int colourCurve_ = 0;
    std::vector<PARTICLE> particles_;
    int capacity_ = 1;
    int count_ = 0;
    int next_ = 0;
    int emitter_ = 0;
    int step_ = 40;
    float stepsPerSecond_ = 25;
    std::int32_t lastStep_ = 0;
    float carry_ = 0;
    std::int32_t start_ = 0, end_ = 0;
    int generating_ = 1;
    int alive_ = 1;
    int hiddenNow_ = 0, hiddenBefore_ = 0;
    int first_ = 1;
};

// The shared ring mesh: x, y, z, u, v per vertex, three vertices a triangle.
struct SHOCKWAVE_VERTEX {
    float x, y, z, u, v;
};
const std::vector<SHOCKWAVE_VERTEX>& ShockWaveMesh();
void SetShockWaveMesh(std::vector<SHOCKWAVE_VERTEX> mesh);

class SHOCKWAVE_STREAM : public ABSTRACT_STREAM {
public:
    SHOCKWAVE_STREAM(const STREAM_PATTERN& pattern, int emitterIndex);
    int IsAlive() const override { return alive_; }
    std::int32_t GetDuration() const override;
    int GetEmitterIndex() const override { return emitter_; }
    void Update(std::int32_t time, const MATRIX4& moveAll, const MATRIX4& moveRotation,
                const VECTOR3& emitterPosition, const VECTOR3& windStep, const VECTOR3& gravityStep) override;
    void Render(const VECTOR3& cameraUp, const VECTOR3& cameraRight) override;
    void SetGenerating(int) override {}
    void SetHidden(int) override {}

    int Active() const { return active_; }
    float Radius() const { return radius_; }

private:
    void Start(std::int32_t at, const VECTOR3& emitterPosition);
    void RingStep(std::int32_t at);

    float startDelay_ = 0, expansion_ = 0, initialRadius_ = 0;
    int local_ = 1;
    float keep_ = 1;
    float life_ = 1;
    std::vector<STREAM_MATERIAL_DIFFUSE_STEP> colourSteps_;
    int colourCurve_ = 0;
    VECTOR3 centre_{0, 0, 0};
    float radius_ = 0, speed_ = 0;
    float colour_[4] = {1, 1, 1, 1};
    float colourIncrement_[4] = {0, 0, 0, 0};
    int colourIndex_ = 0;
    float colourBoundary_ = 0;
    float age_ = 0, ageStep_ = 0;
    int active_ = 0;
    int emitter_ = 0;
    std::int32_t lastStep_ = 0, start_ = 0, end_ = 0;
    int first_ = 1;
    int alive_ = 1;
};

// Uniform in [0, 1) from the table generator; a + (b - a) u.
float RandomUnit();
float RandomBetween(float a, float b);
// The 8192-entry sine table's sine and cosine.
float TableSin(float angle);
float TableCos(float angle);
VECTOR3 TransformPoint(const VECTOR3& p, const MATRIX4& m);
// a x b (a applied first).
MATRIX4 MultiplyMatrices(const MATRIX4& a, const MATRIX4& b);

}  // namespace EFFECTS

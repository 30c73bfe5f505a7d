#pragma once

// Debris bursts: flat grey triangles that fly off a hit point, tumble out,
// fall and vanish after about a second. VEX_DEBRIS_SYSTEM keeps them in a
// ring of 1024 slots in its object's frame; bursts queue until the next
// update of the drawn object, which spawns them, keeps the live fragments
// where they are in the world while the object follows its owner, and steps
// them in fixed 20 ms steps of the effects' game time. VEX_R_DEBRIS_SYSTEM
// ("VEX_R_DS") is the render object that runs and draws one system as one
// triangle list with a STANDARD material.

#include <cstdint>
#include <memory>
#include <vector>

#include "core/maths/matrix.h"
#include "core/runtime/referenceable.h"
#include "render/device/backlog_geometric.h"
#include "render/device/render_interface.h"
#include "scene/objects/render_object.h"

namespace EFFECTS {

class VEX_DEBRIS_SYSTEM {
public:
    static constexpr int kSlots = 1024;
    static constexpr int kStepMs = 20;
    static constexpr int kStride = 24;  // position and normal

    struct PARTICLE {
        VECTOR3 a{0, 0, 0}, b{0, 0, 0}, c{0, 0, 0};  // in the object's frame
        VECTOR3 normal{0, 0, 0};
        VECTOR3 velocity{0, 0, 0};  // units per step
        float drag = 0.0f;          // factor per step
        std::int32_t deathTime = 0;
        int alive = 0;
    };

    struct ORG_INFO {
        VECTOR3 origin{0, 0, 0};
        int transform = 0;  // the origin is a world point
        float size = 0.0f;
        int count = 0;
        float speed = 0.0f;
        float drag = 0.0f;
        std::int32_t shortestLife = 0;
        std::int32_t longestLife = 0;
    };

    VEX_DEBRIS_SYSTEM() = default;
    // Copies the particles and bursts; shares the geometry and the buffer
    // and clones the shader.
    VEX_DEBRIS_SYSTEM(const VEX_DEBRIS_SYSTEM& other);
    VEX_DEBRIS_SYSTEM& operator=(const VEX_DEBRIS_SYSTEM&) = delete;
    ~VEX_DEBRIS_SYSTEM();

    void AddBurst(float size, int count, float speed, float drag, std::int32_t shortestLife,
                  std::int32_t longestLife, const VECTOR3& origin, int transform);
    // One frame at the object's world matrix and its inverse: spawns the
    // queued bursts and steps the fragments; whether any is alive.
    bool Update(const MATRIX4& world, const MATRIX4& inverseWorld);
    // Draws the live fragments (the render front-end's world matrix is the
    // object's); the drawing is made at the first call.
    void Draw();
    // Every fragment gone; the step clock restarts at the next burst.
    void RemoveAll();

    const std::vector<PARTICLE>& Particles() const { return particles_; }
    int LiveCount() const { return live_; }
    int RingPosition() const { return ring_; }
    const std::vector<ORG_INFO>& Bursts() const { return bursts_; }
    std::int32_t LastStep() const { return lastStep_; }
    int VerticesDrawn() const { return verticesDrawn_; }

private:
    void Spawn(const ORG_INFO& burst, const MATRIX4& inverseWorld, std::int32_t now);
    void Compensate(const MATRIX4& world, const MATRIX4& inverseWorld, int steps, VECTOR3& shift);
    void CreateVertexBuffer();
    void CreateShader();
    void BuildVertices();

    std::vector<PARTICLE> particles_;
    int live_ = 0;
    int ring_ = 0;
    bool restartClock_ = false;
    std::vector<ORG_INFO> bursts_;
    GCPTR<RENDER::SHADER> shader_;
    GCPTR<RENDER::GEOMETRIC> geometric_;
    GCPTR<RENDER::VERTEX_BUFFER4> buffer_;
    std::vector<float> scratch_;
    MATRIX4 previousWorld_ = MATRIX4::Identity;
    std::int32_t lastStep_ = 0;
    bool fresh_ = true;
    int verticesDrawn_ = 0;
};

// The STANDARD material of the fragments: grey (0.5) diffuse, opaque,
// two-sided.
void SetDebrisMaterial(RENDER::SHADER& shader);

class VEX_R_DEBRIS_SYSTEM : public ROBJECT {
public:
    VEX_R_DEBRIS_SYSTEM();
    ~VEX_R_DEBRIS_SYSTEM() override;

    void PrepareDraw(int* wantsRender) override { *wantsRender = system_ ? 1 : 0; }
    void Render() override;
    ROBJECT* Clone() const override;
    const CORE::STRING& GetTypeName() const override;

    void SetSystem(std::unique_ptr<VEX_DEBRIS_SYSTEM> system) { system_ = std::move(system); }
    VEX_DEBRIS_SYSTEM* System() const { return system_.get(); }

private:
    VEX_R_DEBRIS_SYSTEM(const VEX_R_DEBRIS_SYSTEM& other);
    std::unique_ptr<VEX_DEBRIS_SYSTEM> system_;
};

// The system carried by the object's render object; null when none.
VEX_DEBRIS_SYSTEM* DebrisSystemOf(const OBJECT& object);

}  // namespace EFFECTS

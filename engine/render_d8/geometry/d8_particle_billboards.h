#pragma once

// Particle billboards: every live particle becomes a camera-facing, rotated
// square of two triangles whose corners are computed in view space, with the
// projection's x and y scales folded into the matrix, so one buffer fill and
// one draw serve a whole system.
//
//     PARTICLE_DRAW draw{records, count, worldSpace, texture, {0, 0, 0}, additive};
//     DrawParticleBillboards(d8, draw, buffer);  // buffer grows when needed

#include <cstdint>

#include "core/maths/matrix.h"
#include "render/device/render_interface.h"
#include "render/particles/particle_system.h"

namespace RENDER {

class D8_INTERFACE;

// The fields of a particle this drawing reads.
struct PARTICLE_RECORD {
    float x = 0, y = 0, z = 0;
    std::int32_t alive = 1;
    float alpha = 255.0f;  // 0..255
    float red = 255.0f, green = 255.0f, blue = 255.0f;
    float angle = 0.0f;  // radians
    float size = 1.0f, sizeFactor = 1.0f;
};

// The view-space matrix with the projection's scales folded into its first
// two columns, the scales (sx, sy) of those columns and the light factors.
struct PARTICLE_FRAME {
    MATRIX4 matrix = MATRIX4::Identity;
    float sx = 1.0f, sy = 1.0f;
    float light[3] = {1.0f, 1.0f, 1.0f};
};
PARTICLE_FRAME MakeParticleFrame(const MATRIX4& world, const MATRIX4& view, const MATRIX4& projection,
                                 bool worldSpace, std::uint32_t ambient, const float (&addedLight)[3]);

// The screen-area budget of the front-end: keep a particle before it is
// transformed, account its size at a depth after; null accepts all.
struct PARTICLE_CLIP {
    bool (*keep)(const PARTICLE_RECORD& record) = nullptr;
    bool (*account)(float s, float sx, float sy, float depth) = nullptr;
};

// Writes six 24-byte vertices per drawn particle (last record first) into
// out, which holds 6 x count vertices; answers the particles drawn. Dead,
// transparent (alpha <= 0), too near (depth <= 0.00001) and refused
// particles are skipped without touching the budget's account.
int WriteParticleBillboards(const PARTICLE_RECORD* records, int count, const PARTICLE_FRAME& frame,
                            const PARTICLE_CLIP& budget, std::uint8_t* out);
// The same over the scene's particles (size factor = birth scale).
int WriteParticleBillboards(const TPARTICLE<float>* particles, int count, const PARTICLE_FRAME& frame,
                            const PARTICLE_CLIP& budget, std::uint8_t* out);

// The front-end's budget: its random keep fraction and its area clip test.
PARTICLE_CLIP SceneParticleClip();

struct PARTICLE_DRAW {
    const PARTICLE_RECORD* records = nullptr;
    const TPARTICLE<float>* particles = nullptr;  // read in place of records when set
    int count = 0;
    bool worldSpace = false;
    TEXTURE_ANIMATION* texture = nullptr;
    float addedLight[3] = {0, 0, 0};
    bool additive = false;
    PARTICLE_CLIP budget;
};

// Sets the particle states, grows the buffer (never shrinks it) to 6 x count
// vertices, fills it, draws it, adds the triangles to the frame counters and
// puts the device's projection, view and world matrices back to the stored
// ones. Nothing outside a scene. Answers the particles drawn.
int DrawParticleBillboards(D8_INTERFACE& owner, const PARTICLE_DRAW& draw, GCPTR<VERTEX_BUFFER4>& buffer);

}  // namespace RENDER

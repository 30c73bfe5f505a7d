/*
 * Translates the scene particle system's fields into one PARTICLE_DRAW and passes it on with the
 * buffer this object keeps between draws.
 */
#include "render_d8/geometry/d8_particle_system.h"

#include "render/frontend/render_variables.h"
#include "render_d8/d8_interface.h"
#include "render_d8/geometry/d8_particle_billboards.h"

namespace RENDER {

int D8_PARTICLE_SYSTEM::Draw() {
    if (owner_.GetSceneDepth() < 1 || !GetRenderVariables().particles)
        return 0;
    PARTICLE_DRAW draw;
    draw.particles = particles.particles.begin();
    draw.count = particles.particles.Count();
    draw.worldSpace = particles.worldSpace != 0;
    draw.texture = texture.get();
    draw.addedLight[0] = light.r;
    draw.addedLight[1] = light.g;
    draw.addedLight[2] = light.b;
    draw.additive = additive != 0;
    draw.budget = SceneParticleClip();
    // The buffer goes by reference, so one created or enlarged there is found again by the next
    // Draw.
    return DrawParticleBillboards(owner_, draw, buffer_);
}

}  // namespace RENDER

#pragma once

// The particle clipping budget the renderers consult per particle: near,
// large particles are culled, and the summed projected area of a frame is
// kept near particle_max_square by a random keep fraction adapted from one
// frame to the next.

namespace RENDER {

struct PARTICLE_BUDGET {
    float killDistance = 10.0f;  // effective kill distance
    float accumulated = 0.0f;    // the frame's projected area so far
    float keepFraction = 1.00001f;
};
PARTICLE_BUDGET& GetParticleBudget();

// Effective kill distance = particle_kill_distance (start-up).
void ParticleBudgetReset();
// Each renderer calls it when a frame begins.
void ParticleBudgetNewFrame();
// True when the particle is kept by the random keep fraction.
bool ParticleRandomKeep();
// True when the particle is drawn; counts its area.
bool ParticleClipTest(float size, float width, float height, float distance);

}  // namespace RENDER

/*
 * Steers particle drawing by feedback through one shared budget. ParticleClipTest adds up the
 * projected area, and ParticleBudgetNewFrame turns that sum into the next keep fraction before
 * clearing it, so it must run once per frame ahead of the tests.
 */
#include "render/particles/particle_budget.h"

#include <cmath>
#include <numbers>

#include "core/maths/random_table.h"
#include "render/frontend/camera_settings.h"
#include "render/frontend/render_variables.h"

namespace RENDER {

PARTICLE_BUDGET& GetParticleBudget() {
    static PARTICLE_BUDGET budget;
    return budget;
}

void ParticleBudgetReset() {
    GetParticleBudget().killDistance = GetRenderVariables().particleKillDistance;
}

void ParticleBudgetNewFrame() {
    PARTICLE_BUDGET& budget = GetParticleBudget();
    const RENDER_VARIABLES& variables = GetRenderVariables();
    budget.killDistance = variables.particleKillDistance;
    const CAMERA_SETTINGS& camera = GetCameraSettings();
    if (camera.globalSwitch) {
        // Dividing degrees by 360 instead of 180 gives half the angle in radians. A field of 90
        // leaves the distance as it is; 60 stretches 10 to about 17.3.
        const float halfTan = std::tan(camera.fieldOfView * std::numbers::pi_v<float> / 360.0f);
        if (halfTan > 0)
            budget.killDistance /= halfTan;
    }
    // Twice the allowed area halves the fraction: 1.0 / 17.332 * 8.666 is 0.5. The threshold
    // avoids dividing by a sum near zero.
    if (budget.accumulated > 0.00001f)
        budget.keepFraction = budget.keepFraction / budget.accumulated * variables.particleMaxSquare;
    else
        budget.keepFraction = 1.00001f;
    budget.accumulated = 0;
}

bool ParticleRandomKeep() {
    const float keep = GetParticleBudget().keepFraction;
    // A fraction of 1 or more keeps the particle without drawing a random number.
    return keep >= 1.0f || FastRandom() <= keep;
}

bool ParticleClipTest(float size, float width, float height, float distance) {
    PARTICLE_BUDGET& budget = GetParticleBudget();
    const RENDER_VARIABLES& variables = GetRenderVariables();
    const float scale = size / distance;
    if (distance < budget.killDistance &&
        scale * (width > height ? width : height) > variables.particleMaxRadius)
        return false;
    // Near particles culled above add nothing, but those refused by the limit still count, so the
    // sum shows the real demand and lowers the next fraction.
    budget.accumulated += (scale * width) * (scale * height);
    return budget.accumulated < variables.particleMaxSquare;
}

}  // namespace RENDER

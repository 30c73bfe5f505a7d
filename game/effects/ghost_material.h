#pragma once

// The ghost material: one program-wide "STANDARD" shader of a translucent
// grey (diffuse 0.5, alpha 0.25) that takes the place of every opaque
// standard material of a ghost plane's model. Transparent materials (glass)
// are kept, so a second application changes nothing.

#include "render/shaders/standard_material.h"

class OBJECT;

namespace EFFECTS {

// The ghost material's words.
RENDER::SHADER_STANDARD::MATERIAL GhostMaterial();
// Made through the current renderer (none without one); again after a destroy.
void CreateGhostShader();
void DestroyGhostShader();
RENDER::SHADER_STANDARD* GhostShader();
// Each opaque standard shader of the model's meshes becomes a clone of the
// ghost shader (nothing while it does not exist).
void ApplyGhostMaterial(OBJECT& model);

}  // namespace EFFECTS

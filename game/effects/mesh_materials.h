#pragma once

// Changing the materials of a model's meshes: each mesh's material groups
// are copied (the copies clone their shaders), the change is made on the
// copy and the copy takes the mesh's place, so other copies of the model
// keep theirs.

#include <functional>

#include "scene/meshes/mesh.h"

class OBJECT;

namespace EFFECTS {

// change answers whether it changed the group; a mesh none of whose groups
// changed keeps its own container.
void ChangeMeshGroups(OBJECT& model, const std::function<bool(RMESH::MATERIAL_GEOM&)>& change);

}  // namespace EFFECTS

/*
 * Swaps edited copies of material groups into the meshes that CollectRenderObjects("*") finds,
 * passing over render objects that are no RMESH or have no groups.
 */
#include "effects/mesh_materials.h"

#include "core/runtime/referenceable.h"
#include "scene/objects/scene_object.h"

namespace EFFECTS {

void ChangeMeshGroups(OBJECT& model, const std::function<bool(RMESH::MATERIAL_GEOM&)>& change) {
    OBJECT::OBJECTS found;
    model.CollectRenderObjects("*", found);
    for (OBJECT* object : found) {
        auto* mesh = dynamic_cast<RMESH*>(object->robject);
        if (mesh == nullptr || !mesh->groups)
            continue;
        GCPTR<RMESH::MATERIAL_GEOMS_CONTAINER> copy(new RMESH::MATERIAL_GEOMS_CONTAINER());
        copy->groups = mesh->groups->groups;
        bool changed = false;
        // change(group) stands left of || so that it still runs for later groups after one has
        // answered true.
        for (RMESH::MATERIAL_GEOM& group : copy->groups) changed = change(group) || changed;
        if (changed)
            mesh->SetGroups(copy.Get());
    }
}

}  // namespace EFFECTS

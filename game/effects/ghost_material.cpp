#include "effects/ghost_material.h"

#include "effects/mesh_materials.h"
#include "render/frontend/render_frontend.h"

namespace EFFECTS {

namespace {

GCPTR<RENDER::SHADER>& Ghost() {
    static GCPTR<RENDER::SHADER> shader;
    return shader;
}

}  // namespace

// The words past the colours and the two-sidedness are the material's own
// defaults: first level 0, power 1, blending by maps and opacity, shading
// 'P' with second shading 2, map 1's alpha the opacity, no alpha test,
// value 0 and alpha reference 0.5.
RENDER::SHADER_STANDARD::MATERIAL GhostMaterial() {
    RENDER::SHADER_STANDARD::MATERIAL m;
    const float colours[3][4] = {{0, 0, 0, 1.0f}, {0.5f, 0.5f, 0.5f, 0.25f}, {0, 0, 0, 1.0f}};
    for (int i = 0; i < 3; ++i)
        for (int c = 0; c < 4; ++c) m.colors[i][c] = colours[i][c];
    m.twoSided = 1;
    return m;
}

void CreateGhostShader() {
    DestroyGhostShader();
    RENDER::INTERFACE* renderer = RENDER::GetInterface();
    if (renderer == nullptr)
        return;
    GCPTR<RENDER::SHADER> made = renderer->CreateShader("STANDARD", nullptr);
    auto* standard = dynamic_cast<RENDER::SHADER_STANDARD*>(made.Get());
    if (standard == nullptr)
        return;
    standard->material = GhostMaterial();
    standard->OnMaterialChanged(standard->material, 1);
    Ghost() = made;
}

void DestroyGhostShader() {
    Ghost() = nullptr;
}

RENDER::SHADER_STANDARD* GhostShader() {
    return dynamic_cast<RENDER::SHADER_STANDARD*>(Ghost().Get());
}

void ApplyGhostMaterial(OBJECT& model) {
    const RENDER::SHADER_STANDARD* ghost = GhostShader();
    if (ghost == nullptr)
        return;
    ChangeMeshGroups(model, [ghost](RMESH::MATERIAL_GEOM& group) {
        const auto* shader = dynamic_cast<const RENDER::SHADER_STANDARD*>(group.shader.Get());
        if (shader == nullptr || shader->IsTransparent())
            return false;
        group.shader = ghost->Clone();
        return true;
    });
}

}  // namespace EFFECTS

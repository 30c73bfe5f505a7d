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

RENDER::SHADER_STANDARD::MATERIAL GhostMaterial() {
    RENDER::SHADER_STANDARD::MATERIAL m;
    const float colours[3][4] = {{0, 0, 0, 1.0f}, {0.5f, 0.5f, 0.5f, 0.25f}, {0, 0, 0, 1.0f}};
    for (int i = 0; i < 3; ++i)
        for (int c = 0; c < 4; ++c) m.colors[i][c] = colours[i][c];
    m.firstLevel = 0.0f;
    m.power = 1.0f;
    m.twoSided = 1;
    m.transparencyMode = 0;
    m.shadingLetter = 80;
    m.secondShading = 2;
    m.diffuseAlphaMode = 0;
    m.alphaTest = 0;
    m.value1 = 0.0f;
    m.alphaReference = 0.5f;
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

/*
 * Keeps one shared texture whose controller picks the frame at each processing step from the
 * world, the cloud deck, the camera height and the day phase. Models do not use that texture
 * directly: each qualifying material gets a clone, so the shared texture has to be created before
 * the models are treated.
 */
#include "effects/reflections.h"

#include <memory>

#include "core/base/debug_log.h"
#include "core/base/fatal_error.h"
#include "defs/game_def.h"
#include "effects/ghost_material.h"
#include "effects/mesh_materials.h"
#include "effects/sprites.h"
#include "render/frontend/render_frontend.h"
#include "render/shaders/standard_material.h"
#include "render/textures/texture_animation.h"
#include "sky/sky_colours.h"
#include "world/objects/interface_object.h"
#include "world/world_queries.h"

namespace VEX_REFLECTIONS {

namespace {

constexpr int kLayeredClouds = 2;  // the game definition's "CloudsType" of a deck
constexpr int kReflectionMap = 9;

}  // namespace

// The no-world case comes first, so the phase goes unchecked while no world is loaded. Phase 1
// under a layered deck gives 4 + 1 = 5, above it 4 + 1 + 4 = 9; a camera exactly at the base
// counts as below.
int ReflectionFrame(bool worldLoaded, bool layered, float cloudBase, float cameraHeight, int dayPhase) {
    if (!worldLoaded)
        return 2;
    if (dayPhase < 0 || dayPhase > 3)
        CORE::FatalError("invalid DayPhase %d", dayPhase);
    if (layered)
        return 4 + dayPhase + (cameraHeight > cloudBase ? 4 : 0);
    return dayPhase;
}

int REFL_CONTROLLER::Process(TEXTURE_ANIMATION& texture) {
    // The deck is read once per attach, so a later change of the definition goes unnoticed until
    // reRead is set again. Without a definition layered is 0, which keeps cloudBase from being
    // read through null.
    if (reRead != 0) {
        const GAME_DEF* definition = CurrentGameDef();
        layered = definition != nullptr && definition->cloudsType == kLayeredClouds ? 1 : 0;
        cloudBase = layered != 0 ? static_cast<float>(definition->cloudsMinHeight) : 0.0f;
        reRead = 0;
    }
    const bool world = OBJECT_WORLD::Current() != nullptr;
    const float height = world ? GetCameraPosition().z : 0.0f;
    texture.frameIndex = ReflectionFrame(world, layered != 0, cloudBase, height, SKY::SkyLight().DayPhase);
    return 1;
}

}  // namespace VEX_REFLECTIONS

namespace EFFECTS {

namespace {

std::unique_ptr<TEXTURE_ANIMATION>& Shared() {
    static std::unique_ptr<TEXTURE_ANIMATION> texture;
    return texture;
}

}  // namespace

void CreateReflectionController() {
    // With the old texture dropped first, a skipped or failed creation leaves none instead of a
    // stale one.
    DestroyReflectionTexture();
    if (RENDER::GetInterface() == nullptr || !PictureListInDataTree(VEX_REFLECTIONS::kPictureList))
        return;
    TEXTURE_ANIMATION_DESC desc;
    desc.colorName = VEX_REFLECTIONS::kPictureList;
    try {
        Shared().reset(TEXTURE_ANIMATION::Create(desc));
    } catch (const std::exception& error) {
        DebugLogPrintf(nullptr, "Reflection texture %s: %s\n", desc.GetKey().c_str(), error.what());
        return;
    }
    if (Shared())
        Shared()->AddController(VEX_REFLECTIONS::REFL_CONTROLLER(), false);
}

void DestroyReflectionTexture() {
    Shared().reset();
}

TEXTURE_ANIMATION* ReflectionTexture() {
    return Shared().get();
}

void ApplyReflectionsToModel(OBJECT& model) {
    ChangeMeshGroups(model, [](RMESH::MATERIAL_GEOM& group) {
        auto* shader = dynamic_cast<RENDER::SHADER_STANDARD*>(group.shader.Get());
        // Index 9 needs a list of at least ten maps; shorter ones are passed over.
        if (shader == nullptr || shader->material.maps.Count() <= VEX_REFLECTIONS::kReflectionMap)
            return false;
        const RENDER::SHADER_STANDARD::MATERIAL::MAP& map =
            shader->material.maps[VEX_REFLECTIONS::kReflectionMap];
        if (map.texture == nullptr || !map.mapping)
            return false;
        // The change is made on a copy, moved back whole before the shader is told of it.
        RENDER::SHADER_STANDARD::MATERIAL material = shader->material;
        RENDER::SHADER_STANDARD::MATERIAL::MAP& target = material.maps[VEX_REFLECTIONS::kReflectionMap];
        delete target.texture;
        target.texture = TEXTURE_ANIMATION::Clone(ReflectionTexture());
        shader->material = std::move(material);
        shader->OnMaterialChanged(shader->material, 1);
        return true;
    });
}

void REFLECTING_OBJECT_MODELS::ApplyReflections(OBJECT& model) {
    ApplyReflectionsToModel(model);
}

void REFLECTING_OBJECT_MODELS::ApplyGhostMaterial(OBJECT& model) {
    EFFECTS::ApplyGhostMaterial(model);
}

}  // namespace EFFECTS

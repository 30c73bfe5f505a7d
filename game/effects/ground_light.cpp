/*
 * Makes the glow that an effect casts on the ground and fades it out over its duration.
 * CreateGroundLight loads the model, gives its mesh a glow shader of its own, fits it to the
 * ground's slope and attaches a controller. On each call the controller works out the time left
 * from EffectTime and writes it into the alpha of the shader's texture factor, hiding the model
 * when none is left.
 */
#include "effects/ground_light.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "core/base/debug_log.h"
#include "effects/particle_system.h"
#include "render/frontend/render_frontend.h"
#include "render/shaders/render_pass.h"
#include "render/textures/texture_animation.h"
#include "scene/meshes/mesh.h"
#include "scene/objects/scene_object.h"
#include "scene/records/corpus_loader.h"

namespace EFFECTS {

namespace {

const char kModel[] = "objects\\effects\\ground_light\\GroundLight.o6";
const char kPicture[] = "objects\\effects\\ground_light\\gl.bmp";
const char kMesh[] = "GeoSphere01";
constexpr int kGlowSourceBlend = 5, kGlowDestinationBlend = 2;  // additive
// Its address, not its value, is the key under which the controller hides the model, so it must
// stay a distinct object.
const int kGlowHideKey = 0;

// Takes the first match only. A mesh without groups counts as none, which lets the callers use
// group 0 unchecked.
RMESH* GlowMesh(OBJECT& model) {
    OBJECT::OBJECTS found;
    model.CollectRenderObjects(kMesh, found);
    if (found.Count() == 0)
        return nullptr;
    auto* mesh = dynamic_cast<RMESH*>(found[0]->robject);
    return mesh != nullptr && mesh->groups && mesh->groups->groups.Count() > 0 ? mesh : nullptr;
}

RENDER::SHADER_UNIVERSAL* GlowShader(RMESH& mesh) {
    return dynamic_cast<RENDER::SHADER_UNIVERSAL*>(mesh.Group(0).shader.Get());
}

GCPTR<RENDER::SHADER> MakeGlowShader(RENDER::INTERFACE& renderer) {
    GCPTR<RENDER::SHADER> holder = renderer.CreateShader("UNIVERSAL", nullptr);
    auto* shader = dynamic_cast<RENDER::SHADER_UNIVERSAL*>(holder.Get());
    if (shader == nullptr)
        return nullptr;
    GCPTR<RENDER::PASS> pass = new RENDER::PASS;
    pass->sourceBlend = kGlowSourceBlend;
    pass->destinationBlend = kGlowDestinationBlend;
    pass->textureFactor = GroundLightFactor(1, 1);
    pass->stages.Resize(1);
    // Taken after the Resize, as the reference needs an existing element.
    RENDER::PASS::STAGE& stage = pass->stages[0];
    TEXTURE_ANIMATION_DESC desc;
    desc.colorName = kPicture;
    try {
        stage.texture = TEXTURE_ANIMATION::Create(desc);
    } catch (const std::exception& error) {
        // A missing picture is logged but does not stop the light; the stage then goes on without
        // a texture.
        DebugLogPrintf(nullptr, "Ground light texture %s: %s\n", kPicture, error.what());
    }
    // The picture times the factor's colour; the factor's alpha alone.
    stage.colorOperation = 2, stage.alphaOperation = 1;
    stage.colorArgument1 = 0, stage.alphaArgument1 = 1;
    stage.colorArgument2 = 1, stage.alphaArgument2 = 2;
    stage.addressU = stage.addressV = 1;
    shader->passes.Clear();
    shader->passes.Add(pass);
    // The shader is told after its passes have changed, and likewise after the options below.
    shader->OnPassesChanged(shader->passes, 0);
    RENDER::SHADER_OPTIONS& o = shader->options;
    o = RENDER::SHADER_OPTIONS();
    o.depthWrite = 0, o.lighting = 0;
    shader->OnOptionsChanged(o, 0);
    return holder;
}

// The mesh's groups copied with the first group's shader replaced.
void PutShader(RMESH& mesh, const RENDER::SHADER& shader) {
    GCPTR<RMESH::MATERIAL_GEOMS_CONTAINER> copy = new RMESH::MATERIAL_GEOMS_CONTAINER;
    copy->groups = mesh.groups->groups;
    // The clone gives this mesh its own shader, so the controller's fading does not reach the one
    // passed in.
    copy->groups[0].shader = shader.Clone();
    mesh.SetGroups(copy.Get());
}

}  // namespace

// Alpha falls in proportion to the time left: 100 of 400 gives a quarter of kGroundLightAlpha,
// rounded down. The product is formed in 64 bits so that long times cannot overflow, and a
// duration of zero or less gives alpha 0.
std::uint32_t GroundLightFactor(std::int32_t left, std::int32_t duration) {
    const std::int64_t alpha = duration > 0 ? std::int64_t{left} * kGroundLightAlpha / duration : 0;
    return static_cast<std::uint32_t>(std::clamp<std::int64_t>(alpha, 0, kGroundLightAlpha)) << 24 |
           kGroundLightColour;
}

// Expects a unit normal. Size 10 gives scales of 10, 10 and 3, a dome flattened along z.
MATRIX4 GroundLightMatrix(float size, const VECTOR3& normal) {
    MATRIX4 m = MATRIX4::Identity;
    m.m[0][0] = size, m.m[1][1] = size, m.m[2][2] = 0.3f * size;
    // Up to about 8 degrees of slope the turn is left out; for a normal pointing straight up the
    // axis below would have no length to normalise.
    if (normal.z < 0.99f) {
        VECTOR3 axis;
        // The axis lies level, at right angles to both the normal and z. Normal (0.6, 0, 0.8)
        // gives axis (0, -1, 0) and an angle of about -37 degrees.
        VectorNormalizeTo(axis, VECTOR3{normal.y, -normal.x, 0.0f});
        MATRIX4 turn;
        // The clamp keeps rounding errors in the normal from taking acos out of its range.
        turn.SetRotation(axis, -std::acos(std::clamp(normal.z, -1.0f, 1.0f)));
        MatrixMultiplyBy(m, turn);
    }
    m.m[3][0] = m.m[3][1] = m.m[3][2] = 0.0f;
    return m;
}

// Returns 0 once the time is over and 1 otherwise, also when the model has no glow shader to
// change.
int VEX_GROUND_LIGHT_COLOR_CONTROLLER::Process(OBJECT& owner) {
    const std::int32_t left = end - EffectTime();
    if (left <= 0) {
        owner.SetHiddenBy(true, &kGlowHideKey);
        return 0;
    }
    RMESH* mesh = GlowMesh(owner);
    RENDER::SHADER_UNIVERSAL* shader = mesh != nullptr ? GlowShader(*mesh) : nullptr;
    if (shader == nullptr || shader->passes.Count() == 0)
        return 1;
    // A working copy of the passes, the first one's factor changed, set back.
    RENDER::PASS_LIST passes = shader->passes;
    // The list holds pointers, so copying it still shares the pass; a new pass keeps the change
    // away from other holders of the old one.
    GCPTR<RENDER::PASS> first = new RENDER::PASS(*passes[0]);
    // The minimum holds the light at full strength if the clock reads earlier than it did at
    // creation.
    first->textureFactor = GroundLightFactor(std::min(duration, left), duration);
    passes[0] = first;
    shader->passes = passes;
    shader->OnPassesChanged(shader->passes, 0);
    return 1;
}

OBJECT* CreateGroundLight(float size, std::int32_t duration, const VECTOR3& normal) {
    RENDER::INTERFACE* renderer = RENDER::GetInterface();
    if (renderer == nullptr)
        return nullptr;
    OBJECT* model = nullptr;
    try {
        model = LoadCorpus(kModel, OBJECT::RootName(), OBJECT::RootIntentionName());
    } catch (const std::exception& error) {
        DebugLogPrintf(nullptr, "Ground light %s: %s\n", kModel, error.what());
        return nullptr;
    }
    RMESH* mesh = model != nullptr ? GlowMesh(*model) : nullptr;
    GCPTR<RENDER::SHADER> shader = mesh != nullptr ? MakeGlowShader(*renderer) : nullptr;
    // Covers a model that came back null, a missing mesh and a shader that could not be made. Past
    // this point the mesh is known to exist.
    if (shader == nullptr) {
        DebugLogPrintf(nullptr, "Ground light %s: no mesh %s\n", kModel, kMesh);
        if (model != nullptr)
            DeleteSceneObject(model);
        return nullptr;
    }
    PutShader(*mesh, *shader);
    model->SetLocalMatrix(GroundLightMatrix(size, normal));
    VEX_GROUND_LIGHT_COLOR_CONTROLLER controller;
    // In the units of EffectTime: created at 1000 with duration 400, the light ends at 1400 and
    // has a quarter of its alpha at 1300.
    controller.end = EffectTime() + duration;
    controller.duration = duration;
    model->controllers.AddAttached(controller, false, *model);
    return model;
}

}  // namespace EFFECTS
